// The DSV results XML 1.0.2 and its ZIP.

#include "ergebnisxml.h"

#include "ergebnisxmlbausteine.h"

#include "zipdatei.h"

#include "model/dateisicherung.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace ergebnisxml;

namespace {

// Only jury members with one of these functions are checked in DsvPruefen and written in the XML;
// all others are skipped in both.
const QStringList DsvJuryFunktionen = {u"ChiefRace"_s, u"Referee"_s, u"RepresentativeTrainer"_s};
QString dsvGeschlecht(char geschlecht) {
    // Every value but 'w' is written as "M".
    return istWeiblich(geschlecht) ? u"L"_s : u"M"_s;
}

void dsvPerson(Xml& x, const QString& element, const TVerbandsPerson& p, const QString& ordnung = {}) {
    x.auf(element);
    // The function attribute is written only for jury members; course setters and forerunners
    // never get it, even when it is set.
    if (!p.Funktion.isEmpty() && element == u"racejury"_s)
        x.attribut(u"function"_s, p.Funktion);
    if (!ordnung.isEmpty())
        x.attribut(u"order"_s, ordnung);
    // Any value other than "w" or "m" writes no gender element at all.
    if (p.Geschlecht == u"w"_s || p.Geschlecht == u"m"_s)
        x.text(u"gender"_s, p.Geschlecht == u"w"_s ? u"L"_s : u"M"_s);
    x.text(u"lastname"_s, p.Nachname);
    x.text(u"firstname"_s, p.Vorname);
    x.text(u"club"_s, p.Verein);
    x.text(u"association"_s, p.Verband);
    x.text(u"nation"_s, p.Nation);
    x.zu();
}

void dsvWettkaempfer(Xml& x, const TVerbandsErgebnis& e) {
    // Names come from the supplementary data when a last name is there, otherwise from splitting
    // the start list's name.
    const auto [nachname, vorname] = namen(e);
    x.auf(u"competitor"_s);
    x.text(u"dsvcode"_s, e.Zusatz.DsvCode);
    x.text(u"lastname"_s, nachname);
    x.text(u"firstname"_s, vorname);
    x.text(u"gender"_s, dsvGeschlecht(e.Geschlecht));
    x.text(u"year_of_birth"_s, QString::number(e.Starter->Jahrgang));
    x.text(u"club"_s, verein(e));
    x.text(u"association"_s, e.Zusatz.Verband);
    x.text(u"nation"_s, e.Zusatz.Nation);
    x.zu();
}

} // namespace

QString DsvDateiName(const TVerbandsdaten& daten) {
    // The race id as entered, trimmed; WirksamesRennen does not fill it from the protocol, so this
    // matches what DsvPruefen checked.
    return daten.Rennen.RennId.trimmed() + u".zip"_s;
}

