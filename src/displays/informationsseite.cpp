// The information page (page kind 3): a heading band b0 = R(H × 0.2) and
// five line bands b = R(H × 0.12) stacked from the top; the bands' tops are
// t0 = 0, t1 = b0 and t_i+1 = t_i + b, so t6 = t1 + 5 × b is the bottom of
// the fifth line, where the competition's name stands in a band as high as
// the heading's. The heading's font is b0 - 2 × R(b0 × 0.25); a line's text
// starts R(b × 0.05) below its band's top at x = R(W × 0.025), with the font
// b - 2 × R(b × 0.05). Blue lines R(H × 0.005) wide run at t1 and t6.

#include "tafelseite.h"

void Seite::InfoSeiteZeichnen() {
    const int b0 = Anteil(H, 200);
    const int b = Anteil(H, 120);
    c.stift = AnzeigeFarbe::Weiss;
    c.textFarbe = AnzeigeFarbe::Rot;
    c.fuellung = AnzeigeFarbe::Weiss;
    c.rechteck(0, 0, W, H);

    const QString ueberschrift = QStringLiteral("Aktuelle Informationen");
    c.fett = true;
    const int kopfSchrift = b0 - 2 * Anteil(b0, 250);
    const int innen = W - 2 * Anteil(W, 25);
    c.schriftHoehe = kopfSchrift;
    c.kasten = QRect(0, 0, W, b0);
    c.einpassen(ueberschrift, innen);
    c.textAus((W - c.textBreite(ueberschrift)) / 2, Anteil(b0, 250), ueberschrift);

    const int t1 = b0;
    const int t6 = t1 + 5 * b;
    c.textFarbe = AnzeigeFarbe::Blau;
    const QString name = Text(TWettkampfDaten::WettkampfName);
    c.schriftHoehe = kopfSchrift;
    c.kasten = QRect(0, t6, W, b0);
    c.einpassen(name, innen);
    c.textAus((W - c.textBreite(name)) / 2, t6 + (b0 - c.schriftHoehe) / 2, name);

    c.fett = false;
    c.textFarbe = AnzeigeFarbe::Schwarz;
    for (int i = 0; i < 5; ++i) {
        const QString& zeile = z.infoTexte[static_cast<std::size_t>(i)];
        c.schriftHoehe = b - 2 * Anteil(b, 50);
        c.kasten = QRect(Anteil(W, 25), t1 + i * b, innen, b);
        c.einpassen(zeile, innen);
        c.textAus(Anteil(W, 25), t1 + i * b + Anteil(b, 50), zeile);
    }

    c.stift = AnzeigeFarbe::Blau;
    c.stiftBreite = Anteil(H, 5);
    c.linie(Anteil(W, 25), W - Anteil(W, 25), t1);
    c.linie(Anteil(W, 25), W - Anteil(W, 25), t6);
    c.stiftBreite = 1;
}
