/*
 * Builds one result per gender for a federation race and derives each gender's penalty from it.
 * VerbandsWertungen sorts every competitor into classified or not classified by the first run that
 * has a status, ranks the classified by total time and gives them race points with the F value
 * from StrafpunktRegelnWirksam, then orders the rest. StrafeBerechnen then forms the sums A, B and
 * C from these ordered lists. Rennpunkte and the penalty share HalbAufRunden for rounding. The
 * results keep a pointer to their TStarter, so the start list must stay unchanged while they are
 * used.
 */
#include "rennpunkte.h"

#include "platform/codepage.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Order of the competitors who are not classified: by kind, then run, then number.
int artRang(const QString& status) {
    // DNS ranks 0, DNF 1 and every other status (DSQ) 2, which gives the order DNS, DNF, DSQ.
    // StrafeBerechnen also uses rank 0 to recognise a competitor who did not start.
    if (status.startsWith(u"DNS"_s))
        return 0;
    if (status.startsWith(u"DNF"_s))
        return 1;
    return 2;
}

// One competitor's figures for the penalty sums: `wert` goes into A and B, `rennpunkte` into C.
struct Strafpunktwert {
    Hundertstel wert;       // list points as the penalty counts them
    bool hatPunkte;         // list points present and at most the cap
    Hundertstel rennpunkte; // capped
};

// Missing list points and list points above the cap both count as the cap, with `hatPunkte` false.
// Race points are capped too, and a result without race points (not classified) counts as the cap.
// Example with cap 25000: list points 30000 give wert 25000 and hatPunkte false.
Strafpunktwert wertFuer(const TVerbandsErgebnis& e, Hundertstel kappe) {
    const std::optional<Hundertstel>& p = e.Zusatz.Listenpunkte;
    const bool hat = p && *p <= kappe;
    return {hat ? *p : kappe, hat, std::min(e.Rennpunkte.value_or(kappe), kappe)};
}

} // namespace

// Trimming and upper-casing first lets " slalom " and "Rs" match.
QString DisziplinKuerzel(const QString& disziplin) {
    const QString d = disziplin.trimmed().toUpper();
    if (d == u"SL"_s || d == u"SLALOM"_s)
        return u"SL"_s;
    if (d == u"GS"_s || d == u"RS"_s || d == u"RIESENSLALOM"_s || d == u"RIESENTORLAUF"_s ||
        d == u"GIANT SLALOM"_s)
        return u"GS"_s;
    return {};
}

TWirksameRegeln StrafpunktRegelnWirksam(const TVerbandsRennen& rennen, Regelwerk regelwerk) {
    // Anything that is not giant slalom, including an empty or unknown discipline, gets the slalom
    // figures.
    const bool riesenslalom = DisziplinKuerzel(rennen.Disziplin) == u"GS"_s;
    TWirksameRegeln r;
    r.FWert = riesenslalom ? 101000 : 73000;
    if (regelwerk == Regelwerk::Dsv) {
        r.Hoechstwert = 25000;
        r.Mindeststrafe = 2500;
        r.Zuschlag = 0;
    } else {
        r.Hoechstwert = riesenslalom ? 22000 : 16500;
        r.Mindeststrafe = 2300;
        r.Zuschlag = 900;
    }
    r.Hoechststrafe = 99900;
    // The race's own figures, as far as they are figures a race can have
    // (0 to 100,000.00); anything else keeps the default, so that no sum or
    // product can run over.
    const TStrafpunktRegeln& eigen = rennen.Strafpunkte;
    const auto eigenerWert = [](const std::optional<Hundertstel>& wert, Hundertstel standard) {
        return wert && *wert >= 0 && *wert <= 10'000'000 ? *wert : standard;
    };
    r.FWert = eigenerWert(eigen.FWert, r.FWert);
    r.Hoechstwert = eigenerWert(eigen.Hoechstwert, r.Hoechstwert);
    r.Mindeststrafe = eigenerWert(eigen.Mindeststrafe, r.Mindeststrafe);
    r.Hoechststrafe = eigenerWert(eigen.Hoechststrafe, r.Hoechststrafe);
    r.Zuschlag = eigenerWert(eigen.Zuschlag, r.Zuschlag);
    return r;
}

// The sign is moved into the numerator, and then the magnitude is rounded: (2·|z| + n) / (2·n) is
// |z|/n plus one half, cut off. Example: 25/10 gives 60/20 = 3 and -25/10 gives -3, so halves go
// away from zero.
Hundertstel HalbAufRunden(std::int64_t zaehler, std::int64_t nenner) {
    if (nenner < 0) {
        zaehler = -zaehler;
        nenner = -nenner;
    }
    const bool negativ = zaehler < 0;
    const std::int64_t betrag = negativ ? -zaehler : zaehler;
    const std::int64_t gerundet = (2 * betrag + nenner) / (2 * nenner);
    return negativ ? -gerundet : gerundet;
}

