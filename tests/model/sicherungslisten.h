#pragma once

// Two start lists of 1,000 starters that differ in every record, for the
// tests that write the backup copy again and again.

#include "model/startliste.h"

#include <string>

inline TStartListe SicherungslisteMitTausend(char art) {
    TStartListe liste;
    for (int i = 1; i <= 1000; ++i) {
        TStarter s;
        s.StartNummer = i;
        s.Name = KurzText<>(std::string("Starter ") + art + ' ' + std::to_string(i));
        s.Jahrgang = 2000 + i % 20;
        s.Verein = KurzText<>(std::string("Skiclub ") + art);
        s.Kategorie = KurzText<1>(i % 2 ? "m" : "w");
        s.Wettkampfklasse = KurzText<>("U16");
        s.StartIndexErsterLauf = i;
        s.ZeitErsterLauf = (art == 'A' ? 60000 : 90000) + i;
        liste.push_back(s);
    }
    return liste;
}

inline TWettkampf SicherungsWettkampf() {
    TWettkampf w;
    w.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft");
    return w;
}
