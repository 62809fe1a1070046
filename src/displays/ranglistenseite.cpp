// The ranking page of one class (page kind 1), below the title band.
//
// T = R(H × 10 / 100) is the title's height; below it a white subtitle band
// S = R(H × 0.05) high (its font R(S × 0.9)). The rows fill G = H - T - S in
// two columns of half = W / 2, green on the left and blue on the right, 15
// rows each at the pitch p = G / 15; each row is a white box R(p × 0.92) high
// and R(half × 0.98) wide, R(half × 0.01) in from its column's left edge, the
// first R(p × 0.08) below the top.

#include "tafelseite.h"

#include "platform/codepage.h"

void Seite::RanglistenSeiteZeichnen() {
    const int T = R100(H, 10);
    const int S = Anteil(H, 50);
    const int half = W / 2;
    const int G = H - T - S;
    const int p = G / 15;
    const int boxHoehe = Anteil(p, 920);
    const int boxBreite = Anteil(half, 980);

    c.stift = AnzeigeFarbe::Weiss;
    c.textFarbe = AnzeigeFarbe::Schwarz;
    c.fuellung = AnzeigeFarbe::Weiss;
    c.rechteck(1, T, W, T + S);
    c.stiftUndFuellung(AnzeigeFarbe::Gruenflaeche);
    c.rechteck(1, T + S, 1 + half, T + S + G);
    c.stiftUndFuellung(AnzeigeFarbe::Blau);
    c.rechteck(1 + half, T + S, 1 + 2 * half, T + S + G);

    if (z.angezeigteKlasse) {
        c.stiftUndFuellung(AnzeigeFarbe::Weiss);
        const QString unterTitel = QStringLiteral("vorläufige Rangliste der Startgruppe ") +
                                   fromAnsi(*z.angezeigteKlasse) + QStringLiteral(" nach dem ") +
                                   QString::number(z.lauf) + QStringLiteral(". Lauf");
        c.fett = false;
        c.schriftHoehe = Anteil(S, 900);
        c.kasten = QRect(0, T, W, S);
        c.einpassen(unterTitel, W);
        c.textAus((W - c.textBreite(unterTitel)) / 2, T + (S - c.schriftHoehe) / 2, unterTitel);
    }

    int x = 1 + Anteil(half, 10);
    int y = T + S + Anteil(p, 80);
    for (std::size_t i = 0; i < 30 && i < z.rangListe.size(); ++i) {
        if (i == 15) {
            x = 1 + half + Anteil(half, 10);
            y = T + S + Anteil(p, 80);
        }
        RanglistenZeileZeichnen(i, x, y, boxBreite, boxHoehe);
        y += p;
    }
}
