#pragma once

// The federation additions belong to start numbers. When a command numbers
// the start list anew, the additions move with their competitors: the
// numbers are noted before (the records stay where they are in memory while
// the list is reordered and renumbered) and the additions follow after.

#include "model/verbandsdaten.h"

#include "model/datensaetze.h"

#include <cstdint>
#include <utility>
#include <vector>

using TStartnummernVorher = std::vector<std::pair<const TStarter*, std::int32_t>>;

TStartnummernVorher StartnummernMerken(const TStartListe& liste);

// Moves the additions of every competitor from its former number to its
// present one. Additions of numbers no competitor had stay, unless a
// competitor's additions now take their number.
void StartnummernNachziehen(TVerbandsdaten& daten, const TStartnummernVorher& vorher);
