#pragma once

// A finish time from a device meets the start list: which competitor it is
// for, whether it may be stored, and what it changes. Shared by the online
// timing window and `pistora replay`, so a race rebuilt from the timer's log
// ends up exactly as it would have online.

#include "telegramm.h"

#include "model/datensaetze.h"

#include <QString>

#include <cstdint>

// What the audience displays are to show after a time was applied.
struct AnzeigeAuftrag {
    int anzeigeArt = 0; // 0 with the result display, 5 without (after a clear)
    std::int32_t startNummer = 0;
};

struct Zuordnung {
    enum class Ergebnis {
        Ungueltig,      // start number, minutes or seconds are no numbers (or the number is not above 0)
        Zugeordnet,     // the command was applied to `starter`
        NichtZugeordnet // unknown number, or a new time for a starter who already has a result
    };
    Ergebnis ergebnis = Ergebnis::Ungueltig;
    TStarter* starter = nullptr;
    std::int32_t zeit = 0;
    int befehl = ZeitBefehl::Neu;
    bool geaendert = false; // the starter's record changed
    // A run time of zero from the device: never stored (Ungueltig), only logged.
    bool nullzeit = false;
    AnzeigeAuftrag anzeige;
    // "StNr <field as received>, Lauf <r>, Zeit <time>" for the list of unassigned times.
    QString nichtZugeordnet;
};

// Applies a command to a starter in run `lauf` (1 or 2) of `liste`:
// new time (only where the run has no time yet; the first result of the run
// gets the next start index), clear, disqualify, replace (always a new start
// index). Returns what the displays show: after a clear the starter with the
// highest start index left in the run, or the cleared one when none is left.
AnzeigeAuftrag ZeitZuordnen(int befehl, std::int32_t zeit, TStarter& starter, int lauf, TStartListe& liste,
                            bool* geaendert = nullptr);

// Evaluates a finish frame against the start list of run `lauf` and applies it
// when it is assignable. Frames of any other kind give Ungueltig and change nothing.
Zuordnung ZielzeitVerarbeiten(const Telegramm& telegramm, int lauf, TStartListe& liste);
