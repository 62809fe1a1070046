// The import layout file ("StartlistenImportFilter.sip"), and a start list
// text read with whatever layout it holds.

#include "fuzzziel.h"

#include "preparation/startlistenimport.h"

namespace {

// The sample start list text that each layout is applied to: a header line, two ordinary starters,
// one of them with "disq." and an empty second time, and a last line with start number -1, empty
// fields and a time of 99:99,999, so that a layout meets ordinary, empty and out-of-range values.
const QString beispiel =
    QStringLiteral("Nr\tStNr\tName\tKat\tJG\tVerein\tx\tZeit1\tZeit2\tKlasse\tSW\n"
                   "1\t7\tMustermann, Max\tm\t1990\tSC Berg\t\t1:02,34\t0:59,99\tHerren\t3\n"
                   "2\t8\tMusterfrau, Erika\tw\t2011\tSV Tal\t\tdisq.\t\tU16\t1\n"
                   "3\t-1\t\t\t\t\t\t99:99,999\t\t\t\n");

// The classes used when classes are taken by year of birth: the sample's 1990 'm' falls into
// Herren (1900–2005) and 2011 'w' into U16 (2010–2013).
const TKlassenListe klassen{{KurzText<>("Herren"), u'm', 1900, 2005}, {KurzText<>("U16"), u'w', 2010, 2013}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::optional<TImportFilter> filter = ImportFilterAusAbbild(fuzz::alsBytes(daten, groesse));
    // A layout is read exactly when the input holds at least ImportFilterGroesse bytes; any
    // shorter input must give nothing.
    fuzz::pruefen(filter.has_value() == (groesse >= std::size_t(ImportFilterGroesse)),
                  "a whole record is a layout");
    if (!filter)
        return 0;
    const QByteArray abbild = ImportFilterAbbild(*filter);
    // The optionals are compared whole, so the read-back layout must equal the one read from the
    // input.
    fuzz::pruefen(ImportFilterAusAbbild(abbild) == filter, "the layout survives writing");
    for (const KlassenHerkunft herkunft : {KlassenHerkunft::AusDatei, KlassenHerkunft::NachJahrgang}) {
        // The same text is imported once with each class origin.
        const StartlistenImport import = StartlisteAusText(beispiel, *filter, herkunft, klassen);
        fuzz::pruefen(import.importiert == int(import.starter.size()), "every imported starter is counted");
    }
    return 0;
}
