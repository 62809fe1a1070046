// The association's points lists: a list file or a ZIP of lists, read and
// matched against a small start list.

#include "fuzzziel.h"

#include "federation/punkteliste.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QByteArray bytes = fuzz::alsBytes(daten, groesse);
    const std::optional<std::vector<TPunkteliste>> listen =
        PunktelistenAusDaten(bytes, QStringLiteral("DSVSA2504.txt"));
    if (!listen)
        return 0;
    // Up to three starters per list are made from its first entries, with their year and sex, so
    // that matching has starters that can hit; start numbers 1 to 3 repeat for every list.
    TStartListe starter;
    for (const TPunkteliste& liste : *listen)
        for (std::size_t i = 0; i < liste.Eintraege.size() && i < 3; ++i) {
            TStarter s;
            s.StartNummer = std::int32_t(i) + 1;
            // The names differ by the count of 'A': "X ", "X A", "X AA".
            s.Name = KurzText<>("X " + std::string(i, 'A'));
            s.Jahrgang = liste.Eintraege[i].Jahrgang;
            // Only 'F' becomes "w"; any other sex becomes "m".
            s.Kategorie = KurzText<1>(liste.Eintraege[i].Geschlecht == 'F' ? "w" : "m");
            starter.push_back(s);
        }
    for (const TPunkteliste& liste : *listen) {
        fuzz::pruefen(!liste.Eintraege.empty(), "a list holds entries");
        for (const TAbgleichErgebnis& a : PunktelisteAbgleichen(starter, liste))
            for (std::size_t t : a.Treffer)
                fuzz::pruefen(t < liste.Eintraege.size(), "hits lie in the list");
    }
    return 0;
}
