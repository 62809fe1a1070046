#pragma once

// The result of a federation race: who is classified, with which rank, run
// times and race points, who is not and why (DNS1, DNF2, DSQ1 ...), and the
// penalty; each per gender over the whole race, as the associations count it.
//
// Run times count in hundredths (thousandths are cut off); the total time is
// the sum of the runs. Race points P = (Tx / To - 1) · F, To the winner's
// total time and Tx the competitor's, rounded half up to hundredths.
//
// Penalty = (A + B - C) / 10, rounded half up to hundredths:
//   A  the five best list points among the first ten classified (all tied
//      with the tenth count); on a tie for the fifth best the one with the
//      higher race points is taken;
//   B  the five best list points among everyone who started: classified,
//      disqualified, not finished, and not started in run 2 (not: run 1);
//   C  the race points of the five taken for A.
// Missing list points and list points above the cap count as the cap, and so
// do race points above it.
// Too few points: when fewer than three of the five of A have list points
// (at most the cap), or when three or more of the first ten classified have
// none, FIS raises the minimum penalty to twice the cap; the DSV calculates
// no penalty then (nor with fewer than five classified), and the minimum
// applies.
// Applied penalty = the calculated one, but at least minimum + adder and at
// most the maximum.

#include "model/verbandsdaten.h"

#include "model/datensaetze.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

enum class Regelwerk { Dsv, Fis };

// The figures in force: the race's own, and for the rest the defaults of the
// discipline. F: slalom 730, giant slalom 1010. DSV (pupils' races): cap 250,
// minimum penalty 25, adder 0, maximum 999. FIS: cap slalom 165, giant slalom
// 220, minimum penalty 23, adder 9, maximum 999.
struct TWirksameRegeln {
    Hundertstel FWert = 0;
    Hundertstel Hoechstwert = 0;
    Hundertstel Mindeststrafe = 0;
    Hundertstel Hoechststrafe = 0;
    Hundertstel Zuschlag = 0;
    friend bool operator==(const TWirksameRegeln&, const TWirksameRegeln&) = default;
};
TWirksameRegeln StrafpunktRegelnWirksam(const TVerbandsRennen& rennen, Regelwerk regelwerk);

// "SL" or "GS" for what the operator or a file calls the discipline
// (SL, GS, RS, Slalom, Riesenslalom ...); empty when it is neither.
QString DisziplinKuerzel(const QString& disziplin);

// Race points in hundredths from total times in hundredths; 0 for the winner.
Hundertstel Rennpunkte(std::int64_t zeit, std::int64_t siegerZeit, Hundertstel fWert);

// Half up to hundredths: zaehler / nenner hundredths, both signs allowed.
Hundertstel HalbAufRunden(std::int64_t zaehler, std::int64_t nenner);

struct TVerbandsErgebnis {
    const TStarter* Starter = nullptr;
    TVerbandsStarter Zusatz;
    char Geschlecht = 'm'; // 'w' or 'm'
    QString Status;        // "QLF" or DNS1, DNF2, DSQ1 ... (DNS, DNF, DSQ in one-run races)
    int StatusLauf = 0;    // the run the status belongs to
    std::array<std::optional<std::int32_t>, 2> Laufzeit; // hundredths of the completed runs
    std::int32_t Gesamtzeit = 0;                         // classified only
    int Rang = 0;                                        // classified only; ties share it
    std::optional<Hundertstel> Rennpunkte;               // classified only
    std::optional<int> Tor;                              // gate of a disqualification
    QString Grund;                                       // reason of a disqualification
};

struct TStrafe {
    std::optional<Hundertstel> Berechnet; // empty: too few points to calculate one
    Hundertstel Angewandt = 0;
};

struct TGeschlechtsWertung {
    char Geschlecht = 'm';
    std::vector<TVerbandsErgebnis> Klassiert;      // by rank, ties in start list order
    std::vector<TVerbandsErgebnis> NichtKlassiert; // DNS, DNF, DSQ, then run, then start number
    std::optional<TStrafe> Strafe;                 // none when nobody of the gender has list points
};

// The results per gender, women first; only genders that occur. The results
// point into `liste`, which must outlive them. `probleme`
// names every competitor who can be placed nowhere (a run without time and
// without a status, a category other than w or m); such a result must not be
// sent.
std::vector<TGeschlechtsWertung> VerbandsWertungen(const TStartListe& liste, const TVerbandsdaten& daten,
                                                   Regelwerk regelwerk, QStringList& probleme);

// The penalty of one gender's results (also used by the tests on their own).
std::optional<TStrafe> StrafeBerechnen(const std::vector<TVerbandsErgebnis>& klassiert,
                                       const std::vector<TVerbandsErgebnis>& nichtKlassiert,
                                       const TWirksameRegeln& regeln, Regelwerk regelwerk);
