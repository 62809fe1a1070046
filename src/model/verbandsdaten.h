#pragma once

// What a federation race needs beyond the start list: per competitor who did
// not start or did not finish which run, the gate of a disqualification, the
// association's codes, nation and list points; for the race its ids, the jury,
// the course data and weather of each run and the penalty settings.
//
// These additions live in a companion file beside the start list
// ("Rennen.stlst" with "Rennen.pistora.json"), so that the start list keeps
// exactly the layout other programs read. A start list without a companion is
// a race without additions. Keys of the companion that this program does not
// know are kept and written back unchanged.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QJsonObject>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Points, penalties and F values are held in hundredths (112.40 is 11240), so
// that every sum and rounding is exact.
using Hundertstel = std::int64_t;

// A person of the jury, a course setter or a forerunner.
struct TVerbandsPerson {
    QString Funktion; // jury only: ChiefRace, Referee, RepresentativeTrainer, TechnicalDelegate, ...
    QString Nachname;
    QString Vorname;
    QString Verein;
    QString Verband;
    QString Nation;
    QString Geschlecht;  // "w", "m" or empty
    QString Nummer;      // the technical delegate's number
    QJsonObject Weitere; // keys of the companion this program does not know

    bool leer() const { return Nachname.isEmpty() && Vorname.isEmpty() && Verein.isEmpty(); }
    friend bool operator==(const TVerbandsPerson&, const TVerbandsPerson&) = default;
};

// Course data and weather of one run.
struct TLaufdaten {
    QString Kursname;
    QString Homologation;
    std::optional<int> Tore;
    std::optional<int> Richtungsaenderungen; // turning gates
    std::optional<int> Starthoehe;           // metres
    std::optional<int> Zielhoehe;
    std::optional<int> Laenge;
    TVerbandsPerson Kurssetzer;
    std::vector<TVerbandsPerson> Vorlaeufer;
    QString Startzeit; // "HH:MM"
    QString Wetter;
    QString Schnee;
    std::optional<int> TemperaturStart; // tenths of a degree Celsius
    std::optional<int> TemperaturZiel;
    QJsonObject Weitere;

    friend bool operator==(const TLaufdaten&, const TLaufdaten&) = default;
};

// The figures of the race points and the penalty, each in hundredths. Unset
// figures take the defaults of the discipline and the federation
// (StrafpunktRegelnWirksam in rennpunkte.h).
struct TStrafpunktRegeln {
    std::optional<Hundertstel> FWert;
    std::optional<Hundertstel> Hoechstwert; // cap of list and race points in the penalty
    std::optional<Hundertstel> Mindeststrafe;
    std::optional<Hundertstel> Hoechststrafe;
    std::optional<Hundertstel> Zuschlag; // adder
    QJsonObject Weitere;

    friend bool operator==(const TStrafpunktRegeln&, const TStrafpunktRegeln&) = default;
};

// The federation data of the race. Empty texts and unset numbers fall back to
// the protocol data of the start list where it holds them.
struct TVerbandsRennen {
    QString RennId;            // DSV race id ("8123MUSL")
    QString Codex;             // FIS codex, four digits
    QString Nation;            // three letters
    QString Disziplin;         // "SL" or "GS"
    QString Kategorie;         // the federation's category code (PRSK3, FIS, ...)
    QString Geschlecht;        // "w", "m" or "a" (mixed)
    std::optional<int> Saison; // season end year; else taken from the race date
    QDate Datum;
    QString Rennname;
    QString Ort;
    QString Veranstalter;
    QString Zeitmessung;
    QString Auswertung;
    QString Punkteliste; // name of the points list used ("DSVSA2504")
    int AnzahlLaeufe = 2;
    std::vector<TVerbandsPerson> Jury;
    std::array<TLaufdaten, 2> Laeufe;
    TStrafpunktRegeln Strafpunkte;
    // The ranking lists show the race points in a column "Punkte".
    bool PunkteSpalte = false;
    QJsonObject Weitere;

    friend bool operator==(const TVerbandsRennen&, const TVerbandsRennen&) = default;
};

// The additions of one competitor, by start number.
struct TVerbandsStarter {
    std::array<bool, 2> NichtAngetreten{}; // d.n.s. in run 1, run 2
    std::array<bool, 2> NichtImZiel{};     // d.n.f.
    std::array<std::optional<int>, 2> DisqualifikationsTor;
    QString DsvCode;
    QString FisCode;
    QString Nation;
    QString Verband;
    QString Nachname; // as the points list spells them; empty: taken from the name
    QString Vorname;
    std::optional<Hundertstel> Listenpunkte;
    QJsonObject Weitere;

    bool leer() const { return *this == TVerbandsStarter{}; }
    friend bool operator==(const TVerbandsStarter&, const TVerbandsStarter&) = default;
};

struct TVerbandsdaten {
    TVerbandsRennen Rennen;
    std::map<std::int32_t, TVerbandsStarter> Starter;
    QJsonObject Weitere;

    bool leer() const { return *this == TVerbandsdaten{}; }
    // The additions of a start number; an empty record for one without.
    const TVerbandsStarter& StarterDaten(std::int32_t startNummer) const;
    friend bool operator==(const TVerbandsdaten&, const TVerbandsdaten&) = default;
};

// d.n.s. and d.n.f. of a run (1 or 2). Marking one clears the other of the
// same run; a stored time clears both (ZeitGespeichert).
void NichtAngetretenSetzen(TVerbandsdaten& daten, std::int32_t startNummer, int lauf, bool wert);
void NichtImZielSetzen(TVerbandsdaten& daten, std::int32_t startNummer, int lauf, bool wert);
void ZeitGespeichert(TVerbandsdaten& daten, std::int32_t startNummer, int lauf);

// The companion file of a start list: "Rennen.stlst" gives "Rennen.pistora.json";
// a name without the extension ".stlst" gets ".pistora.json" appended.
QString BegleitdateiName(const QString& startlistenDatei);

// The JSON text of the companion (UTF-8, indented).
QByteArray BegleitdateiAbbild(const TVerbandsdaten& daten);

// Reads the companion's text. Never trusts it: values of a wrong type are
// ignored, unknown keys are kept. Empty with a German reason in `fehler` when
// the text is no companion at all.
std::optional<TVerbandsdaten> BegleitdateiAusAbbild(QByteArrayView inhalt, QString* fehler = nullptr);

// Hundredths as a decimal text with two places: 11240 gives "112.40", -5 gives "-0.05".
QString HundertstelText(Hundertstel wert);
// A decimal text with at most two places ("112.4", "112.40", "-3") in
// hundredths; empty for anything else.
std::optional<Hundertstel> HundertstelAusText(QStringView text);
