#pragma once

// Reading a start list from a tab-separated text file (association exports and
// the like) with the column layout the operator confirmed.

#include "model/datensaetze.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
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

    friend bool operator==(const TImportFilter&, const TImportFilter&) = default;
};

// The layout file in the current working directory: one 52-byte record.
inline const QString ImportFilterDateiName = QStringLiteral("StartlistenImportFilter.sip");
constexpr qsizetype ImportFilterGroesse = 52;

// The 52-byte record image (little-endian, padding bytes zero).
QByteArray ImportFilterAbbild(const TImportFilter& filter);
// The layout from the first 52 bytes; nothing when fewer are given.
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
};

// Where the rating class of an imported starter comes from.
enum class KlassenHerkunft { AusDatei, NachJahrgang };

// Turns the decoded text of a whole file into starters. Every line starts from
// an empty record; blank lines add nobody and are not counted as faulty.
StartlistenImport StartlisteAusText(QStringView text, const TImportFilter& filter, KlassenHerkunft herkunft,
                                    const TKlassenListe& klassen);

// One starter from one data line; false when the line is faulty.
bool ImportZeileLesen(QStringView zeile, const TImportFilter& filter, KlassenHerkunft herkunft,
                      const TKlassenListe& klassen, TStarter& starter);

// Reading the file named by the operator. 0: read, `ergebnis` holds the
// starters; 1: the file could not be opened; 2: reading it failed part way.
// On 1 and 2 `ergebnis` is left empty.
int StartlistenImportDateiLesen(const QString& dateiName, const TImportFilter& filter,
                                KlassenHerkunft herkunft, const TKlassenListe& klassen,
                                StartlistenImport& ergebnis);
