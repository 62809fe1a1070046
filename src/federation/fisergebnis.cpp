// The FIS results XML.

#include "ergebnisxml.h"

#include "ergebnisxmlbausteine.h"

#include "model/dateisicherung.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace ergebnisxml;

namespace {

// The jury functions the FIS file knows. Jury members with any other function are neither checked
// by FisPruefen nor written; those written keep the order of r.Jury, not of this list.
const QStringList FisJuryFunktionen = {u"TechnicalDelegate"_s, u"ChiefRace"_s,   u"Referee"_s,
                                       u"AssistantReferee"_s,  u"ChiefCourse"_s, u"StartReferee"_s,
                                       u"FinishReferee"_s,     u"ChiefTiming"_s};

// Every value istWeiblich rejects, an unknown one included, becomes "M", so Gender is never empty
// and is always written.
QString fisGeschlecht(char geschlecht) {
    return istWeiblich(geschlecht) ? u"F"_s : u"M"_s;
}

// Xml::text leaves out empty values, so an incomplete person loses single elements; the course
// setter and forerunner loops check all three names first and skip the whole person instead.
void fisPerson(Xml& x, const TVerbandsPerson& p) {
    x.text(u"Lastname"_s, p.Nachname);
    x.text(u"Firstname"_s, p.Vorname);
    x.text(u"Nation"_s, p.Nation);
}

// Dereferences e.Starter, so every result written must point at its starter. Yearofbirth is a
// number text and is therefore always written, even when the year is 0.
void fisWettkaempfer(Xml& x, const TVerbandsErgebnis& e) {
    const auto [nachname, vorname] = namen(e);
    x.auf(u"Competitor"_s);
    x.text(u"Fiscode"_s, e.Zusatz.FisCode);
    x.text(u"Lastname"_s, nachname);
    x.text(u"Firstname"_s, vorname);
    x.text(u"Gender"_s, fisGeschlecht(e.Geschlecht));
    x.text(u"Nation"_s, e.Zusatz.Nation);
    x.text(u"Yearofbirth"_s, QString::number(e.Starter->Jahrgang));
    x.text(u"Clubname"_s, verein(e));
    x.zu();
}

// The competitors a FIS file of the race holds: one gender, or both in a mixed race.
std::vector<TGeschlechtsWertung> fisWertungen(std::vector<TGeschlechtsWertung> wertungen,
                                              const TVerbandsRennen& r) {
    // Only "w" or "m" narrows the list, by exact comparison with the gender character of each
    // classification; any other value (a mixed race) keeps all of them. A race "w" with
    // classifications 'w' and 'm' keeps only 'w'.
    if (r.Geschlecht == u"w"_s || r.Geschlecht == u"m"_s)
        std::erase_if(wertungen, [&r](const TGeschlechtsWertung& w) {
            return QString(QChar::fromLatin1(w.Geschlecht)) != r.Geschlecht;
        });
    return wertungen;
}

} // namespace

// Nation trimmed and upper-cased, codex trimmed: " ger" and "9876" give "GER9876.xml". Nothing is
// validated here; FisPruefen rejects a wrong codex or nation.
QString FisDateiName(const TVerbandsdaten& daten) {
    return daten.Rennen.Nation.trimmed().toUpper() + daten.Rennen.Codex.trimmed() + u".xml"_s;
}

