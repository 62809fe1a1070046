#pragma once

// Who did not start (n.a.S.) or did not finish (n.i.Z.) a run: the lists that
// ranking lists and the protocol print after each class's disqualified
// competitors, and the short text the board and the live page show for a
// start number.

#include "model/verbandsdaten.h"

#include "model/datensaetze.h"

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

struct TAusfall {
    TStarter Starter; // a copy, like the entries of a ranking list
    int Lauf = 1;
    bool NichtAngetreten = false; // else: did not finish
};

// The competitors of a class (and of a special scoring, mask 1..8; 0 for
// all) who did not start or did not finish run 1, or for run 2 either run,
// with the first run they missed: first those who did not start, then those
// who did not finish, each in start list order. Disqualified competitors
// stand in their own list and are left out here.
// With `nurDieserLauf`, only who did not start or did not finish run `lauf`
// itself (the list of run 2 alone).
std::vector<TAusfall> AusfallListe(int lauf, std::string_view klasse, std::uint8_t maske,
                                   const TStartListe& liste, const TVerbandsdaten& daten,
                                   bool nurDieserLauf = false);

// The short texts for who did not start and who did not finish a run.
inline QString NichtAngetretenKuerzel() {
    return QStringLiteral("n.a.S.");
}
inline QString NichtImZielKuerzel() {
    return QStringLiteral("n.i.Z.");
}

// "n.a.S." or "n.i.Z." for a start number in a run; empty for neither.
QString AusfallKuerzel(const TVerbandsdaten& daten, std::int32_t startNummer, int lauf);

// The line of a list: "n.a.S. 1. Lauf" or "n.i.Z. 2. Lauf".
QString AusfallText(const TAusfall& ausfall);
