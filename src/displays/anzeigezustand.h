#pragma once

// What one picture of the display board is made of: the page kind and
// everything the page shows.

#include "displays/anzeige.h"
#include "model/datensaetze.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

// The running time of the competitor on course, as the timing device sent it.
struct LaufendeZeit {
    std::int32_t startNummer = 0;
    QString text;
};

// The word in the red band of a disqualified competitor's result.
inline QString DisqualifiziertText() {
    return QStringLiteral("disqualifiziert");
}

// Competitors are looked up in the start list by number while painting; the
// ranking is a list of copies.
struct AnzeigeZustand {
    int anzeigeArt = AnzeigeArt::LaufenderWettkampf;
    TWettkampf wettkampf;
    int lauf = 1;
    const TStartListe* startListe = nullptr;
    std::optional<std::string> angezeigteKlasse; // class of the ranking page, Windows-1252
    TRangliste rangListe;
    bool grosseZeitAnzeige = false;        // the five-second result display is on
    std::int32_t ergebnisStartNummer = -1; // whose result it shows
    QString ergebnisAusfall;               // "n.a.S." or "n.i.Z." when he did not start or finish the run
    InfoZeilen infoTexte;
    std::optional<LaufendeZeit> laufendeZeit; // drawn over the band of the competitor on course
};