// Works on the effective race, so fields filled from the protocol data count as present. Problems
// come in a fixed order: codex, nation, race data, jury, runs, classification, then each
// competitor.
QStringList FisPruefen(const TWettkampf& wettkampf, const TStartListe& liste, const TVerbandsdaten& daten) {
    Pruefung p;
    const TVerbandsRennen r = WirksamesRennen(daten.Rennen, wettkampf.WettkampfDaten);
    // Exactly three letters A to Z. The race nation is trimmed and upper-cased before matching, so
    // " ger" passes; a competitor's nation is only upper-cased, so " GER" fails there.
    static const QRegularExpression nation(u"^[A-Z]{3}$"_s);
    p.fehlt(!nurZiffern(r.Codex.trimmed(), 4), u"Der Codex (vier Ziffern)"_s);
    p.fehlt(!nation.match(r.Nation.trimmed().toUpper()).hasMatch(), u"Die Nation (drei Buchstaben)"_s);
    rennenPruefen(p, r);
    for (const TVerbandsPerson& j : r.Jury)
        if (FisJuryFunktionen.contains(j.Funktion))
            p.fehlt(j.Nachname.isEmpty() || j.Vorname.isEmpty() || j.Nation.isEmpty(),
                    u"Bei der Jury (%1): Nachname, Vorname oder Nation"_s.arg(j.Funktion));
    // Reads r.Laeufe by run number, so Laeufe must hold at least AnzahlLaeufe entries. Gates and
    // turning gates count as missing only when they have no value at all.
    for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf) {
        const TLaufdaten& d = r.Laeufe[std::size_t(lauf - 1)];
        const QString l = laufName(lauf);
        p.fehlt(d.Homologation.isEmpty(), u"%1: die Homologation"_s.arg(l));
        p.fehlt(!d.Tore, u"%1: die Anzahl der Tore"_s.arg(l));
        p.fehlt(!d.Richtungsaenderungen, u"%1: die Anzahl der Richtungsänderungen"_s.arg(l));
        p.fehlt(d.Startzeit.isEmpty(), u"%1: die Startzeit (HH:MM)"_s.arg(l));
    }
    std::vector<TGeschlechtsWertung> wertungen;
    // gemeinsamePruefung fills `wertungen` and returns its own problems; those come before the
    // competitor checks.
    p.probleme() << gemeinsamePruefung(liste, daten, Regelwerk::Fis, wertungen);
    // Filtered to the race gender first, so in a single-gender race competitors of the other
    // gender are not checked. Both classified and unclassified competitors need a FIS code, names
    // and nation.
    for (const TGeschlechtsWertung& w : fisWertungen(std::move(wertungen), r))
        for (const auto* gruppe : {&w.Klassiert, &w.NichtKlassiert})
            for (const TVerbandsErgebnis& e : *gruppe) {
                const QString wer = u"Startnummer %1"_s.arg(e.Starter->StartNummer);
                const auto [nachname, vorname] = namen(e);
                // Digits only and at most nine characters.
                p.fehlt(!nurZiffern(e.Zusatz.FisCode) || e.Zusatz.FisCode.size() > 9,
                        u"%1: der FIS-Code"_s.arg(wer));
                p.fehlt(nachname.isEmpty() || vorname.isEmpty(), u"%1: Nach- oder Vorname"_s.arg(wer));
                p.fehlt(!nation.match(e.Zusatz.Nation.toUpper()).hasMatch(), u"%1: die Nation"_s.arg(wer));
            }
    return p.probleme();
}