QStringList DsvPruefen(const TWettkampf& wettkampf, const TStartListe& liste, const TVerbandsdaten& daten) {
    Pruefung p;
    // Checks run on the effective race, whose empty fields are filled from the protocol texts,
    // exactly as DsvErgebnisXml writes it. An empty result list means the export may proceed.
    const TVerbandsRennen r = WirksamesRennen(daten.Rennen, wettkampf.WettkampfDaten);
    static const QRegularExpression rennId(u"^[A-Za-z0-9]+$"_s);
    p.fehlt(r.RennId.trimmed().isEmpty(), u"Die Renn-ID"_s);
    // The pattern test runs only on a non-empty id, so an empty id gets just the missing message.
    // " R123 " passes after trimming.
    p.falsch(!r.RennId.trimmed().isEmpty() && !rennId.match(r.RennId.trimmed()).hasMatch(),
             u"Die Renn-ID darf nur Buchstaben und Ziffern enthalten."_s);
    rennenPruefen(p, r);
    p.fehlt(r.Veranstalter.isEmpty(), u"Der Veranstalter"_s);
    p.fehlt(r.Rennname.isEmpty(), u"Der Wettkampfname"_s);
    p.fehlt(r.Ort.isEmpty(), u"Der Austragungsort"_s);
    p.fehlt(r.Zeitmessung.isEmpty(), u"Die Zeitmessung"_s);
    p.fehlt(r.Punkteliste.isEmpty(), u"Die verwendete Punkteliste"_s);
    static const QStringList kategorien = {u"DP"_s,    u"PR"_s,    u"PRKI"_s,  u"PRKI1"_s,
                                           u"PRKI2"_s, u"PRSK1"_s, u"PRSK2"_s, u"PRSK3"_s,
                                           u"FSJ"_s,   u"FS"_s,    u"SO"_s};
    // An empty category is not reported here; rennenPruefen reports it as missing.
    p.falsch(!r.Kategorie.isEmpty() && !kategorien.contains(r.Kategorie),
             u"Die Kategorie %1 ist keine des DSV (%2)."_s.arg(r.Kategorie, kategorien.join(u", "_s)));
    int jury = 0;
    // Each jury member with a DSV function counts and must have last name and club; at least one
    // such member is needed.
    for (const TVerbandsPerson& j : r.Jury)
        if (DsvJuryFunktionen.contains(j.Funktion)) {
            ++jury;
            p.fehlt(j.Nachname.isEmpty() || j.Verein.isEmpty(),
                    u"Bei der Jury (%1): Nachname oder Verein"_s.arg(j.Funktion));
        }
    p.fehlt(jury == 0, u"Die Jury (Wettkampfleiter, Schiedsrichter oder Trainervertreter)"_s);
    for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf) {
        const TLaufdaten& d = r.Laeufe[std::size_t(lauf - 1)];
        const QString l = laufName(lauf);
        p.fehlt(d.Kursname.isEmpty(), u"%1: der Name der Strecke"_s.arg(l));
        // These values are optional: an unset one is missing, but a value of 0 counts as given.
        p.fehlt(!d.Tore, u"%1: die Anzahl der Tore"_s.arg(l));
        p.fehlt(!d.Richtungsaenderungen, u"%1: die Anzahl der Richtungsänderungen"_s.arg(l));
        p.fehlt(!d.Starthoehe, u"%1: die Starthöhe"_s.arg(l));
        p.fehlt(!d.Zielhoehe, u"%1: die Zielhöhe"_s.arg(l));
        p.fehlt(!d.Laenge, u"%1: die Länge"_s.arg(l));
        p.fehlt(d.Kurssetzer.Nachname.isEmpty() || d.Kurssetzer.Verein.isEmpty(),
                u"%1: der Kurssetzer mit Verein"_s.arg(l));
        // Every forerunner is checked as well, and one message is given for each incomplete
        // forerunner.
        p.fehlt(d.Vorlaeufer.empty(), u"%1: ein Vorläufer"_s.arg(l));
        for (const TVerbandsPerson& v : d.Vorlaeufer)
            p.fehlt(v.Nachname.isEmpty() || v.Verein.isEmpty(),
                    u"%1: bei einem Vorläufer Nachname oder Verein"_s.arg(l));
        p.fehlt(d.Startzeit.isEmpty(), u"%1: die Startzeit (HH:MM)"_s.arg(l));
    }
    std::vector<TGeschlechtsWertung> wertungen;
    // gemeinsamePruefung also fills wertungen, which the loop below uses to check each classified
    // and non-classified competitor.
    p.probleme() << gemeinsamePruefung(liste, daten, Regelwerk::Dsv, wertungen);
    for (const TGeschlechtsWertung& w : wertungen)
        for (const auto* gruppe : {&w.Klassiert, &w.NichtKlassiert})
            for (const TVerbandsErgebnis& e : *gruppe) {
                const QString wer = u"Startnummer %1"_s.arg(e.Starter->StartNummer);
                const auto [nachname, vorname] = namen(e);
                // The DSV code must be digits only and at most 9 long; an empty code fails the
                // digit test.
                p.fehlt(!nurZiffern(e.Zusatz.DsvCode) || e.Zusatz.DsvCode.size() > 9,
                        u"%1: der DSV-Code"_s.arg(wer));
                p.fehlt(nachname.isEmpty() || vorname.isEmpty(), u"%1: Nach- oder Vorname"_s.arg(wer));
                p.fehlt(verein(e).isEmpty(), u"%1: der Verein"_s.arg(wer));
                p.fehlt(e.Zusatz.Verband.isEmpty(), u"%1: der Verband"_s.arg(wer));
                // A four-digit year of birth is required, 1000 to 9999.
                p.falsch(e.Starter->Jahrgang < 1000 || e.Starter->Jahrgang > 9999,
                         u"%1: der Jahrgang ist nicht vierstellig."_s.arg(wer));
            }
    return p.probleme();
}

