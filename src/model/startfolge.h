#pragma once

// Putting the start list into start order and numbering it, and the start
// order of run 2. Every reordering relinks the records of the list: no record
// moves in memory, so whatever refers to a competitor still does afterwards.
// All sorts are stable: competitors that compare equal keep their order.

#include "datensaetze.h"

#include <cstdint>
#include <string>
#include <vector>

// Result codes of the routines that reorder the start list.
namespace StartfolgeFehler {
constexpr int Keiner = 0;
constexpr int StartIndexGesetzt = 1;     // a competitor already has a start index; nothing changed
constexpr int KriteriumVerfehlt = 2;     // a competitor does not fit the sort; nothing changed
constexpr int NichtEingeordnet = 3;      // a competitor's class is not in the order; nothing changed
constexpr int KlassenUnvollstaendig = 4; // not every class was put into the order; nothing changed
} // namespace StartfolgeFehler

// True when a competitor of the list has a start index in either run.
bool StartIndexVorhanden(const TStartListe& liste);

// Stable sort by the first letter of the name: A..Z (a..z count as A..Z), then
// ä, Ä, ü, Ü, ö, Ö. Result 0, 1 or 2 (a name that is empty or begins with
// any other character).
int AlphabetischSortieren(TStartListe& liste);

// Stable sort by year of birth: Richtung 3 oldest first, any other value
// youngest first. Result 0 or 1.
int NachJahrgangSortieren(TStartListe& liste, std::int32_t richtung);

// Groups the list class by class in the given order (exact names), keeping
// list order within a class. Result 0, 1 or 3.
int KlassenGruppieren(TStartListe& liste, const std::vector<std::string>& klassenfolge);

// Numbers the list in its order: the first competitor gets `ersteNummer`, the
// next one of the same class (exact name) the number after, the first of
// another class the number plus `schritt`.
void StartNummernVergeben(TStartListe& liste, std::int32_t ersteNummer, std::int32_t schritt);

// Ranks per block when run 2 starts in reverse order.
constexpr int StartblockGroesse = 15;

// The start order of run 2, class by class in order of their first appearance:
// the ranked competitors of run 1 in blocks of 15 ranks, each block reversed
// (rank 15 first), then those disqualified in run 1 in list order. Who has
// neither a time nor a disqualification in run 1 does not start.
TRangliste StartfolgeZweiterLauf(const TStartListe& liste, std::uint8_t ranglistenModus);
