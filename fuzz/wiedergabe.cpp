// A capture of a timing device replayed into a start list (`pistora replay`):
// the first byte chooses instrument and run, the rest is the capture.

#include "fuzzziel.h"

#include "timing/decoder/telegramm.h"
#include "timing/decoder/wiedergabe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    // The first byte is the selector, so empty input has nothing to replay.
    if (groesse == 0)
        return 0;
    static constexpr int instrumente[] = {Instrument::RaceTime2, Instrument::Rei2,
                                          Instrument::TdcDisplayBoard, Instrument::TdcRs232};
    // The low two bits pick the instrument and bit 2 picks the run: a first byte of 6 gives index
    // 2, Instrument::TdcDisplayBoard, in run 2.
    const int instrument = instrumente[daten[0] % 4];
    const int lauf = (daten[0] & 4) ? 2 : 1;
    TStartListe liste;
    for (std::int32_t nummer = 1; nummer <= 80; ++nummer) {
        TStarter s;
        s.StartNummer = nummer;
        s.Kategorie = KurzText<1>("m");
        // For run 2, every number not divisible by 3 has a first run, e.g. number 5 with time
        // 50185; numbers 3, 6 and so on have none.
        if (lauf == 2 && nummer % 3) {
            s.StartIndexErsterLauf = nummer;
            s.ZeitErsterLauf = 50000 + nummer * 37;
        }
        liste.push_back(s);
    }
    int zeilen = 0;
    const WiedergabeZaehler zaehler = AufzeichnungEinspeisen(
        QByteArrayView(reinterpret_cast<const char*>(daten) + 1, qsizetype(groesse - 1)), instrument, lauf,
        liste, [&](const QString&) { ++zeilen; });
    // Together, the four outcome counts may not exceed the number of lines.
    fuzz::pruefen(zaehler.gespeichert + zaehler.nichtZugeordnet + zaehler.ohneZeit + zaehler.falscheLaenge <=
                      zaehler.zeilen,
                  "every line is counted once");
    for (const TStarter& s : liste)
        fuzz::pruefen(s.Zeit(lauf) >= 0, "a stored time is not negative");
    return 0;
}
