#pragma once

// The rating classes text file: one class a line, name, category, first and
// last year of birth, separated by tabs.

#include "datensaetze.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string_view>

struct KlassenZeile {
    std::string Klasse;
    char16_t Kategorie = 0; // 'm' or 'w'
    std::int32_t VonJahrgang = 0;
    std::int32_t BisJahrgang = 0;
};

// Splits one line (Windows-1252 bytes, without its line break). Result 0 =
// valid; 1 = a tab is missing; 2 = an empty field or the first year is no
// integer; 3 = the category is not m/M/w/W or the last year is no integer;
// 4 = the first year is greater than the last.
int KlassenZeileZerlegen(std::string_view zeile, KlassenZeile& ergebnis);

// Reads a classes file into `klassen` (replacing it). `formatFehler` is called
// with the 1-based number of every line that is not a class. Result 0 = read,
// 1 = the file could not be opened (then `klassen` is unchanged).
int KlassenDateiLesen(const QString& dateiName, TKlassenListe& klassen,
                      const std::function<void(int zeilenNummer)>& formatFehler);
