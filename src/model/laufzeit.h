#pragma once

// Run times as whole milliseconds, and their texts.

#include <QString>
#include <QStringView>
#include <QTime>

#include <cstdint>
#include <optional>

// Display accuracy of run times for the whole process:
// 0 "Tausendstel runden", 1 "Tausendstel abschneiden", 2 "Tausendstel anzeigen".
namespace Genauigkeit {
constexpr std::uint8_t Runden = 0;
constexpr std::uint8_t Abschneiden = 1;
constexpr std::uint8_t Anzeigen = 2;
} // namespace Genauigkeit

// The setting in force; 1 at program start, changed only by AnzeigegenauigkeitWechseln.
std::uint8_t Genauigkeitsmodus();
void GenauigkeitsmodusSetzen(std::uint8_t modus); // for program start and tests

struct ZerlegteLaufzeit {
    std::int32_t Minuten = 0;
    double Sekunden = 0.0;
};

QString LaufzeitText(std::int32_t ms);
ZerlegteLaufzeit LaufzeitZerlegen(std::int32_t ms);
std::int32_t LaufzeitZusammensetzen(std::int32_t minuten, double sekunden);
std::int32_t LaufzeitAusText(QStringView text);
QString UhrzeitText();
QString UhrzeitText(QTime zeit);
QString AnzeigegenauigkeitWechseln();

// The seconds of a run as they are typed: a decimal number with the locale's
// separator, turned into whole milliseconds without a detour through binary
// floating point ("12,345" is exactly 12345). Rounds half to even beyond the
// third decimal. Empty when the text is no such number or does not fit.
std::optional<std::int64_t> SekundenTextInMillisekunden(QStringView text);

// The seconds of a time with three decimals, as the control window shows them (23,456).
QString SekundenText(std::int32_t msInnerhalbDerMinute);
