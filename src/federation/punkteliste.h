#pragma once

// The association's points lists: fixed-width text files, alone or in the
// association's ZIP, and the matching of the start list's competitors to them.
//
// A data line has 106 characters (the widths count characters once the text
// is decoded, so a line with "ü" has 107 bytes in UTF-8):
//   1–10 code, 11–30 last name, 31–44 first name (may be cut off), 45–54 year,
//   55–84 club, 85–94 association, 95–104 points (right-aligned, blank in the
//   children's list), 105 blank, 106 sex (M or F).
// The last line, the trailer, has the code 1000, the list's title in 11–30
// and its date (DD.MM.YYYY) in 31–44.

#include "model/verbandsdaten.h"

#include "model/datensaetze.h"
#include "model/stammdatendatei.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct TListenEintrag {
    QString Code;
    QString Nachname;
    QString Vorname;
    std::int32_t Jahrgang = 0;
    QString Verein;
    QString Verband;
    std::optional<Hundertstel> Punkte;
    char Geschlecht = 'M'; // 'M' or 'F'

    friend bool operator==(const TListenEintrag&, const TListenEintrag&) = default;
};

struct TPunkteliste {
    QString Name;  // file name without ".txt", upper case ("DSVSA2504")
    QString Titel; // from the trailer ("LSV-PKT.LISTE"), empty without one
    QDate Stand;   // the trailer's date
    std::vector<TListenEintrag> Eintraege;
    int FehlerhafteZeilen = 0; // lines that are neither a record nor the trailer

    friend bool operator==(const TPunkteliste&, const TPunkteliste&) = default;
};

// One list file's bytes: UTF-8, or Windows-1252 when it is not valid UTF-8.
// `name` is the file's name (with or without ".txt").
TPunkteliste PunktelisteLesen(const QByteArray& inhalt, const QString& name);

// A list file or the association's ZIP: every list it holds (in a ZIP the
// files whose names begin with DSVSA, DSVA or DSVKA in any case; other files
// such as the regions are skipped). Empty with a German reason in `fehler`
// when the file cannot be read or holds no list.
std::optional<std::vector<TPunkteliste>> PunktelistenLesen(const QString& dateiName,
                                                           QString* fehler = nullptr);
std::optional<std::vector<TPunkteliste>>
PunktelistenAusDaten(const QByteArray& inhalt, const QString& dateiName, QString* fehler = nullptr);

// Matching the start list's competitors to a list: the same person is the
// same last and first name (folded a to z, as the master data compares), the
// same year of birth and the same sex. The start list's name may stand as
// "Last First", "Last, First" or "First Last". A first name that fills its
// 14 columns in the list may be cut off there: it matches every name that
// begins with it. Nothing is guessed: several persons of the list for one
// competitor make it ambiguous.
enum class Abgleich { Gefunden, NichtGefunden, Mehrdeutig };

struct TAbgleichErgebnis {
    std::int32_t StartNummer = 0;
    QString Name; // the competitor's name as the start list holds it
    Abgleich Art = Abgleich::NichtGefunden;
    std::vector<std::size_t> Treffer; // positions in the list's entries
};

std::vector<TAbgleichErgebnis> PunktelisteAbgleichen(const TStartListe& starter, const TPunkteliste& liste);

// Takes over code, association, list points and the list's spelling of the
// names for every competitor found, and the list's name into the race.
// Returns how many competitors were taken over.
int AbgleichUebernehmen(const std::vector<TAbgleichErgebnis>& ergebnis, const TPunkteliste& liste,
                        TVerbandsdaten& daten);

// Adds the persons of a list to the master data ("LAST First", club, year,
// "w" or "m"), leaving out everyone the master data holds already; returns
// how many were added.
int StammdatenAusPunkteliste(TStammdatenListe& stammdaten, const TPunkteliste& liste);