// Writes the XML without checking anything; DsvErgebnisSchreiben runs DsvPruefen first. The
// problems VerbandsWertungen reports here are not passed on.
QByteArray DsvErgebnisXml(const TWettkampf& wettkampf, const TStartListe& liste,
                          const TVerbandsdaten& daten) {
    const TVerbandsRennen r = WirksamesRennen(daten.Rennen, wettkampf.WettkampfDaten);
    const TWirksameRegeln regeln = StrafpunktRegelnWirksam(r, Regelwerk::Dsv);
    QStringList probleme;
    const std::vector<TGeschlechtsWertung> wertungen =
        VerbandsWertungen(liste, daten, Regelwerk::Dsv, probleme);

    QByteArray inhalt;
    {
        Xml x(&inhalt);
        x.auf(u"dsv_alpine_raceresults"_s);

        x.auf(u"racedescription"_s);
        x.text(u"racedate"_s, r.Datum.toString(Qt::ISODate));
        // The race's gender: "w" gives L, "m" gives M, and anything else, such as "a", gives A.
        x.text(u"gender"_s, r.Geschlecht == u"w"_s ? u"L"_s : r.Geschlecht == u"m"_s ? u"M"_s : u"A"_s);
        // An unset season is derived from the date: a race on 15 December 2024 gives 2025.
        x.text(u"season"_s, QString::number(r.Saison.value_or(SaisonFuerDatum(r.Datum))));
        x.text(u"raceid"_s, r.RennId.trimmed());
        x.text(u"raceorganizer"_s, r.Veranstalter);
        // GS is written as RS; every other discipline as SL.
        x.text(u"discipline"_s, DisziplinKuerzel(r.Disziplin) == u"GS"_s ? u"RS"_s : u"SL"_s);
        x.text(u"category"_s, r.Kategorie);
        x.text(u"racename"_s, r.Rennname);
        x.text(u"raceplace"_s, r.Ort);
        x.text(u"timing"_s, r.Zeitmessung);
        x.text(u"dataprocessing_by"_s, r.Auswertung);
        x.text(u"software"_s, Software);
        x.zu();

        x.auf(u"racedata"_s);
        x.text(u"useddsvlist"_s, r.Punkteliste);
        // An F value of 730.00 is written "730.0".
        x.text(u"fvalue"_s, dezimalMindestensEine(regeln.FWert));
        for (const TGeschlechtsWertung& w : wertungen) {
            // A racepenalty element is written only for genders whose ranking holds a penalty.
            if (!w.Strafe)
                continue;
            x.auf(u"racepenalty"_s);
            x.attribut(u"gender"_s, dsvGeschlecht(w.Geschlecht));
            x.text(u"applied_penalty"_s, HundertstelText(w.Strafe->Angewandt));
            if (w.Strafe->Berechnet)
                x.text(u"calculated_penalty"_s, HundertstelText(*w.Strafe->Berechnet));
            x.zu();
        }
        for (const TVerbandsPerson& j : r.Jury)
            if (DsvJuryFunktionen.contains(j.Funktion))
                dsvPerson(x, u"racejury"_s, j);
        for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf) {
            const TLaufdaten& d = r.Laeufe[std::size_t(lauf - 1)];
            x.auf(u"rundata"_s);
            x.attribut(u"runnumber"_s, QString::number(lauf));
            x.auf(u"coursedata"_s);
            x.text(u"coursename"_s, d.Kursname);
            x.text(u"homologationnumber"_s, d.Homologation);
            x.zahl(u"number_of_gates"_s, d.Tore);
            x.zahl(u"number_of_turninggates"_s, d.Richtungsaenderungen);
            x.zahl(u"startaltitude"_s, d.Starthoehe);
            x.zahl(u"finishaltitude"_s, d.Zielhoehe);
            x.zahl(u"courselength"_s, d.Laenge);
            dsvPerson(x, u"coursesetter"_s, d.Kurssetzer);
            int ordnung = 0;
            for (const TVerbandsPerson& v : d.Vorlaeufer)
                dsvPerson(x, u"forerunner"_s, v, QString::number(++ordnung));
            x.zu();
            // The meteodata element is written only when at least one of its four values is
            // present.
            if (!d.Wetter.isEmpty() || !d.Schnee.isEmpty() || d.TemperaturStart || d.TemperaturZiel) {
                x.auf(u"meteodata"_s);
                x.text(u"weather"_s, d.Wetter);
                x.text(u"snowtexture"_s, d.Schnee);
                if (d.TemperaturStart)
                    x.text(u"temperature_startaltitude"_s, zehntelText(*d.TemperaturStart));
                if (d.TemperaturZiel)
                    x.text(u"temperature_finishaltitude"_s, zehntelText(*d.TemperaturZiel));
                x.zu();
            }
            x.text(u"starttime"_s, d.Startzeit);
            x.zu();
        }
        x.zu();

        x.auf(u"raceresults"_s);
        x.auf(u"classified_competitors"_s);
        for (const TGeschlechtsWertung& w : wertungen)
            for (const TVerbandsErgebnis& e : w.Klassiert) {
                x.auf(u"ranked"_s);
                x.attribut(u"gender"_s, dsvGeschlecht(e.Geschlecht));
                x.attribut(u"status"_s, u"QLF"_s);
                x.attribut(u"rank"_s, QString::number(e.Rang));
                x.attribut(u"bib"_s, QString::number(e.Starter->StartNummer));
                dsvWettkaempfer(x, e);
                x.auf(u"raceresult"_s);
                if (e.Zusatz.Listenpunkte)
                    x.text(u"dsvlistpoints"_s, HundertstelText(*e.Zusatz.Listenpunkte));
                x.text(u"totaltime"_s, DsvZeitText(e.Gesamtzeit));
                x.text(u"racepoints"_s, HundertstelText(e.Rennpunkte.value_or(0)));
                for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf) {
                    x.auf(u"runtime"_s);
                    x.attribut(u"runnumber"_s, QString::number(lauf));
                    // Each classified result must hold a time for every run up to AnzahlLaeufe;
                    // the optional is dereferenced without a test.
                    x.text(u"time_of_run"_s, DsvZeitText(*e.Laufzeit[std::size_t(lauf - 1)]));
                    x.zu();
                }
                x.zu();
                x.zu();
            }
        x.zu();
        // The interface's own spelling of this element.
        x.auf(u"not_classified_competitiors"_s);
        for (const TGeschlechtsWertung& w : wertungen)
            for (const TVerbandsErgebnis& e : w.NichtKlassiert) {
                x.auf(u"notranked"_s);
                x.attribut(u"gender"_s, dsvGeschlecht(e.Geschlecht));
                x.attribut(u"bib"_s, QString::number(e.Starter->StartNummer));
                x.attribut(u"status"_s, e.Status);
                // The reason is trimmed, and the gate of disqualification is written like the
                // other optional numbers.
                x.text(u"reason"_s, e.Grund.trimmed());
                x.zahl(u"gateofdsq"_s, e.Tor);
                if (e.Zusatz.Listenpunkte)
                    x.text(u"dsvlistpoints"_s, HundertstelText(*e.Zusatz.Listenpunkte));
                dsvWettkaempfer(x, e);
                x.zu();
            }
        x.zu();
        x.zu();
        x.zu();
    }
    return inhalt;
}

