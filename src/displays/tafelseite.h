#pragma once

// One page of the display board on one drawing surface: the page kinds and
// their parts, each laid out as shares of the surface. The layouts live in a
// file per page kind; this one holds what they share.
//
// The letters of the layouts: W and H are the surface's width and height in
// pixels; R(x) rounds to the nearest pixel with halves to even (Anteil, in
// thousandths; R100 in hundredths); "/" between ints truncates toward zero.

#include "displays/anteil.h"
#include "displays/anzeigezustand.h"
#include "displays/leinwand.h"
#include "model/datensaetze.h"
#include "model/startliste.h"
#include "platform/codepage.h"

#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>

// What a competitor row shows besides number and name.
enum ZeitArt {
    KeineZeit = 0,
    ErsterLauf = 1,
    ZweiterLauf = 2,
    SummeMitRang = 4,
    ErsterLaufMitRang = 5,
    ZweiterLaufMitRang = 6
};

// The time text of a row: "disqual." for a disqualification in the run (or
// in either run for the sum), else the time.
QString ZeitText(const TStarter& s, int zeitArt);

class Seite {
public:
    Seite(const AnzeigeZustand& zustand, Leinwand& leinwand, QSize groesse)
        : z(zustand), c(leinwand), W(groesse.width()), H(groesse.height()) {}

    // The page of the state's kind.
    void SeiteZeichnen();

private:
    int R100(int x, int prozent) const { return Anteil(x, prozent * 10); }
    QString Text(TWettkampfDaten::Feld feld) const {
        return fromAnsi(z.wettkampf.WettkampfDaten[feld].view());
    }
    QString LaufText() const { return QString::number(z.lauf) + QStringLiteral(". Lauf "); }
    const TStarter* Letzter() const {
        return z.startListe ? LetzterStarterImLauf(z.lauf, *z.startListe) : nullptr;
    }
    const TStarter* MitNummer(std::int32_t nummer) const {
        return z.startListe ? StarterMitNummer(nummer, *z.startListe) : nullptr;
    }
    int ZeitArtDesLaufs(const TStarter& s) const;
    int ZeitArtDerRangliste(const TStarter& s) const;

    // Title band (every page but the welcome and information pages).
    void TitelZeichnen();

    // The running race.
    struct Band {
        int oben;
        int hoehe;
    };
    Band StarterBandLeeren();
    void AktuellerStarterZeichnen();
    void LaufendeZeitZeichnen(const LaufendeZeit& laufend);
    void LetzteStarterZeichnen();
    void RanglisteZeichnen();

    // One competitor row, in any list of the board.
    void RanglistenZeileZeichnen(std::size_t i, int x, int y, int boxBreite, int boxHoehe);
    void StarterZeileZeichnen(int platz, const TStarter& s, int zeitArt, int links, int oben, int rechts,
                              int unten);

    // The other page kinds.
    void ErgebnisZeichnen(std::int32_t startNummer);
    void RanglistenSeiteZeichnen();
    void WillkommenSeiteZeichnen();
    void InfoSeiteZeichnen();

    const AnzeigeZustand& z;
    Leinwand& c;
    const int W;
    const int H;
};
