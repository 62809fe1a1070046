// The download dump of a RACETIME 2, in pieces of varying size as the port
// delivers them.

#include "fuzzziel.h"

#include "timing/decoder/racetime2dump.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    FuzzedDataProvider eingabe(daten, groesse);
    Racetime2Dump dump;
    std::size_t saetze = 0;
    while (eingabe.remaining_bytes() > 0) {
        // Pieces of 0 to 80 bytes, so one record can be split over several calls to empfangen.
        const std::string stueck = eingabe.ConsumeRandomLengthString(80);
        for (const Racetime2Satz& satz :
             dump.empfangen(QByteArrayView(stueck.data(), qsizetype(stueck.size())))) {
            ++saetze;
            fuzz::pruefen(satz.text.size() == 29, "a record shows its 29 bytes");
            if (satz.geladen)
                fuzz::pruefen(satz.startNummer > 0 && satz.zeit > 0, "a loaded record has number and time");
        }
    }
    // Breaking off after the last piece must not fail in whatever state the pieces left the dump.
    dump.abbrechen();
    // The check counts at least 30 input bytes per record, so 90 bytes allow 3 records at most;
    // more would mean one was handed out twice.
    fuzz::pruefen(saetze * 30 <= groesse, "no record is handed out twice");
    return 0;
}
