// The start order file of the S4 window: a text with one start number per
// line in a chosen column, beginning at a chosen line. The first two bytes
// are the operator's line and column.

#include "fuzzziel.h"

#include "platform/codepage.h"
#include "timing/s4zeitnahme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 2)
        return 0;
    const int zeile = std::int8_t(daten[0]);
    const int spalte = std::int8_t(daten[1]);
    const QString text = textDateiDekodieren(fuzz::alsBytes(daten + 2, groesse - 2));
    const S4StartfolgeImport import = S4StartfolgeLesen(text, zeile, spalte);
    fuzz::pruefen(import.nummern.size() <= std::size_t(TStarterListe::MaxStarts),
                  "the order keeps its bound");
    for (const std::int32_t nummer : import.nummern)
        fuzz::pruefen(nummer > 0, "only numbers above 0 are start numbers");
    S4Zeitnahme s4;
    s4.StartfolgeErsetzen(import.nummern);
    fuzz::pruefen(s4.wartendeNummern().size() == import.nummern.size(), "every imported number waits");
    return 0;
}
