/*
 * Builds the lists of competitors who did not start or did not finish from the per-run flags of
 * the federation data. It also gives the short label for one start number and the printed line for
 * one list entry.
 */
#include "ausfaelle.h"

using namespace Qt::StringLiterals;

std::vector<TAusfall> AusfallListe(int lauf, std::string_view klasse, std::uint8_t maske,
                                   const TStartListe& liste, const TVerbandsdaten& daten,
                                   bool nurDieserLauf) {
    std::vector<TAusfall> nichtAngetreten;
    std::vector<TAusfall> nichtImZiel;
    // Without federation starters there is nothing to report, however long the start list.
    if (daten.Starter.empty())
        return {};
    // Run 1 checks only run 1; any other value checks runs 1 and 2. With nurDieserLauf the range
    // shrinks to bis alone, e.g. lauf 2 checks only run 2.
    const int bis = lauf == 1 ? 1 : 2;
    const int von = nurDieserLauf ? bis : 1;
    for (const TStarter& s : liste) {
        if (s.Wettkampfklasse != klasse || (maske != 0 && (s.Sonderwertung & maske) == 0))
            continue;
        const TVerbandsStarter& z = daten.StarterDaten(s.StartNummer);
        for (int l = von; l <= bis; ++l) {
            // A disqualification in run l ends the scan, so that competitor is never listed here
            // for a later run.
            if (s.Disqualifiziert(l))
                break;
            const std::size_t i = std::size_t(l - 1);
            // The first flagged run wins and ends the scan: one entry per competitor at most.
            if (z.NichtAngetreten[i]) {
                nichtAngetreten.push_back({s, l, true});
                break;
            }
            if (z.NichtImZiel[i]) {
                nichtImZiel.push_back({s, l, false});
                break;
            }
        }
    }
    // Not started before not finished, each group in start list order.
    nichtAngetreten.insert(nichtAngetreten.end(), nichtImZiel.begin(), nichtImZiel.end());
    return nichtAngetreten;
}

QString AusfallKuerzel(const TVerbandsdaten& daten, std::int32_t startNummer, int lauf) {
    const TVerbandsStarter& z = daten.StarterDaten(startNummer);
    // Any run other than 1 reads the second flags.
    const std::size_t i = lauf == 1 ? 0 : 1;
    if (z.NichtAngetreten[i])
        return NichtAngetretenKuerzel();
    if (z.NichtImZiel[i])
        return NichtImZielKuerzel();
    return {};
}

QString AusfallText(const TAusfall& ausfall) {
    return (ausfall.NichtAngetreten ? NichtAngetretenKuerzel() : NichtImZielKuerzel()) + u' ' +
           QString::number(ausfall.Lauf) + u". Lauf"_s;
}
