#pragma once

// An audience display that the control window and the timing windows push the
// current view to: the display board and the LED running-text board. Every
// refresh goes to each display in turn with the same values.

#include "model/racedocument.h"

#include <QString>

#include <array>
#include <cstdint>

// Page kinds of the audience displays.
namespace AnzeigeArt {
constexpr int LaufenderWettkampf = 0; // running race, five-second result display for a known number
constexpr int Ranglisten = 1;         // rankings switching class by class
constexpr int Willkommen = 2;         // welcome page
constexpr int Informationen = 3;      // five information lines
constexpr int OhneErgebnis = 5;       // running race without result display
} // namespace AnzeigeArt

using InfoZeilen = std::array<QString, 5>;

class Anzeige {
public:
    virtual ~Anzeige() = default;

    // `liste` is the race document's start list, which lives as long as the program.
    virtual void anzeigen(int anzeigeArt, const TWettkampf& wettkampf, int lauf, const TStartListe& liste,
                          std::int32_t startNummer) = 0;
    // The same from the race document, as its followers get it. A display
    // that shows more of a result than the start list holds (that the
    // competitor did not start or did not finish the run) reads it there.
    virtual void dokumentAnzeigen(int anzeigeArt, const RaceDocument& dokument, int lauf,
                                  std::int32_t startNummer) {
        anzeigen(anzeigeArt, dokument.wettkampf, lauf, dokument.startListe, startNummer);
    }
    virtual void informationenAnzeigen(const InfoZeilen& zeilen) = 0;
    // Lines the operator is typing, before any of them is shown: a display
    // that makes its pages ahead gets them ready, the others ignore them.
    virtual void informationenVorbereiten(const InfoZeilen& zeilen) { (void)zeilen; }
    // The start list changed beyond a single time (competitors added, edited or
    // removed, runs annulled or reset, a new or loaded list): the display shows
    // its current page again from the list as it is now, so it never keeps
    // showing what is gone. A display that shows nothing of the list ignores it.
    virtual void startListeGeaendert(const TWettkampf& wettkampf) { (void)wettkampf; }
};

// A display as a follower of the race document: the page the change asks for
// (the LED board's own kind for the LED board), or the information lines.
inline Zeitfolger AnzeigeFolger(Anzeige& anzeige, Folgerrolle rolle) {
    return [&anzeige, rolle](const RaceDocument& dokument, const Zeitmeldung& meldung) {
        if (!meldung.tafelnZeigen && rolle != Folgerrolle::Live)
            return;
        if (meldung.infoZeilen) {
            anzeige.informationenAnzeigen(*meldung.infoZeilen);
            return;
        }
        const int art = rolle == Folgerrolle::Laufschrift ? meldung.laufschriftArt : meldung.tafelArt;
        anzeige.dokumentAnzeigen(art, dokument, meldung.lauf, meldung.startNummer);
    };
}
