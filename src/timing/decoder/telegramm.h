#pragma once

// What the timing devices send while a race is on, frame by frame: finish
// times, running times and everything else they print. A frame arrives cut at
// its terminator (see RahmenLeser); the decoder looks at its bytes only, so it
// never cares whether a port, a replayed log or a test handed them over.
//
// Positions in the comments are 1-based, as in the devices' manuals.

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// The four ways of connecting a device, as the "Online" menu offers them.
namespace Instrument {
constexpr int RaceTime2 = 0;       // Microgate RACETIME 2, 22 bytes + CR
constexpr int Rei2 = 1;            // Microgate REI 2, 31 bytes + CR LF
constexpr int TdcDisplayBoard = 3; // ALGE TDC/Timy display board output, 20 or 22 bytes + CR
constexpr int TdcRs232 = 4;        // ALGE TDC/Timy printer (RS232) output, 26 bytes + CR
} // namespace Instrument

// The title of the instrument in the online window ("Ungültige Auswahl" for any other value).
QString InstrumentTitel(int instrument);
// The baud rate a connection to the instrument uses.
int InstrumentBaudRate(int instrument);

// Commands of a finish frame: only the RS232 output of TDC/Timy carries others than a new time.
namespace ZeitBefehl {
constexpr int Neu = 0;              // " "
constexpr int Loeschen = 1;         // "c"
constexpr int Disqualifizieren = 2; // "d"
constexpr int Ersetzen = 3;         // "i"
} // namespace ZeitBefehl

enum class TelegrammArt {
    Zielzeit,     // a finish: start number, minutes, seconds and a command
    LaufendeZeit, // the running clock of a racer on the course
    Sonstiges,    // a frame of the right length that is neither (impulses, other lines)
    FalscheLaenge // a frame whose length fits no layout of the instrument
};

struct Telegramm {
    TelegrammArt art = TelegrammArt::FalscheLaenge;
    // The frame as the operator sees it: every byte one character of the same
    // code, without the terminator, with the seconds' point shown as a comma.
    QString text;

    // Finish frame: the fields as received (blanks included), as the window shows them.
    QString startNummerFeld;
    QString minutenText; // two blanks are shown as "0"
    QString sekundenText;
    int stunden = 0; // RS232 run times carry hours in front of the minutes
    int befehl = ZeitBefehl::Neu;

    // Running-time frame.
    QString laufendeStartNummer;
    QString laufendeZeit;
};

Telegramm TelegrammAuswerten(int instrument, QByteArrayView frame);

// A number field of a frame: blanks around it are allowed; -1 when it is no
// (non-negative decimal) number.
std::int32_t FeldAlsZahl(QStringView feld);

// The run time of a finish frame in milliseconds, or nothing when its minutes
// or seconds are not numbers. Seconds may carry blanks on either side and up
// to four decimals after the comma; they are taken exactly, not through a
// binary fraction.
std::optional<std::int32_t> ZielzeitLaufzeit(const Telegramm& telegramm);
