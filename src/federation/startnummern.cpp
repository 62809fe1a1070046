/*
 * Records each competitor's address with its number before a renumbering. Afterwards it rebuilds
 * the additions map under the present numbers, and old entries nobody claimed stay unless a moved
 * addition now takes their number. The recorded pointers must still point to the same live
 * records.
 */
#include "startnummern.h"

TStartnummernVorher StartnummernMerken(const TStartListe& liste) {
    TStartnummernVorher vorher;
    vorher.reserve(liste.size());
    for (const TStarter& s : liste)
        vorher.emplace_back(&s, s.StartNummer);
    return vorher;
}

void StartnummernNachziehen(TVerbandsdaten& daten, const TStartnummernVorher& vorher) {
    std::map<std::int32_t, TVerbandsStarter> neu;
    std::map<std::int32_t, TVerbandsStarter> uebrig = daten.Starter;
    for (const auto& [starter, alt] : vorher) {
        const auto it = daten.Starter.find(alt);
        if (it == daten.Starter.end())
            continue;
        // insert_or_assign: if two competitors end up with one number, the later pair in `vorher`
        // wins.
        neu.insert_or_assign(starter->StartNummer, it->second);
        uebrig.erase(alt);
    }
    for (auto& [nummer, zusatz] : uebrig)
        neu.try_emplace(nummer, std::move(zusatz));
    daten.Starter = std::move(neu);
}
