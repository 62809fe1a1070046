#pragma once

// Routines on the records of a race and the start list file (".stlst").

#include "datensaetze.h"

#include <QString>

#include <cstdint>
#include <string>

class QIODevice;

// Size of the records in files.
namespace Dateiformat {
constexpr qint64 TextGroesse = 256;
constexpr qint64 WettkampfDatenGroesse = 28 * TextGroesse; // 7168
constexpr qint64 SonderwertungGroesse = 1030;
constexpr qint64 KlassenGroesse = 272;
constexpr qint64 StarterGroesse = 1060;
constexpr qint64 KopfGroesseVersion2 = 8212; // up to and including the class count
constexpr qint64 KopfGroesseVersion1 = 8211;
} // namespace Dateiformat

// File name of the backup copy, in the current working directory.
inline const QString SicherungskopieDateiName = QStringLiteral("Sicherungskopie.stlst");

void StartListeFreigeben(TStartListe& liste);
void KlassenListeFreigeben(TKlassenListe& liste);
int KlassenAnzahl(const TKlassenListe& liste);

// The first starter in list order with that number, or null.
TStarter* StarterMitNummer(std::int32_t nummer, TStartListe& liste);
const TStarter* StarterMitNummer(std::int32_t nummer, const TStartListe& liste);

// 1 + the largest start index of the run (1 for a list without results).
std::int32_t NaechsterStartIndex(int lauf, const TStartListe& liste);

// The starter with the largest positive start index of the run (the first of
// equal ones), or null.
TStarter* LetzterStarterImLauf(int lauf, TStartListe& liste);
const TStarter* LetzterStarterImLauf(int lauf, const TStartListe& liste);

// The starter whose start index of the run is the largest positive one below n,
// or null.
TStarter* VorgaengerImLauf(int lauf, std::int32_t n, TStartListe& liste);
const TStarter* VorgaengerImLauf(int lauf, std::int32_t n, const TStartListe& liste);

// The distinct class names of the start list in order of first appearance.
void KlassenAusStartListe(TKlassenListe& ausgabe, const TStartListe& liste);

// 0-based position of the first class that takes this year and category and
// its name in `klasse`; -1 and "keine" when none does.
int KlasseFuerJahrgang(std::int32_t jahrgang, char16_t kategorie, const TKlassenListe& klassen,
                       std::string& klasse);

// Highest (youngest) and lowest (oldest) year of birth; 0 and 0 for an empty list.
void JahrgangsSpanne(const TStartListe& liste, std::int32_t& hoechster, std::int32_t& niedrigster);

void SonderwertungenVorbelegen(TSonderwertung& sonderwertung);
std::string SonderwertungsName(int bit, const TSonderwertung& sonderwertung);
std::uint8_t SonderwertungsMaske(const TSonderwertung& sonderwertung);
void WettkampfDatenLeeren(TWettkampf& wettkampf);

// Reading a start list file of version 0, 1 or 2. Result 0: read; 1: the file
// could not be opened, its start could not be read or its version is unknown.
// On 1 nothing is changed. Reading never trusts the file: counts are bounded by
// what the file holds and incomplete last records are ignored.
int StartListeLesen(const QString& dateiName, TWettkampf& wettkampf, TStartListe& liste);
int StartListeLesen(QIODevice& datei, TWettkampf& wettkampf, TStartListe& liste);

// Writing a start list file of version 2. The file is replaced atomically: on
// any failure the previous file stays as it was. Result 0: written; 1: failed,
// with the reason in `fehler` when one is given.
int StartListeSchreiben(const QString& dateiName, const TWettkampf& wettkampf, const TStartListe& liste,
                        QString* fehler = nullptr);
// The file image, for writers of other targets and for tests.
QByteArray StartListeAbbild(const TWettkampf& wettkampf, const TStartListe& liste);

// StartListeSchreiben to "Sicherungskopie.stlst" in the current working directory.
int SicherungskopieSchreiben(const TWettkampf& wettkampf, const TStartListe& liste,
                             QString* fehler = nullptr);

// Record images shared with the other record files (protocol data, master data).
// Integers are little-endian; a text is a length byte and up to 255 bytes.
void ZahlSchreiben(char* ziel, std::int32_t wert);
std::int32_t ZahlLesen(const char* quelle);
// Reads exactly `groesse` bytes; false when the device holds fewer.
bool SatzLesen(QIODevice& datei, char* ziel, qint64 groesse);
void TextSchreiben(char* ziel, std::string_view text);
std::string TextLesen(const char* quelle, std::size_t kapazitaet = 255);
QByteArray WettkampfDatenAbbild(const TWettkampfDaten& daten);
TWettkampfDaten WettkampfDatenAusAbbild(const char* abbild);