// (zeit − siegerZeit) · F / siegerZeit is (Tx/To − 1) · F. Example: zeit 6001, siegerZeit 6000, F
// 73000 give 146000+6000 over 12000, which is 12 hundredths. A winner time of zero or less gives 0
// to everyone.
Hundertstel Rennpunkte(std::int64_t zeit, std::int64_t siegerZeit, Hundertstel fWert) {
    if (siegerZeit <= 0)
        return 0;
    return HalbAufRunden((zeit - siegerZeit) * fWert, siegerZeit);
}

std::optional<TStrafe> StrafeBerechnen(const std::vector<TVerbandsErgebnis>& klassiert,
                                       const std::vector<TVerbandsErgebnis>& nichtKlassiert,
                                       const TWirksameRegeln& regeln, Regelwerk regelwerk) {
    const Hundertstel kappe = regeln.Hoechstwert;
    const auto mitPunkten = [](const TVerbandsErgebnis& e) {
        return e.Zusatz.Listenpunkte.has_value();
    };
    // No penalty at all only when nobody of either list has list points. List points above the cap
    // still count as present here.
    if (std::none_of(klassiert.begin(), klassiert.end(), mitPunkten) &&
        std::none_of(nichtKlassiert.begin(), nichtKlassiert.end(), mitPunkten))
        return std::nullopt;

    // A and C: the five best list points among the first ten classified.
    std::vector<Strafpunktwert> ersteZehn;
    int ohnePunkteUnterErstenZehn = 0;
    for (const TVerbandsErgebnis& e : klassiert)
        if (e.Rang <= 10) {
            ersteZehn.push_back(wertFuer(e, kappe));
            if (!ersteZehn.back().hatPunkte)
                ++ohnePunkteUnterErstenZehn;
        }
    // Lowest list points first. On equal list points the higher race points come first, so they
    // are the ones taken for A and C. Otherwise the rank order is kept.
    std::stable_sort(ersteZehn.begin(), ersteZehn.end(),
                     [](const Strafpunktwert& a, const Strafpunktwert& b) {
                         return a.wert != b.wert ? a.wert < b.wert : a.rennpunkte > b.rennpunkte;
                     });
    Hundertstel summeA = 0;
    Hundertstel summeC = 0;
    int mitPunktenUnterFuenf = 0;
    for (std::size_t i = 0; i < ersteZehn.size() && i < 5; ++i) {
        summeA += ersteZehn[i].wert;
        summeC += ersteZehn[i].rennpunkte;
        if (ersteZehn[i].hatPunkte)
            ++mitPunktenUnterFuenf;
    }

    // B: the five best list points among everyone who started the race.
    std::vector<Hundertstel> gestartet;
    // B takes every classified competitor and every non-classified one except a DNS in run 1. DNS
    // in run 2, DNF and DSQ all count.
    for (const TVerbandsErgebnis& e : klassiert)
        gestartet.push_back(wertFuer(e, kappe).wert);
    for (const TVerbandsErgebnis& e : nichtKlassiert)
        if (!(artRang(e.Status) == 0 && e.StatusLauf == 1))
            gestartet.push_back(wertFuer(e, kappe).wert);
    std::sort(gestartet.begin(), gestartet.end());
    Hundertstel summeB = 0;
    for (std::size_t i = 0; i < gestartet.size() && i < 5; ++i)
        summeB += gestartet[i];

    // Both conditions are counted over the ties of rank ten as well.
    const bool zuWenig = mitPunktenUnterFuenf < 3 || ohnePunkteUnterErstenZehn >= 3;
    Hundertstel mindestens = regeln.Mindeststrafe;
    TStrafe strafe;
    // Under DSV rules nothing is calculated with too few points or fewer than five classified, so
    // the applied penalty becomes the minimum plus adder. Under FIS rules the penalty is always
    // calculated, but too few points raise the minimum to twice the cap. Example: FIS slalom cap
    // 16500 gives 33000 + 900.
    if (regelwerk == Regelwerk::Dsv && (zuWenig || klassiert.size() < 5)) {
        strafe.Berechnet = std::nullopt;
    } else {
        // Example: A 50000, B 40000, C 3000 give 87000/10 = 8700, that is 87.00 points.
        strafe.Berechnet = HalbAufRunden(summeA + summeB - summeC, 10);
        if (zuWenig)
            mindestens = 2 * kappe;
    }
    // The maximum is applied last, so it wins even over a minimum that lies above it.
    strafe.Angewandt =
        std::min(std::max(strafe.Berechnet.value_or(0), mindestens + regeln.Zuschlag), regeln.Hoechststrafe);
    return strafe;
}

