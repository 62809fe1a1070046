// One frame of a timing device, decoded for every instrument and applied to
// a small start list in both runs, as the online window does.

#include "fuzzziel.h"

#include "timing/decoder/telegramm.h"
#include "timing/decoder/zeitzuordnung.h"

namespace {

// Twelve starters: odd numbers are in category m and even numbers in w. Only numbers 1 to 4 have a
// first run, with a start index equal to the number and a time of 60000 plus 100 per number, so
// number 3 gets 60300.
TStartListe startliste() {
    TStartListe liste;
    for (std::int32_t nummer = 1; nummer <= 12; ++nummer) {
        TStarter s;
        s.StartNummer = nummer;
        s.Name = KurzText<>("Starter");
        s.Kategorie = KurzText<1>(nummer % 2 ? "m" : "w");
        if (nummer <= 4) {
            s.StartIndexErsterLauf = nummer;
            s.ZeitErsterLauf = 60000 + nummer * 100;
        }
        liste.push_back(s);
    }
    return liste;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QByteArrayView frame(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    TStartListe liste = startliste();
    // Every instrument decodes the same frame, and one shared list receives the results of all
    // instruments and both runs.
    for (const int instrument :
         {Instrument::RaceTime2, Instrument::Rei2, 2, Instrument::TdcDisplayBoard, Instrument::TdcRs232}) {
        const Telegramm telegramm = TelegrammAuswerten(instrument, frame);
        // A frame of the wrong length is exempt from the byte-for-byte text check.
        if (telegramm.art != TelegrammArt::FalscheLaenge)
            fuzz::pruefen(telegramm.text.size() == frame.size(), "the frame is shown byte for byte");
        if (const std::optional<std::int32_t> zeit = ZielzeitLaufzeit(telegramm))
            fuzz::pruefen(*zeit >= 0, "a run time is not negative");
        // The results are discarded; only the field conversion itself is exercised.
        FeldAlsZahl(telegramm.startNummerFeld);
        FeldAlsZahl(telegramm.laufendeStartNummer);
        for (const int lauf : {1, 2}) {
            const Zuordnung z = ZielzeitVerarbeiten(telegramm, lauf, liste);
            if (z.ergebnis == Zuordnung::Ergebnis::Zugeordnet)
                fuzz::pruefen(z.starter != nullptr, "an assigned time has its starter");
        }
    }
    return 0;
}
