#pragma once

// The records of one ski race with two runs.

#include "kurztext.h"

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

// One competitor of the start list.
struct TStarter {
    std::int32_t StartNummer = 0;
    KurzText<> Name;
    std::int32_t Jahrgang = 0;
    KurzText<> Verein;
    KurzText<1> Kategorie; // "w" or "m"
    KurzText<> Wettkampfklasse;
    std::uint8_t Sonderwertung = 0; // bits 1, 2, 4, 8: special scorings 1..4
    std::int32_t StartIndexErsterLauf = 0;
    std::int32_t StartIndexZweiterLauf = 0;
    std::int32_t ZeitErsterLauf = 0; // ms, 0 = no time
    std::int32_t ZeitZweiterLauf = 0;
    bool DisqalifikationErsterLauf = false;
    bool DisqalifikationZweiterLauf = false;
    KurzText<> GrundDerDisqualifikation;

    // The fields of run 1 or run 2; any value other than 1 selects run 2.
    std::int32_t& StartIndex(int lauf) { return lauf == 1 ? StartIndexErsterLauf : StartIndexZweiterLauf; }
    std::int32_t StartIndex(int lauf) const {
        return lauf == 1 ? StartIndexErsterLauf : StartIndexZweiterLauf;
    }
    std::int32_t& Zeit(int lauf) { return lauf == 1 ? ZeitErsterLauf : ZeitZweiterLauf; }
    std::int32_t Zeit(int lauf) const { return lauf == 1 ? ZeitErsterLauf : ZeitZweiterLauf; }
    bool& Disqualifiziert(int lauf) {
        return lauf == 1 ? DisqalifikationErsterLauf : DisqalifikationZweiterLauf;
    }
    bool Disqualifiziert(int lauf) const {
        return lauf == 1 ? DisqalifikationErsterLauf : DisqalifikationZweiterLauf;
    }

    friend bool operator==(const TStarter&, const TStarter&) = default;
};
using PStarter = TStarter*;

// The start list. A std::list keeps every record at its address while others
// are added or removed, so a window may hold on to "its" competitor.
using TStartListe = std::list<TStarter>;

// A list derived from the start list (ranking, disqualified competitors):
// copies, owned by whoever built it.
using TRangliste = std::vector<TStarter>;

// One rating class.
struct TWettkampfklasse {
    KurzText<> Klasse;
    char16_t Kategorie = 0; // 'm' or 'w'; 0 in lists derived from a start list
    std::int32_t VonJahrgang = 0;
    std::int32_t BisJahrgang = 0;

    friend bool operator==(const TWettkampfklasse&, const TWettkampfklasse&) = default;
};
using TKlassenListe = std::vector<TWettkampfklasse>;

// Bit values of the special scorings: their identity in starter records,
// ranking filters and names.
namespace SonderwertungsBit {
constexpr std::uint8_t SW1 = 1;
constexpr std::uint8_t SW2 = 2;
constexpr std::uint8_t SW3 = 4;
constexpr std::uint8_t SW4 = 8;
constexpr std::uint8_t Damen = 16;
constexpr std::uint8_t Herren = 32;
} // namespace SonderwertungsBit

struct TSonderwertung {
    bool SW1Anzeigen = false;
    KurzText<> SW1Name;
    bool SW2Anzeigen = false;
    KurzText<> SW2Name;
    bool SW3Anzeigen = false;
    KurzText<> SW3Name;
    bool SW4Anzeigen = false;
    KurzText<> SW4Name;
    bool SWDamen = false;
    bool SWHerren = false;

    friend bool operator==(const TSonderwertung&, const TSonderwertung&) = default;
};

// The 28 protocol texts, in the order in which files store them.
struct TWettkampfDaten {
    enum Feld {
        Wettbewerb,
        WettkampfName,
        Veranstalter,
        Ausrichter,
        WettkampfLeiter,
        Schiedsrichter,
        Startrichter,
        Zielrichter,
        Streckenchef,
        Zeitnahme,
        Austragungsort,
        Streckenname,
        StreckenLaenge,
        Hoehenunterschied,
        SeehoeheStart,
        Zeitmesser,
        Auswertung,
        Startzeit,
        Wetter,
        Temperatur,
        KurssetzerDG1,
        KurssetzerDG2,
        ToreDG1,
        ToreDG2,
        Vorlauf1DG1,
        Vorlauf2DG1,
        Vorlauf1DG2,
        Vorlauf2DG2,
        Anzahl
    };
    std::array<KurzText<>, Anzahl> Text;

    KurzText<>& operator[](Feld f) { return Text[f]; }
    const KurzText<>& operator[](Feld f) const { return Text[f]; }

    friend bool operator==(const TWettkampfDaten&, const TWettkampfDaten&) = default;
};

// Ranking mode of run 2.
namespace RanglistenModusWert {
constexpr std::uint8_t Addition = 0; // sum of both runs
constexpr std::uint8_t Bester = 1;   // better of the two runs
} // namespace RanglistenModusWert

// The competition. A copy is a full copy: the class list is a value, so no
// copy can ever point into a list that was replaced since.
struct TWettkampf {
    TWettkampfDaten WettkampfDaten;
    TKlassenListe KlassenListe;
    TSonderwertung Sonderwertungen;
    std::uint8_t AnzeigeGenauigkeit = 0;
    std::uint8_t RanglistenModus = 0;

    friend bool operator==(const TWettkampf&, const TWettkampf&) = default;
};

// A list of texts (club names of the participant list).
using TStringListe = std::vector<std::string>;
