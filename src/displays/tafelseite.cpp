// The dispatch of the page kinds, the time texts of the rows, and the title
// band.
//
// Title band: T = R(H × 10 / 100) high from the top, blue, the text bold in
// white at R(T × 90 / 100), centred.

#include "tafelseite.h"

#include "model/laufzeit.h"
#include "model/rangliste.h"

QString ZeitText(const TStarter& s, int zeitArt) {
    const QString disqualifiziert = QStringLiteral("disqual.");
    switch (zeitArt) {
    case ErsterLauf:
    case ErsterLaufMitRang:
        return s.DisqalifikationErsterLauf ? disqualifiziert : LaufzeitText(s.ZeitErsterLauf);
    case ZweiterLauf:
    case ZweiterLaufMitRang:
        return s.DisqalifikationZweiterLauf ? disqualifiziert : LaufzeitText(s.ZeitZweiterLauf);
    case SummeMitRang:
        return s.DisqalifikationErsterLauf || s.DisqalifikationZweiterLauf
                   ? disqualifiziert
                   : LaufzeitText(s.ZeitErsterLauf + s.ZeitZweiterLauf);
    default:
        return {};
    }
}

void Seite::SeiteZeichnen() {
    switch (z.anzeigeArt) {
    case AnzeigeArt::LaufenderWettkampf:
    case AnzeigeArt::OhneErgebnis:
        TitelZeichnen();
        if (z.grosseZeitAnzeige) {
            ErgebnisZeichnen(z.ergebnisStartNummer);
        } else {
            if (z.laufendeZeit)
                LaufendeZeitZeichnen(*z.laufendeZeit);
            else
                AktuellerStarterZeichnen();
            LetzteStarterZeichnen();
            RanglisteZeichnen();
        }
        break;
    case AnzeigeArt::Ranglisten:
        TitelZeichnen();
        RanglistenSeiteZeichnen();
        break;
    case AnzeigeArt::Willkommen:
        WillkommenSeiteZeichnen();
        break;
    case AnzeigeArt::Informationen:
        InfoSeiteZeichnen();
        break;
    default:
        break;
    }
}

// The run time a row of the competitor on course or of the last starters shows.
int Seite::ZeitArtDesLaufs(const TStarter& s) const {
    if (z.lauf == 1 && s.ZeitErsterLauf != 0)
        return ErsterLauf;
    if (z.lauf == 2 && s.ZeitZweiterLauf != 0)
        return ZweiterLauf;
    return KeineZeit;
}

// The run time a ranking row shows.
int Seite::ZeitArtDerRangliste(const TStarter& s) const {
    if (z.lauf == 1)
        return ErsterLaufMitRang;
    if (z.wettkampf.RanglistenModus == RanglistenModusWert::Bester) {
        std::int32_t zeit = 0;
        return BesteLaufzeit(&s, zeit) == 1 ? ErsterLaufMitRang : ZweiterLaufMitRang;
    }
    return SummeMitRang;
}

void Seite::TitelZeichnen() {
    const int T = R100(H, 10);
    c.fett = true;
    c.stiftUndFuellung(AnzeigeFarbe::Blau);
    c.textFarbe = AnzeigeFarbe::Weiss;
    c.rechteck(1, 1, W, T);
    QString titel;
    // A result names the class of the competitor whose result it is: a
    // disqualified one has no start index in the run and a corrected time
    // keeps its old one, so the last starter may be somebody else.
    const TStarter* klasseVon = z.grosseZeitAnzeige ? MitNummer(z.ergebnisStartNummer) : nullptr;
    if (!klasseVon)
        klasseVon = Letzter();
    if (z.anzeigeArt == AnzeigeArt::Ranglisten) {
        titel = Text(TWettkampfDaten::WettkampfName);
    } else if (const TStarter* s = klasseVon) {
        titel = fromAnsi(s->Wettkampfklasse.view()) + QStringLiteral("   ") + LaufText();
    } else {
        titel = Text(TWettkampfDaten::WettkampfName) + QStringLiteral(" / ") + LaufText();
    }
    c.schriftHoehe = R100(T, 90);
    c.kasten = QRect(0, 0, W, T);
    c.einpassen(titel, W);
    c.textAus(W / 2 - c.textBreite(titel) / 2, T / 2 - c.textHoehe() / 2, titel);
    c.fett = false;
}
