#pragma once

#include "datensaetze.h"

// The race in memory: the competition and its start list. The control window
// owns the one document of the program; every other window holds a reference
// to it for the program's whole life. The start list object itself is never
// replaced, only its contents, so no window can ever draw from a freed list.
struct RaceDocument {
    TWettkampf wettkampf;
    TStartListe startListe;
};
