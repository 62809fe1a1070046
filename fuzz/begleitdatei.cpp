// The companion file of a start list (federation additions, JSON): read,
// written and read again to the same additions; the written text is always
// read back.

#include "fuzzziel.h"

#include "model/verbandsdaten.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QByteArray bytes = fuzz::alsBytes(daten, groesse);
    QString fehler;
    const std::optional<TVerbandsdaten> gelesen = BegleitdateiAusAbbild(bytes, &fehler);
    fuzz::pruefen(gelesen.has_value() != !fehler.isEmpty(), "a refused file always says why");
    if (!gelesen)
        return 0;
    const QByteArray abbild = BegleitdateiAbbild(*gelesen);
    const std::optional<TVerbandsdaten> wieder = BegleitdateiAusAbbild(abbild);
    fuzz::pruefen(wieder.has_value(), "what is written can be read");
    fuzz::pruefen(BegleitdateiAbbild(*wieder) == abbild, "writing again gives the same text");
    for (const auto& [nummer, starter] : gelesen->Starter)
        fuzz::pruefen(nummer > 0, "only positive start numbers");
    return 0;
}
