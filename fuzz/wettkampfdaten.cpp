// The protocol data file (".wkd"): one image of the 28 protocol texts.

#include "fuzzziel.h"

#include "model/startliste.h"
#include "platform/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (qint64(groesse) < Dateiformat::WettkampfDatenGroesse)
        return 0;
    const TWettkampfDaten gelesen = WettkampfDatenAusAbbild(reinterpret_cast<const char*>(daten));
    const QByteArray abbild = WettkampfDatenAbbild(gelesen);
    fuzz::pruefen(abbild.size() == Dateiformat::WettkampfDatenGroesse, "the image has the file's size");
    fuzz::pruefen(WettkampfDatenAusAbbild(abbild.constData()) == gelesen, "the texts survive writing");
    for (const KurzText<>& text : gelesen.Text)
        fuzz::pruefen(toAnsi(fromAnsi(text.view())) == text.view(), "every byte has a character");
    return 0;
}
