#pragma once

#include "datensaetze.h"
#include "verbandsdaten.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What one stored, cleared or disqualified time asks of the followers of the
// race document.
struct Zeitmeldung {
    int tafelArt = 0;       // page kind of the display board (and the live results)
    int laufschriftArt = 0; // page kind of the LED board
    int lauf = 1;
    std::int32_t startNummer = -1; // -1: no competitor
    // Information lines instead of a page (the control window's view "Aktuelle Informationen").
    std::optional<std::array<QString, 5>> infoZeilen;
    // False: the boards keep what they show (a download); the others follow all the same.
    bool tafelnZeigen = true;
};

// The followers of the race document, called in this order after every change
// of a time: display board, LED board, start list grid, live results, backup
// copy. The order is the road's, not the order of registration.
enum class Folgerrolle { Tafel, Laufschrift, Raster, Live, Sicherung };

struct RaceDocument;
using Zeitfolger = std::function<void(const RaceDocument&, const Zeitmeldung&)>;
// A running time of a device for the display board (no time is stored).
using LaufzeitFolger =
    std::function<void(const RaceDocument&, std::int32_t startNummer, const QString& zeit)>;

// The race in memory: the competition and its start list. The control window
// owns the one document of the program; every other window holds a reference
// to it for the program's whole life. The start list object itself is never
// replaced, only its contents, so no window can ever draw from a freed list.
//
// It is also the one road of a time: whatever stores, clears or disqualifies a
// time changes the records and then calls `zeitGeaendert`, which tells every
// follower in the fixed order above. The windows that store times know nothing
// of the boards, the grid or the backup copy.
struct RaceDocument {
    // Every document starts with the program's backup writer as its follower
    // of the backup copy.
    RaceDocument();

    TWettkampf wettkampf;
    TStartListe startListe;
    // The additions beside the start list (d.n.s./d.n.f., codes, list points,
    // the federation data of the race); empty for a race without them. They
    // travel with the start list into every file written of it.
    TVerbandsdaten verbandsdaten;

    // Returns a key for `folgerEntfernen`.
    int folgerHinzufuegen(Folgerrolle rolle, Zeitfolger folger);
    void folgerEntfernen(int schluessel);
    // Running times go to this one (the display board); null clears it.
    void laufzeitFolgerSetzen(LaufzeitFolger folger) { m_laufzeitFolger = std::move(folger); }

    // After the records changed: every follower in the road's order. A real
    // time now stored for the number of `meldung` clears its d.n.s. and
    // d.n.f. of that run first, so that no follower sees both.
    void zeitGeaendert(const Zeitmeldung& meldung);
    void laufendeZeit(std::int32_t startNummer, const QString& zeit) const;

private:
    struct Eintrag {
        int schluessel;
        Zeitfolger folger;
    };
    std::array<std::vector<Eintrag>, 5> m_folger;
    LaufzeitFolger m_laufzeitFolger;
    int m_naechsterSchluessel = 1;
};
