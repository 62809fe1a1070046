/*
 * Builds a fixed slalom race for tests: fourteen starters, the race header texts and the
 * federation data that goes with them. starter() turns each Eintrag row into a TStarter, and
 * startliste() applies it to the table in order. verbandsdaten() adds the jury, the course data
 * and per-bib codes, points and flags for non-start, non-finish and disqualification gates, all
 * keyed by start number. fisDaten() copies that data into a men-only variant.
 */
#pragma once

// A small federation race with every status: classified men and women, a tie,
// a total time over a minute, d.n.s., d.n.f. and disqualification in both
// runs; its federation data partly taken from the protocol texts.

#include "model/datensaetze.h"
#include "model/verbandsdaten.h"

#include <QDate>

namespace verbandsrennen {

// One table row per competitor; a run time of 0 means no time in that run, and the trailing
// members have defaults so most rows can leave them out.
struct Eintrag {
    std::int32_t nummer;
    const char* name; // Windows-1252
    std::int32_t jahrgang;
    const char* kategorie;
    const char* verein;
    std::int32_t zeit1; // ms
    std::int32_t zeit2;
    bool disq1 = false;
    bool disq2 = false;
    const char* grund = "";
};

inline TStarter starter(const Eintrag& e) {
    TStarter s;
    s.StartNummer = e.nummer;
    s.Name = KurzText<>(e.name);
    s.Jahrgang = e.jahrgang;
    s.Kategorie = KurzText<1>(e.kategorie);
    s.Verein = KurzText<>(e.verein);
    // The class depends only on the first character of kategorie: 'w' picks the first text,
    // anything else the second.
    s.Wettkampfklasse = KurzText<>(e.kategorie[0] == 'w' ? "Sch\xfclerinnen" : "Sch\xfcler");
    s.ZeitErsterLauf = e.zeit1;
    s.ZeitZweiterLauf = e.zeit2;
    // A start index is set only when the run has a time, and it equals the bib: bib 5 (42000, 0)
    // gets index 5 in run 1 and 0 in run 2.
    s.StartIndexErsterLauf = e.zeit1 > 0 ? e.nummer : 0;
    s.StartIndexZweiterLauf = e.zeit2 > 0 ? e.nummer : 0;
    s.DisqalifikationErsterLauf = e.disq1;
    s.DisqalifikationZweiterLauf = e.disq2;
    s.GrundDerDisqualifikation = KurzText<>(e.grund);
    return s;
}

inline TStartListe startliste() {
    // The rows carry the statuses: bibs 3 and 4 both total 86350 ms (42950+43400, 43000+43350);
    // bib 11 has 59990+60010 = 120000 ms; bib 6 is disqualified in run 1 and bib 10 in run 2.
    const Eintrag eintraege[] = {
        {1, "HUBER Max", 2012, "m", "SC Musterberg", 41230, 42100},
        {2, "Berger Paul", 2011, "m", "SV Talheim", 41809, 42555},
        {3, "Keller Jonas", 2012, "m", "SC Musterberg", 42950, 43400},
        {4, "Lang, Tim", 2012, "m", "SV Talheim", 43000, 43350},
        {5, "Maier Lukas", 2011, "m", "SV Talheim", 42000, 0},
        {6, "Wolf Felix", 2012, "m", "SC Musterberg", 0, 0, true, false, "Torfehler Tor 12"},
        {7, "Schmid Jan", 2011, "m", "SC Musterberg", 0, 0},
        {8, "Roth Ben", 2012, "m", "SV Talheim", 44000, 0},
        {9, "Vogel Leo", 2011, "m", "SV Talheim", 0, 0},
        {10, "Frank Emil", 2012, "m", "SC Musterberg", 45123, 0, false, true, "Tor 23 ausgelassen"},
        {11, "M\xfcller Noah", 2011, "m",
         "SC Oberj\xf6"
         "ch",
         59990, 60010},
        {12, "LANG Marie", 2011, "w", "SV Talheim", 45000, 46000},
        {13, "Sommer Lea", 2012, "w", "SC Musterberg", 46500, 47250},
        {14, "Winter Mia", 2012, "w", "SC Musterberg", 0, 0},
    };
    // The list order follows the table order, not the bib.
    TStartListe liste;
    for (const Eintrag& e : eintraege)
        liste.push_back(starter(e));
    return liste;
}

inline TWettkampf wettkampf() {
    TWettkampf w;
    using F = TWettkampfDaten;
    w.WettkampfDaten[F::WettkampfName] = KurzText<>("Sch\xfclerslalom");
    w.WettkampfDaten[F::Veranstalter] = KurzText<>("SC Musterberg");
    w.WettkampfDaten[F::Austragungsort] = KurzText<>("Musterberg");
    w.WettkampfDaten[F::Zeitmesser] = KurzText<>("ALGE TdC 8001");
    w.WettkampfDaten[F::Auswertung] = KurzText<>("Pistora");
    w.WettkampfDaten[F::Streckenname] = KurzText<>("Nordhang");
    w.WettkampfDaten[F::StreckenLaenge] = KurzText<>("410 m");
    w.WettkampfDaten[F::SeehoeheStart] = KurzText<>("980");
    w.WettkampfDaten[F::Hoehenunterschied] = KurzText<>("130");
    w.WettkampfDaten[F::ToreDG1] = KurzText<>("38/36");
    w.WettkampfDaten[F::ToreDG2] = KurzText<>("37 / 35");
    w.WettkampfDaten[F::Startzeit] = KurzText<>("10.00 Uhr");
    w.WettkampfDaten[F::Wetter] = KurzText<>("sonnig, Kunstschnee");
    w.WettkampfDaten[F::Temperatur] = KurzText<>("-4,5/-2");
    return w;
}

// Unlike Eintrag, these strings are read as UTF-8; nation defaults to "GER" when omitted.
inline TVerbandsPerson person(const char* funktion, const char* nachname, const char* vorname,
                              const char* verein, const char* nation = "GER") {
    TVerbandsPerson p;
    p.Funktion = QString::fromUtf8(funktion);
    p.Nachname = QString::fromUtf8(nachname);
    p.Vorname = QString::fromUtf8(vorname);
    p.Verein = QString::fromUtf8(verein);
    p.Nation = QString::fromUtf8(nation);
    return p;
}

inline TVerbandsStarter zusatz(const char* code, const char* verband, std::optional<Hundertstel> punkte) {
    TVerbandsStarter st;
    st.DsvCode = QString::fromUtf8(code);
    // The FIS code is "62" followed by the DSV code, so "30001" becomes "6230001".
    st.FisCode = QStringLiteral("62") + st.DsvCode;
    st.Nation = QStringLiteral("GER");
    st.Verband = QString::fromUtf8(verband);
    st.Listenpunkte = punkte;
    return st;
}

inline TVerbandsdaten verbandsdaten() {
    TVerbandsdaten d;
    TVerbandsRennen& r = d.Rennen;
    r.RennId = QStringLiteral("8123MUSL");
    r.Codex = QStringLiteral("9876");
    r.Nation = QStringLiteral("GER");
    r.Disziplin = QStringLiteral("SL");
    r.Kategorie = QStringLiteral("PRSK3");
    r.Geschlecht = QStringLiteral("a");
    r.Datum = QDate(2025, 2, 8);
    r.Punkteliste = QStringLiteral("DSVSA2504");
    // The last jury member is the only one with a different nation, and the only one given a
    // Nummer below.
    r.Jury = {person("ChiefRace", "Adler", "Hans", "SC Musterberg"),
              person("Referee", "Brandt", "Bernd", "SV Talheim"),
              person("RepresentativeTrainer", "Conrad", "Carl", "SC Musterberg"),
              person("TechnicalDelegate", "Adler", "Anna", "SC Wien", "AUT")};
    r.Jury.back().Nummer = QStringLiteral("12345");
    // Laeufe[0] is run 1; only run 2 gets a length and a start time.
    TLaufdaten& l1 = r.Laeufe[0];
    l1.Homologation = QStringLiteral("12345/01/23");
    l1.Kurssetzer = person("", "Dorn", "Dirk", "SC Musterberg");
    l1.Vorlaeufer = {person("", "Eck", "Erik", "SC Musterberg")};
    TLaufdaten& l2 = r.Laeufe[1];
    l2.Homologation = QStringLiteral("12345/01/23");
    l2.Laenge = 405;
    l2.Kurssetzer = person("", "Fuchs", "Frank", "SV Talheim", "SUI");
    l2.Vorlaeufer = {person("", "Eck", "Erik", "SC Musterberg"), person("", "Gross", "Gerd", "SV Talheim")};
    l2.Startzeit = QStringLiteral("12:30");

    // Flag arrays use index 0 for run 1 and index 1 for run 2. They match the start list, so bib
    // 5, with no run 2 time, is marked not finished in run 2.
    d.Starter[1] = zusatz("30001", "BSV-MU", 11240);
    d.Starter[2] = zusatz("30002", "SSV-Ost", 9512);
    d.Starter[3] = zusatz("30003", "BSV-MU", 14005);
    d.Starter[4] = zusatz("30004", "SSV-Ost", std::nullopt);
    d.Starter[5] = zusatz("30005", "SSV-Ost", 8860);
    d.Starter[5].NichtImZiel[1] = true;
    d.Starter[6] = zusatz("30006", "BSV-MU", 20130);
    // Gate 12 matches the reason in bib 6's start-list row.
    d.Starter[6].DisqualifikationsTor[0] = 12;
    d.Starter[7] = zusatz("30007", "BSV-MU", 6000);
    d.Starter[7].NichtAngetreten[0] = true;
    d.Starter[8] = zusatz("30008", "SSV-Ost", 7000);
    d.Starter[8].NichtAngetreten[1] = true;
    d.Starter[9] = zusatz("30009", "SSV-Ost", std::nullopt);
    d.Starter[9].NichtImZiel[0] = true;
    d.Starter[10] = zusatz("30010", "BSV-MU", 15000);
    d.Starter[10].DisqualifikationsTor[1] = 23;
    // The literal is split because 'd' is a hex digit and would otherwise be taken into the
    // preceding \x escape; the same holds for "ch" in bib 11's club.
    d.Starter[11] = zusatz("30011",
                           "SSV-S\xc3\xbc"
                           "d",
                           18000);
    // Bib 12's code is not derived from its bib, and it is the only entry that gets explicit names
    // here.
    d.Starter[12] = zusatz("30017", "SSV-Ost", 8715);
    d.Starter[12].Nachname = QStringLiteral("LANG");
    d.Starter[12].Vorname = QStringLiteral("Marie");
    d.Starter[13] = zusatz("30018", "BSV-MU", std::nullopt);
    d.Starter[14] = zusatz("30019", "BSV-MU", std::nullopt);
    d.Starter[14].NichtImZiel[0] = true;
    return d;
}

// The FIS race of the same start list: men only, category FIS.
inline TVerbandsdaten fisDaten() {
    // Works from a full copy: it switches gender and category and empties the points list.
    TVerbandsdaten d = verbandsdaten();
    d.Rennen.Geschlecht = QStringLiteral("m");
    d.Rennen.Kategorie = QStringLiteral("FIS");
    d.Rennen.Punkteliste.clear();
    return d;
}

} // namespace verbandsrennen
