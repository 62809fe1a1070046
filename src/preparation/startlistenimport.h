#pragma once

// Reading a start list from a text file (association exports, registration
// exports and the like) with the column layout the operator confirmed. The
// columns are separated by tabs, semicolons or commas, found per file.

#include "model/datensaetze.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>

// The column layout; positions are 1-based columns of the text file. A
// position outside 1..14 never matches a column.
struct TImportFilter {
    std::int32_t AnzahlKopfzeilen = 1;
    std::int32_t StartnummerPos = 2;
    std::int32_t StarternamePos = 3;
    std::int32_t KategoriePos = 4;
    std::int32_t JahrgangPos = 5;
    std::int32_t VereinPos = 6;
    std::int32_t WertungsklassePos = 10;
    std::int32_t Laufzeit1Pos = 8;
    std::uint8_t Laufzeit1Import = 0;
    std::int32_t Laufzeit2Pos = 9;
    std::uint8_t Laufzeit2Import = 0;
    std::int32_t SonderwertungPos = 11;
    std::uint8_t SonderwertungImport = 0;
    // Column of the first name, joined to the name as "Name Vorname"; 0: the
    // name column holds the whole name.
    std::int32_t VornamePos = 0;

    friend bool operator==(const TImportFilter&, const TImportFilter&) = default;
};

// The layout file in the current working directory: one 52-byte record, as
// every version of the program reads it, followed by an 8-byte extension: the
// tag "VORN" and the first-name column. Older files end after 52 bytes and
// give no first-name column; readers that know only the 52 bytes ignore the
// extension.
inline const QString ImportFilterDateiName = QStringLiteral("StartlistenImportFilter.sip");
constexpr qsizetype ImportFilterGroesse = 52;
constexpr qsizetype ImportFilterErweitertGroesse = 60;

// The record image (little-endian, padding bytes zero) with its extension.
QByteArray ImportFilterAbbild(const TImportFilter& filter);
// The layout from the first 52 bytes and, when the tagged extension follows,
// the first-name column; nothing when fewer than 52 bytes are given.
std::optional<TImportFilter> ImportFilterAusAbbild(QByteArrayView abbild);
// Reads the layout file; nothing when it is missing, unreadable or short.
std::optional<TImportFilter> ImportFilterLesen(const QString& dateiName = ImportFilterDateiName);
// Replaces the layout file atomically; false when it could not be written.
bool ImportFilterSchreiben(const TImportFilter& filter, const QString& dateiName = ImportFilterDateiName,
                           QString* fehler = nullptr);

// What a start list text import produced.
struct StartlistenImport {
    TStartListe starter;
    int importiert = 0;
    int fehlerhaft = 0;
    // The line of the file (counted from 1) of the first faulty line; 0: none.
    int ersteFehlerZeile = 0;
};

// The column separators a file may use, in the order they are preferred.
constexpr char16_t Tabulator = u'\t';
constexpr char16_t Semikolon = u';';
constexpr char16_t Komma = u',';

// The separator of a file: the one of tab, semicolon and comma (outside
// double quotes) that the most of its first lines contain; on a tie the
// earlier of the three. Tab when none occurs.
QChar TrennzeichenErkennen(QStringView text);
// The name the dialog shows for a separator ("Tabulator", "Semikolon", "Komma").
QString TrennzeichenName(QChar trennzeichen);

// The columns of one line, at most `hoechstens`. A value that begins with a
// double quote runs to the closing quote and may hold the separator; two
// double quotes inside it stand for one.
QStringList SpaltenTeilen(QStringView zeile, QChar trennzeichen, int hoechstens = 14);

// The lines of a text without their line ends (LF or CR LF).
QList<QStringView> TextZeilen(QStringView text);

// Where the rating class of an imported starter comes from.
enum class KlassenHerkunft { AusDatei, NachJahrgang };

// Turns the decoded text of a whole file into starters. Every line starts from
// an empty record; blank lines add nobody and are not counted as faulty.
StartlistenImport StartlisteAusText(QStringView text, const TImportFilter& filter, KlassenHerkunft herkunft,
                                    const TKlassenListe& klassen, QChar trennzeichen = Tabulator);

// One starter from one data line; false when the line is faulty. A line
// without a start number above 0 (also one that ends before the start number
// column, such as a footer "Anzahl Teilnehmer: 40") is faulty. The class is
// given last, from the whole line: the class column's text when classes come
// from the file and it holds one; otherwise, and when the class column is 0
// or not reached, the class of the year of birth and category.
bool ImportZeileLesen(QStringView zeile, const TImportFilter& filter, KlassenHerkunft herkunft,
                      const TKlassenListe& klassen, TStarter& starter, QChar trennzeichen = Tabulator);

// Whether a layout has a class column at all (1 to 14).
bool HatKlassenSpalte(const TImportFilter& filter);

// A read worth replacing a start list with: at least one starter and no more
// faulty lines than good ones.
bool ImportPlausibel(const StartlistenImport& ergebnis);

// The start numbers that more than one starter of the list carries, ascending.
QList<std::int32_t> DoppelteStartnummern(const TStartListe& liste);

// A starter without a rating class: an empty class or "keine", which an
// assignment by year gives when no class fits.
bool OhneWertungsklasse(const TStarter& starter);
// Gives every starter without a class the class of his year of birth and
// category where one fits. The number of starters that got a class.
int KlassenNachJahrgangZuordnen(TStartListe& liste, const TKlassenListe& klassen);

// The text of the file named by the operator (decoded as textDateiDekodieren
// does). 0: read; 1: the file could not be opened; 2: reading it failed part
// way. On 1 and 2 `text` is left empty.
int ImportTextLesen(const QString& dateiName, QString& text);

// Reading and turning the file into starters with the separator found in it.
// 0: read, `ergebnis` holds the starters; 1 and 2 as ImportTextLesen, and
// `ergebnis` is left empty.
int StartlistenImportDateiLesen(const QString& dateiName, const TImportFilter& filter,
                                KlassenHerkunft herkunft, const TKlassenListe& klassen,
                                StartlistenImport& ergebnis);
