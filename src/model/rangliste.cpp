/*
 * Builds rankings from the start list. Ranglistenzeit picks the time a competitor is ranked by:
 * run 1's own time, or in run 2 either the better valid run or the sum of both, by mode.
 * RanglisteErstellen drops the disqualified and those outside the class or scoring, sorts by that
 * time and copies the records out. RangUndRueckstand then reads a position and gap from such a
 * ranking; a time of 0 means not ranked throughout.
 */
#include "rangliste.h"

#include <algorithm>

int BesteLaufzeit(const TStarter* starter, std::int32_t& zeit) {
    zeit = 0;
    if (!starter)
        return 0;
    int lauf = 0;
    // A disqualified run counts as no run: first run 61000 valid and second 59000 disqualified
    // gives 61000 and run 1.
    if (starter->ZeitErsterLauf > 0 && !starter->DisqalifikationErsterLauf) {
        zeit = starter->ZeitErsterLauf;
        lauf = 1;
    }
    // On equal times run 1 is kept, since only a strictly smaller second time replaces it.
    if (starter->ZeitZweiterLauf > 0 && !starter->DisqalifikationZweiterLauf &&
        (zeit == 0 || starter->ZeitZweiterLauf < zeit)) {
        zeit = starter->ZeitZweiterLauf;
        lauf = 2;
    }
    return lauf;
}

std::int32_t Ranglistenzeit(const TStarter& starter, int lauf, std::uint8_t modus) {
    if (lauf == 1)
        return starter.ZeitErsterLauf > 0 ? starter.ZeitErsterLauf : 0;
    if (lauf != 2)
        return 0;
    // In best-run mode run 2's ranking takes the better of both valid runs, so a competitor with
    // only run 1 still ranks there.
    if (modus == RanglistenModusWert::Bester) {
        std::int32_t zeit = 0;
        BesteLaufzeit(&starter, zeit);
        return zeit;
    }
    // Sum mode needs both runs stored: 61000 and 59500 give 120500, a missing run gives 0.
    if (starter.ZeitErsterLauf <= 0 || starter.ZeitZweiterLauf <= 0)
        return 0;
    // Summed in 64 bits: two stored times never wrap into a small one.
    const std::int64_t summe = std::int64_t{starter.ZeitErsterLauf} + starter.ZeitZweiterLauf;
    return static_cast<std::int32_t>(std::min<std::int64_t>(summe, INT32_MAX));
}

namespace {
bool nichtDisqualifiziert(const TStarter& s, int lauf, std::uint8_t modus) {
    if (lauf == 1)
        return !s.DisqalifikationErsterLauf;
    // Best-run mode drops only a competitor disqualified in both runs; sum mode drops one
    // disqualified in either.
    if (modus == RanglistenModusWert::Bester)
        return !(s.DisqalifikationErsterLauf && s.DisqalifikationZweiterLauf);
    return !s.DisqalifikationErsterLauf && !s.DisqalifikationZweiterLauf;
}

bool passtZuFilter(const TStarter& s, std::string_view klasse, std::uint8_t maske) {
    constexpr std::uint8_t sonderBits =
        SonderwertungsBit::SW1 | SonderwertungsBit::SW2 | SonderwertungsBit::SW3 | SonderwertungsBit::SW4;
    // Any scoring bit in the mask requires the competitor to carry at least one of the mask's
    // bits.
    if ((maske & sonderBits) && (s.Sonderwertung & maske) == 0)
        return false;
    const bool damen = maske & SonderwertungsBit::Damen;
    const bool herren = maske & SonderwertungsBit::Herren;
    // With Damen or Herren set the class is not checked: Damen excludes only category "m", Herren
    // only "w", so any other category passes both.
    if (damen || herren)
        return !(damen && s.Kategorie == "m") && !(herren && s.Kategorie == "w");
    return s.Wettkampfklasse == klasse;
}
} // namespace

void RanglisteErstellen(int lauf, std::string_view klasse, std::uint8_t modus, std::uint8_t maske,
                        const TStartListe& liste, TRangliste& rangliste) {
    struct Eintrag {
        std::int32_t zeit;
        const TStarter* starter;
    };
    std::vector<Eintrag> genommen;
    for (const TStarter& s : liste) {
        if (!nichtDisqualifiziert(s, lauf, modus) || !passtZuFilter(s, klasse, maske))
            continue;
        const std::int32_t zeit = Ranglistenzeit(s, lauf, modus);
        // A time of 0 (missing run, or no sum possible) keeps a competitor out even when not
        // disqualified.
        if (zeit > 0)
            genommen.push_back({zeit, &s});
    }
    // Stable: among equal times the one earlier in the start list ranks first.
    std::stable_sort(genommen.begin(), genommen.end(),
                     [](const Eintrag& a, const Eintrag& b) { return a.zeit < b.zeit; });
    rangliste.clear();
    rangliste.reserve(genommen.size());
    for (const Eintrag& e : genommen)
        rangliste.push_back(*e.starter);
}

void DisqualifiziertenListeErstellen(int lauf, std::string_view klasse, std::uint8_t maske,
                                     const TStartListe& liste, TRangliste& ausgabe) {
    ausgabe.clear();
    for (const TStarter& s : liste) {
        // Run 2's list also holds those disqualified only in run 1.
        const bool disqualifiziert = lauf == 1
                                         ? s.DisqalifikationErsterLauf
                                         : (s.DisqalifikationErsterLauf || s.DisqalifikationZweiterLauf);
        // Here the class is always required, mask 0 means no scoring filter, and every mask bit is
        // matched against the competitor's scoring bits.
        if (s.Wettkampfklasse == klasse && (maske == 0 || (s.Sonderwertung & maske) != 0) && disqualifiziert)
            ausgabe.push_back(s);
    }
}

int RangUndRueckstand(int lauf, std::uint8_t modus, std::int32_t startNummer, const TRangliste& rangliste,
                      std::int32_t& zeit, std::int32_t& rueckstand) {
    if (rangliste.empty())
        return 0;
    // The gap is measured against the first record, which is the leader only if the ranking was
    // built with the same run and mode; leader 60000 and competitor 61250 give 1250.
    const std::int32_t fuehrender = Ranglistenzeit(rangliste.front(), lauf, modus);
    for (std::size_t i = 0; i < rangliste.size(); ++i) {
        if (rangliste[i].StartNummer == startNummer) {
            zeit = Ranglistenzeit(rangliste[i], lauf, modus);
            rueckstand = zeit - fuehrender;
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}
