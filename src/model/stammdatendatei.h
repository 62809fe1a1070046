#pragma once

// The master data: persons of earlier races, kept in the file "Stammdaten" in
// the current working directory and offered while a name is typed.

#include "datensaetze.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

// One person of the master data.
struct TPerson {
    KurzText<> Name;
    std::int32_t Jahrgang = 0;
    KurzText<> Verein;
    KurzText<3> Kategorie; // "w" or "m" as taken from the start list

    friend bool operator==(const TPerson&, const TPerson&) = default;
};

// All persons in file order; also the hit list of a name search (copies).
using TStammdatenListe = std::vector<TPerson>;

namespace Stammdatenformat {
constexpr qint64 PersonGroesse = 520;
// Offsets inside one record.
constexpr qint64 NameStelle = 0;
constexpr qint64 JahrgangStelle = 256;
constexpr qint64 VereinStelle = 260;
constexpr qint64 KategorieStelle = 516;
// Search words shorter or longer than this find nobody.
constexpr std::size_t KuerzesterSuchbegriff = 2;
constexpr std::size_t LaengsterSuchbegriff = 6;
} // namespace Stammdatenformat

// The bare file name: the file lies in the current working directory.
inline const QString StammdatenDateiName = QStringLiteral("Stammdaten");

// Result of StammdatenLaden.
enum class StammdatenLadeErgebnis {
    Gelesen,     // the file was read (possibly holding no person)
    Fehlt,       // there is no file yet: empty master data
    NichtLesbar, // the file exists but could not be opened or read to its end: empty master data
};

// The 520-byte image of one person and back. Bytes after a text's length are
// written as zeros; lengths beyond a field's capacity are cut on reading.
void PersonSchreiben(char* ziel, const TPerson& person);
TPerson PersonLesen(const char* quelle);

// Reads every whole record of the device; an incomplete last record is ignored.
TStammdatenListe StammdatenLesen(QIODevice& datei);
QByteArray StammdatenAbbild(const TStammdatenListe& liste);

// Replaces `liste` with the content of the file. On anything but Gelesen the
// list is empty.
StammdatenLadeErgebnis StammdatenLaden(TStammdatenListe& liste,
                                       const QString& dateiName = StammdatenDateiName);

// Writes the whole list. The file is replaced atomically, so a failure never
// leaves a torn file and the previous master data survive it. Result 0:
// written; 1: failed, with the reason in `fehler` when one is given.
int StammdatenSpeichern(const TStammdatenListe& liste, const QString& dateiName = StammdatenDateiName,
                        QString* fehler = nullptr);

// Upper case of the letters a to z only; every other byte stays as it is.
std::string GrossbuchstabenAZ(std::string_view text);

// The identity of the merge: name, club and category equal after folding a to z,
// and the same year of birth.
bool GleichePerson(const TPerson& eintrag, const TPerson& person);

// The person a starter of the start list stands for (category: its first character).
TPerson PersonAusStarter(const TStarter& starter);

// Appends every starter of the list for whom no person of `liste` is the same
// person (GleichePerson), comparing also with the persons appended before;
// returns their number.
int StammdatenZusammenfuehren(TStammdatenListe& liste, const TStartListe& startliste);

// Persons whose name begins with the search word (bytes, folded a to z), in
// list order, as copies; nobody for search words of fewer than 2 or more than
// 6 characters.
TStammdatenListe NamenSuchen(const TStammdatenListe& liste, std::string_view anfangsBuchstaben);
// The same into `treffer`, whose storage is reused from one search to the next.
void NamenSuchen(const TStammdatenListe& liste, std::string_view anfangsBuchstaben,
                 TStammdatenListe& treffer);
