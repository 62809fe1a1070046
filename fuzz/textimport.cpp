// A start list text file (association exports and the like) read with the
// separator found in it, with the standard layout and with one that takes
// times and special scorings.

#include "fuzzziel.h"

#include "platform/codepage.h"
#include "preparation/startlistenimport.h"

namespace {

const TKlassenListe klassen{{KurzText<>("Herren"), u'm', 1900, 2005},
                            {KurzText<>("Damen"), u'w', 1900, 2005},
                            {KurzText<>("U16"), u'w', 2006, 2013}};

TImportFilter mitZeiten() {
    TImportFilter filter;
    filter.AnzahlKopfzeilen = 0;
    filter.Laufzeit1Import = 1;
    filter.Laufzeit2Import = 1;
    filter.SonderwertungImport = 1;
    return filter;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QString text = textDateiDekodieren(fuzz::alsBytes(daten, groesse));
    const QChar trennzeichen = TrennzeichenErkennen(text);
    for (const TImportFilter& filter : {TImportFilter{}, mitZeiten()}) {
        for (const KlassenHerkunft herkunft : {KlassenHerkunft::AusDatei, KlassenHerkunft::NachJahrgang}) {
            const StartlistenImport import = StartlisteAusText(text, filter, herkunft, klassen, trennzeichen);
            fuzz::pruefen(import.importiert == int(import.starter.size()),
                          "every imported starter is counted");
            for (const TStarter& s : import.starter) {
                fuzz::pruefen(s.ZeitErsterLauf >= 0 && s.ZeitZweiterLauf >= 0,
                              "imported times are not negative");
                fuzz::pruefen(s.StartNummer > 0, "every imported starter has a start number");
            }
        }
    }
    return 0;
}