std::vector<TGeschlechtsWertung> VerbandsWertungen(const TStartListe& liste, const TVerbandsdaten& daten,
                                                   Regelwerk regelwerk, QStringList& probleme) {
    // Any run count other than 1, including 0, is treated as two runs.
    const int laeufe = daten.Rennen.AnzahlLaeufe == 1 ? 1 : 2;
    TGeschlechtsWertung damen{'w', {}, {}, {}};
    TGeschlechtsWertung herren{'m', {}, {}, {}};
    for (const TStarter& s : liste) {
        const QString bezeichnung = u"Startnummer %1 (%2)"_s.arg(s.StartNummer).arg(fromAnsi(s.Name.view()));
        TVerbandsErgebnis e;
        e.Starter = &s;
        e.Zusatz = daten.StarterDaten(s.StartNummer);
        // Only w, W, m and M are accepted. Any other category is reported and the competitor is
        // left out of both genders.
        if (s.Kategorie == "w" || s.Kategorie == "W") {
            e.Geschlecht = 'w';
        } else if (s.Kategorie == "m" || s.Kategorie == "M") {
            e.Geschlecht = 'm';
        } else {
            probleme << u"%1: die Kategorie ist weder w noch m."_s.arg(bezeichnung);
            continue;
        }
        bool platziert = true;
        // The runs are checked in order, and in each run DSQ comes before DNF, which comes before
        // DNS, which comes before a time. The first run with a status decides, and later runs are
        // not looked at.
        for (int lauf = 1; lauf <= laeufe; ++lauf) {
            const std::size_t i = std::size_t(lauf - 1);
            QString art;
            if (s.Disqualifiziert(lauf))
                art = u"DSQ"_s;
            else if (e.Zusatz.NichtImZiel[i])
                art = u"DNF"_s;
            else if (e.Zusatz.NichtAngetreten[i])
                art = u"DNS"_s;
            else if (s.Zeit(lauf) / 10 > 0) {
                // Dividing by 10 cuts the last digit off the stored time. A stored time below 10
                // therefore counts as no time.
                e.Laufzeit[i] = s.Zeit(lauf) / 10;
                continue;
            } else {
                probleme << u"%1: im %2. Lauf weder eine Zeit noch n.a.S., n.i.Z. oder disq."_s
                                .arg(bezeichnung)
                                .arg(lauf);
                platziert = false;
                break;
            }
            // The run number is added only in two-run races: "DSQ1" there, "DSQ" in a one-run
            // race.
            e.Status = laeufe == 1 ? art : art + QString::number(lauf);
            e.StatusLauf = lauf;
            if (art == u"DSQ"_s) {
                e.Tor = e.Zusatz.DisqualifikationsTor[i];
                e.Grund = fromAnsi(s.GrundDerDisqualifikation.view());
            }
            break;
        }
        if (!platziert)
            continue;
        TGeschlechtsWertung& wertung = e.Geschlecht == 'w' ? damen : herren;
        // An empty status means every run reached the `continue` with a time, so every Laufzeit
        // dereferenced here is set.
        if (e.Status.isEmpty()) {
            e.Status = u"QLF"_s;
            for (int lauf = 1; lauf <= laeufe; ++lauf)
                e.Gesamtzeit += *e.Laufzeit[std::size_t(lauf - 1)];
            wertung.Klassiert.push_back(std::move(e));
        } else {
            wertung.NichtKlassiert.push_back(std::move(e));
        }
    }

    const TWirksameRegeln regeln = StrafpunktRegelnWirksam(daten.Rennen, regelwerk);
    std::vector<TGeschlechtsWertung> wertungen;
    for (TGeschlechtsWertung* w : {&damen, &herren}) {
        if (w->Klassiert.empty() && w->NichtKlassiert.empty())
            continue;
        // A stable sort keeps start list order among equal total times.
        std::stable_sort(w->Klassiert.begin(), w->Klassiert.end(),
                         [](const TVerbandsErgebnis& a, const TVerbandsErgebnis& b) {
                             return a.Gesamtzeit < b.Gesamtzeit;
                         });
        for (std::size_t i = 0; i < w->Klassiert.size(); ++i) {
            TVerbandsErgebnis& e = w->Klassiert[i];
            // Equal times share the earlier rank: the times 5000, 5000, 5100 get ranks 1, 1, 3.
            e.Rang = i > 0 && e.Gesamtzeit == w->Klassiert[i - 1].Gesamtzeit ? w->Klassiert[i - 1].Rang
                                                                             : int(i) + 1;
            // The first entry after sorting holds the fastest time, so its race points are 0.
            e.Rennpunkte = Rennpunkte(e.Gesamtzeit, w->Klassiert.front().Gesamtzeit, regeln.FWert);
        }
        std::stable_sort(w->NichtKlassiert.begin(), w->NichtKlassiert.end(),
                         [](const TVerbandsErgebnis& a, const TVerbandsErgebnis& b) {
                             if (artRang(a.Status) != artRang(b.Status))
                                 return artRang(a.Status) < artRang(b.Status);
                             if (a.StatusLauf != b.StatusLauf)
                                 return a.StatusLauf < b.StatusLauf;
                             return a.Starter->StartNummer < b.Starter->StartNummer;
                         });
        w->Strafe = StrafeBerechnen(w->Klassiert, w->NichtKlassiert, regeln, regelwerk);
        // Moving is possible because damen and herren are not used after this loop.
        wertungen.push_back(std::move(*w));
    }
    return wertungen;
}
