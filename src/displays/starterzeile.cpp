// One competitor row in a box (Links, Oben, Rechts, Unten): h and w are the
// box's height and width. The row's font is R(h × 0.96) high, its text top
// R(h × 0.02) below the box's top, its texts R(w × 0.015) in from either side.
// A ranking row starts with a yellow rank cell R(w × 0.1) wide; then the start
// number in a column R(w × 0.14) wide, the name, and the time at the right.
// The special scorings are marks down the left edge, q = h / 4 high and
// m = R(w × 0.009) wide each, stacked from the top.

#include "tafelseite.h"

#include "model/rangliste.h"

// Row i of the ranking in a white box at (x, y).
void Seite::RanglistenZeileZeichnen(std::size_t i, int x, int y, int boxBreite, int boxHoehe) {
    const TStarter& eintrag = z.rangListe[i];
    c.stiftUndFuellung(AnzeigeFarbe::Weiss);
    c.rechteck(x, y, x + boxBreite, y + boxHoehe);
    StarterZeileZeichnen(static_cast<int>(i) + 1, eintrag, ZeitArtDerRangliste(eintrag), x, y, x + boxBreite,
                         y + boxHoehe);
}

void Seite::StarterZeileZeichnen(int platz, const TStarter& s, int zeitArt, int links, int oben, int rechts,
                                 int unten) {
    const int h = unten - oben;
    const int w = rechts - links;
    c.fett = false;
    const int zeilenSchrift = Anteil(h, 960);
    const int y = oben + Anteil(h, 20);
    const int rand = Anteil(w, 15);
    int x = links + rand;
    // Every text stays in its column: a number too wide for it is drawn
    // smaller, the name is cut with "…" before the time.
    const auto spalte = [&](int breite, const QString& text) {
        c.schriftHoehe = zeilenSchrift;
        c.kasten = QRect(x, oben, breite, h);
        c.einpassen(text, breite);
        c.textAus(x, y, text);
    };
    if (zeitArt == SummeMitRang || zeitArt == ErsterLaufMitRang || zeitArt == ZweiterLaufMitRang) {
        c.stiftUndFuellung(AnzeigeFarbe::Gelb);
        c.rechteck(links, oben, links + Anteil(w, 100), unten);
        spalte(links + Anteil(w, 100) - x, QString::number(platz));
        x += Anteil(w, 100);
        c.stiftUndFuellung(AnzeigeFarbe::Weiss);
    }
    spalte(Anteil(w, 140) - rand, QString::number(s.StartNummer));
    x += Anteil(w, 140);

    const int zeitRechts = links + w - rand;
    const QString zeit = ZeitText(s, zeitArt);
    c.schriftHoehe = zeilenSchrift;
    c.einpassen(zeit, zeitRechts - x);
    const int zeitSchrift = c.schriftHoehe;
    const int zeitLinks = zeit.isEmpty() ? zeitRechts : zeitRechts - c.textBreite(zeit);
    const int nameBreite = std::max(0, zeitLinks - rand - x);
    c.schriftHoehe = zeilenSchrift;
    c.kasten = QRect(x, oben, nameBreite, h);
    c.textAus(x, y, c.gekuerzt(fromAnsi(s.Name.view()), nameBreite));

    // The special scorings as coloured marks down the left edge, stacked from the top.
    const int q = h / 4;
    const int m = Anteil(w, 9);
    int markeOben = oben;
    const std::pair<std::uint8_t, QColor> marken[] = {{SonderwertungsBit::SW1, AnzeigeFarbe::Rot},
                                                      {SonderwertungsBit::SW2, AnzeigeFarbe::Fuchsia},
                                                      {SonderwertungsBit::SW3, AnzeigeFarbe::Aqua},
                                                      {SonderwertungsBit::SW4, AnzeigeFarbe::Limette}};
    for (const auto& [bit, farbe] : marken) {
        if ((s.Sonderwertung & bit) == 0)
            continue;
        c.stiftUndFuellung(farbe);
        c.rechteck(links, markeOben, links + m, markeOben + q);
        markeOben += q;
    }

    c.stiftUndFuellung(AnzeigeFarbe::Weiss);
    if (!zeit.isEmpty()) {
        c.schriftHoehe = zeitSchrift;
        c.kasten = QRect(zeitLinks, oben, zeitRechts - zeitLinks, h);
        c.textAus(zeitLinks, y, zeit);
    }
}
