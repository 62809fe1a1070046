/*
 * Builds sample races for the benchmarks. BeispielWettkampf makes the classes with their special
 * rankings, and BeispielStartliste fills starters whose class, year and sex derive from their
 * number and match those classes.
 */
#pragma once

// The race of the benchmarks: many starters spread evenly over the classes
// "Klasse 0", "Klasse 1", ...; everybody finished run 1, nine in ten run 2,
// one in 23 was disqualified in run 1.

#include "model/datensaetze.h"

#include <string>

// Starter i goes into class i % klassen. Run 1 times are 50000..79999; starters with i % 10 == 0
// have no run 2.
inline TStartListe BeispielStartliste(int anzahl, int klassen) {
    TStartListe liste;
    for (int i = 1; i <= anzahl; ++i) {
        TStarter s;
        s.StartNummer = i;
        s.Name = decltype(s.Name)("Starterin Nummer " + std::to_string(i));
        s.Verein = decltype(s.Verein)("Skiclub " + std::to_string(i % 37));
        s.Jahrgang = 2000 + i % klassen;
        s.Kategorie = decltype(s.Kategorie)(i % 2 ? "w" : "m");
        s.Wettkampfklasse = decltype(s.Wettkampfklasse)("Klasse " + std::to_string(i % klassen));
        s.Sonderwertung = static_cast<std::uint8_t>(i % 16);
        s.StartIndexErsterLauf = i;
        s.ZeitErsterLauf = 50000 + (i * 7919) % 30000;
        s.DisqalifikationErsterLauf = i % 23 == 0;
        if (i % 10) {
            s.StartIndexZweiterLauf = i;
            s.ZeitZweiterLauf = 51000 + (i * 104729) % 30000;
        }
        liste.push_back(s);
    }
    return liste;
}

inline TWettkampf BeispielWettkampf(int klassen) {
    TWettkampf w;
    w.Sonderwertungen.SW1Name = decltype(w.Sonderwertungen.SW1Name)("Vereinswertung");
    w.Sonderwertungen.SW2Name = decltype(w.Sonderwertungen.SW2Name)("Ortswertung");
    w.Sonderwertungen.SW3Name = decltype(w.Sonderwertungen.SW3Name)("Kreiswertung");
    w.Sonderwertungen.SW4Name = decltype(w.Sonderwertungen.SW4Name)("Regionalwertung");
    for (int k = 0; k < klassen; ++k)
        w.KlassenListe.push_back(
            {KurzText<>("Klasse " + std::to_string(k)), k % 2 ? u'w' : u'm', 2000 + k, 2000 + k});
    return w;
}
