// The welcome page (page kind 2): four bands stacked from the top, of
// b1 = R(H × 0.25), b2 = R(H × 0.3), b3 = R(H × 0.2) and b4 = R(H × 0.2),
// with the track, the competition, the organiser and the host. In band i the
// text starts R(b_i × 0.25) below the band's top, with the font
// b_i - 2 × R(b_i × 0.25), centred. A white line R(H × 0.005) wide runs at
// the top of band 4, from R(W × 0.1) to W - R(W × 0.1).

#include "tafelseite.h"

void Seite::WillkommenSeiteZeichnen() {
    c.stiftUndFuellung(AnzeigeFarbe::Blau);
    c.textFarbe = AnzeigeFarbe::Weiss;
    c.rechteck(0, 0, W, H);
    const struct {
        int hoehe;
        TWettkampfDaten::Feld feld;
        bool fett;
    } baender[] = {{Anteil(H, 250), TWettkampfDaten::Streckenname, true},
                   {Anteil(H, 300), TWettkampfDaten::WettkampfName, false},
                   {Anteil(H, 200), TWettkampfDaten::Veranstalter, true},
                   {Anteil(H, 200), TWettkampfDaten::Ausrichter, false}};
    int oben = 0;
    for (const auto& band : baender) {
        const int rand = Anteil(band.hoehe, 250);
        c.fett = band.fett;
        c.schriftHoehe = band.hoehe - 2 * rand;
        const QString text = Text(band.feld);
        c.kasten = QRect(0, oben, W, band.hoehe);
        c.einpassen(text, W - 2 * Anteil(W, 10));
        c.textAus((W - c.textBreite(text)) / 2, oben + rand, text);
        oben += band.hoehe;
    }
    c.fett = false;
    c.stift = AnzeigeFarbe::Weiss;
    c.stiftBreite = Anteil(H, 5);
    c.linie(Anteil(W, 100), W - Anteil(W, 100), baender[0].hoehe + baender[1].hoehe + baender[2].hoehe);
    c.stiftBreite = 1;
}
