// The running race (page kinds 0 and 5, when no result is on): below the
// title the band of the competitor on course, the last fifteen starters of
// the run on the left, the top ten of the class on the right.
//
// Band of the competitor on course: C = R(H × 10 / 100) is its top (the
// title's bottom), A = R(H × 15 / 100) + 1 its height.
// Left and right areas: A = R(H × 0.75) is their height from the bottom
// (their top H - A); B is their width, R(W × 40 / 100) on the left and
// R(W × 0.6) on the right. p is the row pitch (A / 15 on the left, A / 10 on
// the right); each row is a white box R(p × 0.9) high and R(B × 0.98) wide,
// R(B × 0.01) in from the area's left edge, the first R(p × 0.1) below its top.

#include "tafelseite.h"

Seite::Band Seite::StarterBandLeeren() {
    const Band band{R100(H, 10), R100(H, 15) + 1};
    c.stift = AnzeigeFarbe::Weiss;
    c.textFarbe = AnzeigeFarbe::Schwarz;
    c.fuellung = AnzeigeFarbe::Weiss;
    c.rechteck(0, band.oben, W, band.oben + band.hoehe);
    return band;
}

void Seite::AktuellerStarterZeichnen() {
    const auto [C, A] = StarterBandLeeren();
    if (const TStarter* s = Letzter())
        StarterZeileZeichnen(0, *s, ZeitArtDesLaufs(*s), 1, C, W, C + A);
}

void Seite::LaufendeZeitZeichnen(const LaufendeZeit& laufend) {
    const auto [C, A] = StarterBandLeeren();
    c.fett = false;
    // The running time keeps its place at the right; the number and the
    // name take what is left of the band.
    c.schriftHoehe = A;
    c.einpassen(laufend.text, W - 10);
    const int breite = c.textBreite(laufend.text);
    const int zeitLinks = W - breite - 10;
    const int nummerLinks = Anteil(W, 50);
    const int nameLinks = R100(W, 20);
    const QString nummer = QString::number(laufend.startNummer);
    c.schriftHoehe = A;
    c.kasten = QRect(nummerLinks, C, nameLinks - nummerLinks, A);
    c.einpassen(nummer, nameLinks - nummerLinks);
    c.textAus(nummerLinks, C, nummer);
    if (const TStarter* s = MitNummer(laufend.startNummer)) {
        const int nameBreite = std::max(0, zeitLinks - nameLinks);
        c.kasten = QRect(nameLinks, C, nameBreite, A);
        c.schriftHoehe = Anteil(A, 700);
        c.textAus(nameLinks, C, c.gekuerzt(fromAnsi(s->Name.view()), nameBreite));
        c.fett = true;
        c.schriftHoehe = Anteil(A, 300);
        c.textAus(nameLinks, C + Anteil(A, 700), c.gekuerzt(fromAnsi(s->Verein.view()), nameBreite));
        c.fett = false;
    }
    c.schriftHoehe = A;
    c.einpassen(laufend.text, W - 10);
    c.stiftUndFuellung(AnzeigeFarbe::Weiss);
    c.rechteck(zeitLinks, C, W, C + A);
    c.kasten = QRect(zeitLinks, C, W - zeitLinks, A);
    c.textAus(W - breite, C, laufend.text);
}

void Seite::LetzteStarterZeichnen() {
    const int A = Anteil(H, 750);
    const int B = R100(W, 40);
    const int oben = H - A;
    c.stiftUndFuellung(AnzeigeFarbe::Gruenflaeche);
    c.textFarbe = AnzeigeFarbe::Schwarz;
    c.rechteck(1, oben, B, oben + A);
    c.stiftUndFuellung(AnzeigeFarbe::Weiss);

    const int p = A / 15;
    const int boxHoehe = Anteil(p, 900);
    const int boxBreite = Anteil(B, 980);
    const int x = Anteil(B, 10);
    int y = oben + Anteil(p, 100);
    const TStarter* s = Letzter();
    for (int i = 0; i < 15 && s; ++i) {
        const std::int32_t index = s->StartIndex(z.lauf);
        c.stiftUndFuellung(AnzeigeFarbe::Weiss);
        c.rechteck(x, y, x + boxBreite, y + boxHoehe);
        StarterZeileZeichnen(0, *s, ZeitArtDesLaufs(*s), x, y, x + boxBreite, y + boxHoehe);
        y += p;
        s = VorgaengerImLauf(z.lauf, index, *z.startListe);
    }
}

void Seite::RanglisteZeichnen() {
    const int A = Anteil(H, 750);
    const int B = Anteil(W, 600);
    const int oben = H - A;
    const int links = W - B;
    c.stiftUndFuellung(AnzeigeFarbe::Blau);
    c.textFarbe = AnzeigeFarbe::Schwarz;
    c.rechteck(links, oben, links + B, oben + A);

    const int p = A / 10;
    const int boxHoehe = Anteil(p, 900);
    const int boxBreite = Anteil(B, 980);
    const int x = links + Anteil(B, 10);
    int y = oben + Anteil(p, 100);
    for (std::size_t i = 0; i < 10 && i < z.rangListe.size(); ++i) {
        RanglistenZeileZeichnen(i, x, y, boxBreite, boxHoehe);
        y += p;
    }
}
