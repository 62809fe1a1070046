#pragma once

// The lines of an ALGE Timer S4. The S4 knows no start numbers: it sends every
// impulse of its start and finish channel as a time of day, one line of 21
// characters and a carriage return:
//
//   positions 1-5    not interpreted
//   positions 6-8    channel: "SZ " or " SZ" start, "K01", "K1 " or " K1" finish,
//                    anything else is only logged
//   position  9      not interpreted
//   positions 10-21  time of day "HH:MM:SS.zht"; position 18 is the decimal
//                    separator, whatever the device sends there
//
// The framing cuts the bytes at the terminator; this decoder only looks at the
// bytes of one frame.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QTime>

#include <cstdint>
#include <optional>

namespace S4 {
constexpr int ZeilenLaenge = 21; // characters before the carriage return
}

enum class S4Impuls { Start, Ziel, Andere };

struct S4Zeile {
    // 21 bytes in a frame that ended with its terminator. Anything else is a
    // damaged or cut line that is only logged.
    bool vollstaendig = false;
    S4Impuls impuls = S4Impuls::Andere;
    // The time of day, 12 characters with a comma as decimal separator
    // ("10:04:55,651"); empty for an incomplete line.
    QString zeitText;
    // The line as it is logged: each byte one character, position 18 a comma.
    QString text;
};

// `daten` is the frame without its terminator; `abgeschlossen` is false for a
// partial frame that the framing dropped.
S4Zeile S4ZeileDekodieren(QByteArrayView daten, bool abgeschlossen = true);

// A time text of 12 characters as milliseconds since midnight: hours at
// characters 1-2, minutes at 4-5, seconds with their fraction at 7-12 and a
// comma as decimal separator, rounded to whole milliseconds. Empty when a part
// is not a number.
std::optional<std::int32_t> S4UhrzeitInMs(QStringView zeitText);

// The line an S4 sends for an impulse, with its carriage return: `nummer` fills
// the first five (uninterpreted) positions as the device's running count. For
// the simulator and tests.
QByteArray S4ZeileBauen(S4Impuls impuls, QTime uhrzeit, int nummer = 0);
