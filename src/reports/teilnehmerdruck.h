#pragma once

// The printed participant lists: every competitor of the start list on one
// line (number, name, year, category, special scorings, club), in one of
// three orders. The start list is not reordered; each order comes from one
// pass over the list per group: the initial letters A to Z, then ä, Ä, ü, Ü,
// ö, Ö and last "Sonstige" for names beginning with anything else; the years
// of birth from the oldest; the clubs (compared in upper case) in order of
// their first appearance, each after a blank gap. A page that fills up ends
// with its centred page number; the last page carries none.

#include "druckausgabe.h"

#include "model/datensaetze.h"

#include <QDateTime>

namespace TeilnehmerSortierung {
constexpr int Alphabetisch = 0;
constexpr int Jahrgang = 1;
constexpr int Verein = 2;
} // namespace TeilnehmerSortierung

// The distinct club names of the start list in upper case (letters a to z
// only), in order of first appearance, into `liste`; returns their number.
int VereinsListeErstellen(const TStartListe& startListe, TStringListe& liste);
void StringListeFreigeben(TStringListe& liste);

// "Teilnehmerliste " + competition name + " (alphabetisch)" / " (nach Jahrgang)" / " (nach Vereinen)".
QString TeilnehmerlistenTitel(const TWettkampf& wettkampf, int sortierung);

void TeilnehmerlisteMalen(Druckflaeche& flaeche, const TWettkampf& wettkampf, const TStartListe& liste,
                          int sortierung, const QDateTime& jetzt);

Druckauftrag TeilnehmerlistenDruckauftrag(const TWettkampf& wettkampf, const TStartListe& liste,
                                          int sortierung, const QDateTime& jetzt);
