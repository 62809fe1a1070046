// The framing of a serial port's bytes: the input is cut into reads of
// varying size at varying moments, with time-out checks in between, as a
// port and the window's timer deliver them.

#include "fuzzziel.h"

#include "timing/decoder/rahmenleser.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

void rahmenPruefen(const Rahmen& rahmen, qsizetype& ausgegeben) {
    fuzz::pruefen(!rahmen.daten.isEmpty(), "no frame is empty");
    fuzz::pruefen(!rahmen.daten.contains('\r') && !rahmen.daten.contains('\n'),
                  "a frame holds no terminator");
    fuzz::pruefen(rahmen.daten.size() <= RahmenLeser::maxRahmenLaenge, "a frame is bounded");
    fuzz::pruefen(rahmen.verworfen == rahmen.ende.isEmpty(), "only a dropped frame lacks its terminator");
    ausgegeben += rahmen.daten.size() + rahmen.ende.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    FuzzedDataProvider eingabe(daten, groesse);
    RahmenLeser leser(eingabe.ConsumeBool() ? 200 : 500);
    qint64 jetzt = eingabe.ConsumeIntegral<std::int32_t>();
    qsizetype empfangen = 0;
    qsizetype ausgegeben = 0;
    while (eingabe.remaining_bytes() > 0) {
        jetzt += eingabe.ConsumeIntegralInRange<int>(0, 1000);
        if (eingabe.ConsumeIntegralInRange<int>(0, 7) == 0) {
            if (const std::optional<Rahmen> alt = leser.zeitlimitPruefen(jetzt))
                rahmenPruefen(*alt, ausgegeben);
            continue;
        }
        const std::string stueck = eingabe.ConsumeRandomLengthString(64);
        empfangen += qsizetype(stueck.size());
        for (const Rahmen& rahmen :
             leser.empfangen(QByteArrayView(stueck.data(), qsizetype(stueck.size())), jetzt))
            rahmenPruefen(rahmen, ausgegeben);
    }
    fuzz::pruefen(ausgegeben <= empfangen, "no byte is handed out twice");
    return 0;
}
