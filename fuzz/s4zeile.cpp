// Lines of an ALGE Timer S4 and the pairing of their impulses into net times.
// The input is a stream of lines ended by CR; a line beginning with '#' is an
// operator's correction instead (its second byte chooses which, its third
// the number), so the impulses meet every state the window can reach.

#include "fuzzziel.h"

#include "timing/decoder/s4zeile.h"
#include "timing/s4zeitnahme.h"

#include <QDateTime>

namespace {

void korrektur(S4Zeitnahme& s4, QByteArrayView zeile) {
    const int art = zeile.size() > 1 ? std::uint8_t(zeile[1]) % 8 : 0;
    const std::int32_t nummer = zeile.size() > 2 ? std::int8_t(zeile[2]) : 0;
    switch (art) {
    case 0:
        s4.NichtAmStart();
        break;
    case 1:
        s4.NichtImZiel();
        break;
    case 2:
        s4.StartimpulsVerwerfen();
        break;
    case 3:
        s4.ZielimpulsVerwerfen();
        break;
    case 4:
        s4.AndereStartNummerAmStart(nummer);
        break;
    case 5:
        s4.AndereStartNummerImZiel(nummer);
        break;
    case 6:
        s4.autoUebernahmeSetzen(!s4.autoUebernahme());
        break;
    default:
        s4.StartfolgeErsetzen({3, 1, nummer, 2, nummer});
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QByteArrayView eingabe(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    S4Zeitnahme s4;
    const QDateTime jetzt(QDate(2026, 1, 17), QTime(10, 0));
    qsizetype anfang = 0;
    while (anfang < eingabe.size()) {
        qsizetype ende = eingabe.indexOf('\r', anfang);
        const bool abgeschlossen = ende >= 0;
        if (!abgeschlossen)
            ende = eingabe.size();
        const QByteArrayView zeile = eingabe.sliced(anfang, ende - anfang);
        anfang = ende + 1;
        if (zeile.startsWith('#')) {
            korrektur(s4, zeile);
            continue;
        }
        const S4Zeile s = S4ZeileDekodieren(zeile, abgeschlossen);
        fuzz::pruefen(s.text.size() == zeile.size(), "the line is logged byte for byte");
        if (!s.vollstaendig)
            continue;
        fuzz::pruefen(s.zeitText.size() == 12, "a whole line has a time text");
        if (const std::optional<std::int32_t> ms = S4UhrzeitInMs(s.zeitText))
            fuzz::pruefen(*ms >= 0, "a time of day is not negative");
        if (s.impuls == S4Impuls::Start)
            s4.StartzeitEmpfangen(s.zeitText);
        else if (s.impuls == S4Impuls::Ziel)
            s4.ZielzeitEmpfangen(s.zeitText, jetzt);
        if (s4.uebernahmeFaellig(jetzt.addSecs(60))) {
            if (const std::optional<S4Uebernahme> u = s4.LaufzeitUebernehmen())
                fuzz::pruefen(u->laufZeit > 0 && u->startNummer > 0, "a net time taken over is positive");
        }
    }
    return 0;
}
