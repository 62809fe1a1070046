#pragma once

// Rankings: by run, rating class or scoring, sorted by time.

#include "datensaetze.h"

#include <cstdint>
#include <string_view>

// 0: no valid run; 1 or 2: the better valid run, its time in `zeit`.
int BesteLaufzeit(const TStarter* starter, std::int32_t& zeit);

// The time a competitor is ranked by in run 1 or 2 under the ranking mode; 0 = not ranked.
std::int32_t Ranglistenzeit(const TStarter& starter, int lauf, std::uint8_t modus);

// Builds the ranking of a run for a class (mask 0) or a scoring (one of the
// bits 1..32) into `rangliste`, replacing what it held. Equal times keep start
// list order.
void RanglisteErstellen(int lauf, std::string_view klasse, std::uint8_t modus, std::uint8_t maske,
                        const TStartListe& liste, TRangliste& rangliste);

// The disqualified competitors of a class in start list order.
void DisqualifiziertenListeErstellen(int lauf, std::string_view klasse, std::uint8_t maske,
                                     const TStartListe& liste, TRangliste& ausgabe);

// 1-based position of the first record with that start number, its ranking
// time and the time behind the leader; 0 (outputs unchanged) when not ranked.
int RangUndRueckstand(int lauf, std::uint8_t modus, std::int32_t startNummer, const TRangliste& rangliste,
                      std::int32_t& zeit, std::int32_t& rueckstand);