// Builds the document without checking anything: the problems VerbandsWertungen reports are not
// read, so only data FisPruefen accepted should reach this point.
QByteArray FisErgebnisXml(const TWettkampf& wettkampf, const TStartListe& liste,
                          const TVerbandsdaten& daten) {
    const TVerbandsRennen r = WirksamesRennen(daten.Rennen, wettkampf.WettkampfDaten);
    const TWirksameRegeln regeln = StrafpunktRegelnWirksam(r, Regelwerk::Fis);
    QStringList probleme;
    const std::vector<TGeschlechtsWertung> wertungen =
        fisWertungen(VerbandsWertungen(liste, daten, Regelwerk::Fis, probleme), r);

    QByteArray inhalt;
    {
        // The Xml writer lives in this block because its destructor ends the document; `inhalt` is
        // complete only once the block closes.
        Xml x(&inhalt);
        x.auf(u"Fisresults"_s);
        x.auf(u"Raceheader"_s);
        x.attribut(u"Sector"_s, u"AL"_s);
        // A mixed race, or any gender other than "w" or "m", is written as "A".
        x.attribut(u"Gender"_s, r.Geschlecht == u"w"_s ? u"W"_s : r.Geschlecht == u"m"_s ? u"M"_s : u"A"_s);
        // The season the data give wins; without one it comes from the race date (end year, July
        // to June).
        x.text(u"Season"_s, QString::number(r.Saison.value_or(SaisonFuerDatum(r.Datum))));
        x.text(u"Codex"_s, r.Codex.trimmed());
        x.text(u"Nation"_s, r.Nation.trimmed().toUpper());
        x.text(u"Discipline"_s, DisziplinKuerzel(r.Disziplin));
        x.text(u"Category"_s, r.Kategorie);
        x.text(u"Type"_s, u"Official"_s);
        x.text(u"Eventname"_s, r.Rennname);
        x.text(u"Place"_s, r.Ort);
        x.auf(u"Racedate"_s);
        x.text(u"Day"_s, QString::number(r.Datum.day()));
        x.text(u"Month"_s, QString::number(r.Datum.month()));
        x.text(u"Year"_s, QString::number(r.Datum.year()));
        x.zu();
        x.zu();

        // AL_race holds the race info, the classified and the unclassified lists; it is closed at
        // the second-to-last zu().
        x.auf(u"AL_race"_s);
        x.auf(u"AL_raceinfo"_s);
        x.text(u"Usedfislist"_s, r.Punkteliste);
        // One penalty per file: a mixed race with both genders has two and writes none.
        if (wertungen.size() == 1 && wertungen.front().Strafe) {
            // The calculated penalty is written only when it was computed; the applied one always
            // is.
            const TStrafe& s = *wertungen.front().Strafe;
            x.text(u"Appliedpenalty"_s, HundertstelText(s.Angewandt));
            if (s.Berechnet)
                x.text(u"Calculatedpenalty"_s, HundertstelText(*s.Berechnet));
        }
        // Written as a whole number when it is one, e.g. "1010" rather than "1010.0".
        x.text(u"Fvalue"_s, fisDezimal(regeln.FWert));
        for (const TVerbandsPerson& j : r.Jury) {
            if (!FisJuryFunktionen.contains(j.Funktion))
                continue;
            x.auf(u"Jury"_s);
            x.attribut(u"Function"_s, j.Funktion);
            x.text(u"Number"_s, j.Nummer);
            fisPerson(x, j);
            x.zu();
        }
        for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf) {
            const TLaufdaten& d = r.Laeufe[std::size_t(lauf - 1)];
            x.auf(u"Runinfo"_s);
            x.attribut(u"No"_s, QString::number(lauf));
            x.auf(u"Course"_s);
            x.text(u"Name"_s, d.Kursname);
            x.text(u"Homologation"_s, d.Homologation);
            x.zahl(u"Length"_s, d.Laenge);
            x.zahl(u"Gates"_s, d.Tore);
            x.zahl(u"Turninggates"_s, d.Richtungsaenderungen);
            x.zahl(u"Startelev"_s, d.Starthoehe);
            x.zahl(u"Finishelev"_s, d.Zielhoehe);
            // A course setter missing any of the three names is left out silently, since
            // FisPruefen does not check course setters.
            if (!d.Kurssetzer.Nachname.isEmpty() && !d.Kurssetzer.Vorname.isEmpty() &&
                !d.Kurssetzer.Nation.isEmpty()) {
                x.auf(u"Coursesetter"_s);
                fisPerson(x, d.Kurssetzer);
                x.zu();
            }
            // Counts every forerunner, the skipped ones too, so Order keeps the list position:
            // when the second of three lacks a nation, Orders 1 and 3 are written.
            int ordnung = 0;
            for (const TVerbandsPerson& v : d.Vorlaeufer) {
                ++ordnung;
                if (v.Nachname.isEmpty() || v.Vorname.isEmpty() || v.Nation.isEmpty())
                    continue;
                x.auf(u"Forerunner"_s);
                x.attribut(u"Order"_s, QString::number(ordnung));
                fisPerson(x, v);
                x.zu();
            }
            // Closes Course; weather and start time belong to Runinfo.
            x.zu();
            // The start Weather block appears only when it has something to write; temperatures
            // are tenths written by zehntelText.
            if (!d.Wetter.isEmpty() || !d.Schnee.isEmpty() || d.TemperaturStart) {
                x.auf(u"Weather"_s);
                x.text(u"Place"_s, u"Start"_s);
                x.text(u"Weather"_s, d.Wetter);
                x.text(u"Snow"_s, d.Schnee);
                if (d.TemperaturStart)
                    x.text(u"Temperatureair"_s, zehntelText(*d.TemperaturStart));
                x.zu();
            }
            if (d.TemperaturZiel) {
                x.auf(u"Weather"_s);
                x.text(u"Place"_s, u"Finish"_s);
                x.text(u"Temperatureair"_s, zehntelText(*d.TemperaturZiel));
                x.zu();
            }
            x.text(u"Starttime"_s, d.Startzeit);
            x.zu();
        }
        x.text(u"Timingby"_s, r.Zeitmessung);
        x.text(u"Dataprocessingby"_s, r.Auswertung);
        x.text(u"Softwarename"_s, u"Pistora"_s);
        x.text(u"Softwareversion"_s, u"2.5.2"_s);
        x.zu();

        x.auf(u"AL_classified"_s);
        // In a mixed race both genders' classified competitors follow one another, each with the
        // ranks of its own classification.
        for (const TGeschlechtsWertung& w : wertungen)
            for (const TVerbandsErgebnis& e : w.Klassiert) {
                x.auf(u"AL_ranked"_s);
                x.attribut(u"Status"_s, u"QLF"_s);
                x.text(u"Rank"_s, QString::number(e.Rang));
                x.text(u"Bib"_s, QString::number(e.Starter->StartNummer));
                fisWettkaempfer(x, e);
                x.auf(u"AL_result"_s);
                for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf)
                    x.text(u"Timerun%1"_s.arg(lauf), FisZeitText(*e.Laufzeit[std::size_t(lauf - 1)]));
                x.text(u"Totaltime"_s, FisZeitText(e.Gesamtzeit));
                // Gap to the first classified competitor of the same gender. The leader, and
                // anyone tied with the leader, gets no Diff because the gap is 0. Totals of 6235
                // and 6110 hundredths give 125, written "1.25".
                const std::int32_t rueckstand = e.Gesamtzeit - w.Klassiert.front().Gesamtzeit;
                if (rueckstand > 0)
                    x.text(u"Diff"_s, FisZeitText(rueckstand));
                // Points without penalty; a competitor with no points is written with 0.
                x.text(u"Racepoints"_s, HundertstelText(e.Rennpunkte.value_or(0)));
                x.zu();
                x.zu();
            }
        x.zu();
        x.auf(u"AL_notclassified"_s);
        for (const TGeschlechtsWertung& w : wertungen)
            for (const TVerbandsErgebnis& e : w.NichtKlassiert) {
                x.auf(u"AL_notranked"_s);
                x.attribut(u"Status"_s, e.Status);
                x.text(u"Run"_s, QString::number(e.StatusLauf));
                x.text(u"Bib"_s, QString::number(e.Starter->StartNummer));
                fisWettkaempfer(x, e);
                x.zahl(u"Gate"_s, e.Tor);
                // Only runs 1 and 2 are looked at, whatever AnzahlLaeufe is; the result block is
                // written when at least one of the two has a time.
                if (e.Laufzeit[0] || e.Laufzeit[1]) {
                    x.auf(u"AL_result"_s);
                    for (int lauf = 1; lauf <= 2; ++lauf)
                        if (const auto& zeit = e.Laufzeit[std::size_t(lauf - 1)])
                            x.text(u"Timerun%1"_s.arg(lauf), FisZeitText(*zeit));
                    x.zu();
                }
                // Trimmed, and left out when it is empty.
                x.text(u"Reason"_s, e.Grund.trimmed());
                x.zu();
            }
        x.zu();
        x.zu();
        x.zu();
    }
    return inhalt;
}

// Checks first and writes nothing when problems are found. A failed write gives its single error
// message. `datei` is set only on success, and both output pointers may be null.
bool FisErgebnisSchreiben(const QString& ordner, const TWettkampf& wettkampf, const TStartListe& liste,
                          const TVerbandsdaten& daten, QString* datei, QStringList* probleme) {
    QStringList gefunden = FisPruefen(wettkampf, liste, daten);
    if (!gefunden.isEmpty()) {
        if (probleme)
            *probleme = gefunden;
        return false;
    }
    const QString pfad = QDir(ordner).filePath(FisDateiName(daten));
    QString fehler;
    if (!DateiSicherSchreiben(pfad, FisErgebnisXml(wettkampf, liste, daten), &fehler)) {
        if (probleme)
            *probleme = QStringList{fehler};
        return false;
    }
    if (datei)
        *datei = pfad;
    return true;
}
