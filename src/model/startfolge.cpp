/*
 * Reorders a start list by first letter, by year of birth or by a given class order, numbers it,
 * and builds the start order of run 2. Each reordering first refuses a list in which any start
 * index is set, then checks that every competitor fits the key, and only then calls
 * std::list::sort, so a refused list keeps its order. StartfolgeZweiterLauf takes the classes in
 * order of first appearance from KlassenAusStartListe, then for each class appends the reversed
 * blocks of its run-1 ranking and then its disqualified competitors.
 */
#include "startfolge.h"

#include "rangliste.h"
#include "startliste.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The bucket of the alphabetical order for the first byte of a name, or -1.
int buchstabenFach(const KurzText<>& name) {
    // An empty name has no bucket, which makes AlphabetischSortieren refuse the whole list.
    if (name.empty())
        return -1;
    const unsigned char c = static_cast<unsigned char>(name.view().front());
    // Upper and lower case share a bucket, so "anna" and "Anton" both land in 0 and keep their
    // list order.
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    // Windows-1252 umlauts; each lower-case one before its capital.
    constexpr unsigned char Umlaute[] = {0xE4, 0xC4, 0xFC, 0xDC, 0xF6, 0xD6};
    // Bucket 26 + i follows the table order, so every listed byte sorts after all of A..Z.
    for (int i = 0; i < 6; ++i)
        if (c == Umlaute[i])
            return 26 + i;
    return -1;
}

} // namespace

// Zero in both runs means no start index; this check guards every reordering.
bool StartIndexVorhanden(const TStartListe& liste) {
    return std::any_of(liste.begin(), liste.end(), [](const TStarter& s) {
        return s.StartIndexErsterLauf != 0 || s.StartIndexZweiterLauf != 0;
    });
}

// std::list::sort is stable and relinks the nodes without moving a record.
int AlphabetischSortieren(TStartListe& liste) {
    if (StartIndexVorhanden(liste))
        return StartfolgeFehler::StartIndexGesetzt;
    // Every name is checked before sorting, so a refused list is never half sorted.
    if (std::any_of(liste.begin(), liste.end(), [](const TStarter& s) { return buchstabenFach(s.Name) < 0; }))
        return StartfolgeFehler::KriteriumVerfehlt;
    // Only the buckets are compared, not whole names: "Bauer" and "Bach" both fall in bucket 1 and
    // keep their order.
    liste.sort(
        [](const TStarter& a, const TStarter& b) { return buchstabenFach(a.Name) < buchstabenFach(b.Name); });
    return StartfolgeFehler::Keiner;
}

int NachJahrgangSortieren(TStartListe& liste, std::int32_t richtung) {
    if (StartIndexVorhanden(liste))
        return StartfolgeFehler::StartIndexGesetzt;
    // Ascending years put the earlier year, the older competitor, first.
    if (richtung == 3)
        liste.sort([](const TStarter& a, const TStarter& b) { return a.Jahrgang < b.Jahrgang; });
    else
        liste.sort([](const TStarter& a, const TStarter& b) { return a.Jahrgang > b.Jahrgang; });
    return StartfolgeFehler::Keiner;
}

int KlassenGruppieren(TStartListe& liste, const std::vector<std::string>& klassenfolge) {
    if (StartIndexVorhanden(liste))
        return StartfolgeFehler::StartIndexGesetzt;
    // The first place of a name counts, should the order name it twice.
    std::unordered_map<std::string, std::size_t> platz;
    // emplace never overwrites a key that is already present, so a repeated class keeps its first
    // index.
    for (std::size_t i = 0; i < klassenfolge.size(); ++i)
        platz.emplace(klassenfolge[i], i);
    // Checking every class first means platz.at in the comparator always finds its key.
    if (std::any_of(liste.begin(), liste.end(),
                    [&platz](const TStarter& s) { return !platz.contains(s.Wettkampfklasse.bytes()); }))
        return StartfolgeFehler::NichtEingeordnet;
    liste.sort([&platz](const TStarter& a, const TStarter& b) {
        return platz.at(a.Wettkampfklasse.bytes()) < platz.at(b.Wettkampfklasse.bytes());
    });
    return StartfolgeFehler::Keiner;
}

// Only the immediately preceding competitor is compared. With ersteNummer 1 and schritt 10,
// classes A, A, B give 1, 2, 12, while A, B, A give 1, 11, 21. An empty list is left unchanged.
void StartNummernVergeben(TStartListe& liste, std::int32_t ersteNummer, std::int32_t schritt) {
    const TStarter* vorgaenger = nullptr;
    std::int32_t nummer = ersteNummer;
    for (TStarter& s : liste) {
        if (vorgaenger)
            nummer += s.Wettkampfklasse == vorgaenger->Wettkampfklasse ? 1 : schritt;
        s.StartNummer = nummer;
        vorgaenger = &s;
    }
}

TRangliste StartfolgeZweiterLauf(const TStartListe& liste, std::uint8_t ranglistenModus) {
    TKlassenListe klassen;
    KlassenAusStartListe(klassen, liste);
    TRangliste folge;
    for (const TWettkampfklasse& klasse : klassen) {
        TRangliste rangliste;
        RanglisteErstellen(1, klasse.Klasse.view(), ranglistenModus, 0, liste, rangliste);
        // With 20 ranked competitors, ranks 15 down to 1 are appended first, then 20 down to 16;
        // ende shortens the last block.
        for (std::size_t anfang = 0; anfang < rangliste.size(); anfang += StartblockGroesse) {
            const std::size_t ende = std::min(anfang + StartblockGroesse, rangliste.size());
            for (std::size_t i = ende; i > anfang; --i)
                folge.push_back(rangliste[i - 1]);
        }
        // Disqualified competitors of a class follow its ranked ones, before the next class
        // begins.
        TRangliste disqualifiziert;
        DisqualifiziertenListeErstellen(1, klasse.Klasse.view(), 0, liste, disqualifiziert);
        folge.insert(folge.end(), disqualifiziert.begin(), disqualifiziert.end());
    }
    return folge;
}
