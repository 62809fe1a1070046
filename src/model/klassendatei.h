#pragma once

// The rating classes text file: one class a line, name, category, first and
// last year of birth, separated by tabs.

#include "datensaetze.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <string_view>

struct KlassenZeile {
    std::string Klasse;     // already cut to the 255 characters a class name can hold
    char16_t Kategorie = 0; // 'm' or 'w'
    std::int32_t VonJahrgang = 0;
    std::int32_t BisJahrgang = 0;
};

// Splits one line (Windows-1252 bytes, without its line break). Result 0 =
// valid; 1 = a tab is missing; 2 = an empty field or the first year is no
// integer; 3 = the category is not m/M/w/W or the last year is no integer;
// 4 = the first year is greater than the last.
//
// The fields are checked from the left and the first problem gives the code.
// A year is a plain decimal number that fits 32 bits; "-1" is never a year.
// When both years are numbers and the first is greater than the last, the
// code is 4 whatever an earlier field gave.
int KlassenZeileZerlegen(std::string_view zeile, KlassenZeile& ergebnis);

// Result codes of KlassenDateiLesen.
namespace KlassenDateiErgebnis {
constexpr int Gelesen = 0;
constexpr int NichtGeoeffnet = 1; // the file could not be opened
constexpr int Lesefehler = 2;     // reading broke off after the file was opened
} // namespace KlassenDateiErgebnis

// Reads a classes file into `klassen`, replacing it once the whole file is
// read. Lines end with CR, LF or CR LF. A class name that is already in the
// list is skipped silently (the first line with that name counts).
// `formatFehler` (may be empty) is called, while reading, with the 1-based
// number of every line that is not a class; the line is skipped. A line
// longer than any class line could be (64 KiB) counts as such a line.
//
// The caller decides how much of this it shows: a wrong file can hold
// thousands of bad lines, and one message box for each would keep the
// operator clicking for an hour. The file is always read to its end, so the
// valid lines are loaded however many messages are shown.
//
// Result 0 = read; 1 = the file could not be opened; 2 = reading failed
// after the file was opened. On 1 and 2 `klassen` is unchanged.
int KlassenDateiLesen(const QString& dateiName, TKlassenListe& klassen,
                      const std::function<void(int zeilenNummer)>& formatFehler);

// The same on the bytes of a whole file that were read already; `klassen` is
// replaced once they are taken apart.
void KlassenAusInhalt(QByteArrayView inhalt, TKlassenListe& klassen,
                      const std::function<void(int zeilenNummer)>& formatFehler);