bool DsvErgebnisSchreiben(const QString& ordner, const TWettkampf& wettkampf, const TStartListe& liste,
                          const TVerbandsdaten& daten, const QDateTime& zeitpunkt, QString* datei,
                          QStringList* probleme) {
    // Any validation problem stops the export before anything is written and hands the messages to
    // the caller.
    QStringList gefunden = DsvPruefen(wettkampf, liste, daten);
    if (!gefunden.isEmpty()) {
        if (probleme)
            *probleme = gefunden;
        return false;
    }
    const QString id = daten.Rennen.RennId.trimmed();
    QString fehler;
    // The ZIP holds one entry, "<race id>.xml", stamped with zeitpunkt, and is saved as "<race
    // id>.zip" in ordner.
    const std::optional<QByteArray> zip =
        ZipSchreiben({{id + u".xml"_s, DsvErgebnisXml(wettkampf, liste, daten)}}, zeitpunkt, &fehler);
    const QString pfad = QDir(ordner).filePath(DsvDateiName(daten));
    // A failure to build or to write the archive is reported as the single error text in probleme.
    if (!zip || !DateiSicherSchreiben(pfad, *zip, &fehler)) {
        if (probleme)
            *probleme = QStringList{fehler};
        return false;
    }
    // The path is handed back only on success.
    if (datei)
        *datei = pfad;
    return true;
}
