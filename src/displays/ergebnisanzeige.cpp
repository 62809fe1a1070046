// The five-second result display (page kind 0 after a finish), below the
// title band.
//
// T = R(H × 10 / 100) is the title's height. The white area above is
// M = R((H - T) × 0.65) high, with the big font R(M × 0.95); the low band
// starts at L = T + M and is N = H - T - M high, with the low font R(N × 0.95).
// The low band's cells are c1 = R(W × 0.3) (start number, silver),
// c2 = W - c1 - c3 (time behind, white) and c3 = R(W × 0.2) (position, dark
// green for the winner, red otherwise) wide.

#include "tafelseite.h"

#include "displays/rueckstandtext.h"
#include "model/laufzeit.h"
#include "model/rangliste.h"

void Seite::ErgebnisZeichnen(std::int32_t startNummer) {
    const int T = R100(H, 10);
    const int M = Anteil(H - T, 650);
    const int L = T + M;
    const int N = H - T - M;
    const int c1 = Anteil(W, 300);
    const int c3 = Anteil(W, 200);
    const int c2 = W - c1 - c3;
    const int grosseSchrift = Anteil(M, 950);
    const int kleineSchrift = Anteil(N, 950);

    c.stiftUndFuellung(AnzeigeFarbe::Weiss);
    c.rechteck(0, T, W, T + M);
    const TStarter* s = MitNummer(startNummer);
    if (!s)
        return;
    c.fett = false;
    // Centred in its box, smaller where it would not fit; the font height
    // asked for stays for the next text.
    auto zentriert = [this](int links, int breite, int oben, int hoehe, const QString& text) {
        const int schrift = c.schriftHoehe;
        c.kasten = QRect(links, oben, breite, hoehe);
        c.einpassen(text, breite);
        c.textAus(links + (breite - c.textBreite(text)) / 2, oben + (hoehe - c.textHoehe()) / 2, text);
        c.schriftHoehe = schrift;
    };

    // Disqualified, not started or not finished: the number, and below it
    // in the red band what became of the run.
    const bool disqualifiziert = s->Disqualifiziert(z.lauf);
    if (disqualifiziert || !z.ergebnisAusfall.isEmpty()) {
        c.textFarbe = AnzeigeFarbe::Schwarz;
        c.schriftHoehe = grosseSchrift;
        zentriert(0, W, T, M, QStringLiteral("Nr. ") + QString::number(s->StartNummer));
        c.fuellung = AnzeigeFarbe::Rot;
        c.rechteck(0, L, W, H);
        c.schriftHoehe = H - L;
        c.textFarbe = AnzeigeFarbe::Weiss;
        zentriert(0, W, L, H - L, disqualifiziert ? DisqualifiziertText() : z.ergebnisAusfall);
        return;
    }

    std::int32_t zeit = 0;
    std::int32_t rueckstand = 0;
    const int platz =
        RangUndRueckstand(z.lauf, z.wettkampf.RanglistenModus, startNummer, z.rangListe, zeit, rueckstand);
    if (platz == 0)
        return;
    c.textFarbe = AnzeigeFarbe::Schwarz;
    c.schriftHoehe = grosseSchrift;
    zentriert(0, W, T, M, LaufzeitText(zeit));

    c.stift = AnzeigeFarbe::Weiss;
    c.fuellung = AnzeigeFarbe::Silber;
    c.rechteck(0, L, c1, L + N);
    c.schriftHoehe = kleineSchrift;
    zentriert(0, c1, L, N, QString::number(startNummer));

    c.fuellung = AnzeigeFarbe::Weiss;
    c.rechteck(c1, L, c1 + c2, L + N);
    zentriert(c1, c2, L, N, RueckstandText(rueckstand));

    c.textFarbe = AnzeigeFarbe::Weiss;
    c.fuellung = platz == 1 ? AnzeigeFarbe::Dunkelgruen : AnzeigeFarbe::Rot;
    c.rechteck(c1 + c2, L, c1 + c2 + c3, L + N);
    zentriert(c1 + c2, c3, L, N, QString::number(platz));
}
