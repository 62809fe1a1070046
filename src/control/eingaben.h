#pragma once

// What the operator types into the control window, read without guessing:
// start numbers and run times as minutes and seconds.

#include <QString>

#include <cstdint>
#include <optional>

// The start number typed: the number, or -1 when the text is no integer of
// 32 bits (so "99999999999" is as invalid as "abc").
std::int32_t StartNummerAusText(const QString& text);

// A run time as the two edits of a run show it: whole minutes and the seconds
// with three decimals (62345 ms: "1" and "2,345").
struct ZeitFelder {
    QString minuten;
    QString sekunden;
};
ZeitFelder ZeitFelderFuer(std::int32_t ms);

// The run time typed as minutes and seconds, in milliseconds. An empty edit
// counts as 0. Nothing when no usable time was typed: both parts 0, a part
// that is no number (the seconds with the locale's decimal separator), a
// negative part, or a time beyond what a run time can hold.
std::optional<std::int32_t> LaufzeitAusEingabe(const QString& minuten, const QString& sekunden);
