// The rating classes text file, and the class a year of birth falls into.

#include "fuzzziel.h"

#include "model/klassendatei.h"
#include "model/startliste.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    TKlassenListe klassen;
    int fehler = 0;
    KlassenAusInhalt(fuzz::alsBytes(daten, groesse), klassen, [&](int) { ++fehler; });
    std::string klasse;
    for (const TWettkampfklasse& k : klassen) {
        fuzz::pruefen(k.VonJahrgang <= k.BisJahrgang, "a class's years are in order");
        KlasseFuerJahrgang(k.VonJahrgang, k.Kategorie, klassen, klasse);
        KlasseFuerJahrgang(k.BisJahrgang, u'w', klassen, klasse);
    }
    return 0;
}
