#pragma once

// The pictures of the display board, painted from a state onto any painter.
// The board window paints with it, the tests into images.
//
// Every position and font height is a fraction of the surface size, so the
// picture scales with the window; sizes are device-independent pixels.

#include "displays/anzeige.h"
#include "model/datensaetze.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QPainter;

// The colours of the board.
namespace AnzeigeFarbe {
inline const QColor Blau{0, 0, 255};
inline const QColor Weiss{255, 255, 255};
inline const QColor Schwarz{0, 0, 0};
inline const QColor Gruenflaeche{0, 204, 102};
inline const QColor Gelb{255, 255, 0};
inline const QColor Rot{255, 0, 0};
inline const QColor Fuchsia{255, 0, 255};
inline const QColor Aqua{0, 255, 255};
inline const QColor Limette{0, 255, 0};
inline const QColor Dunkelgruen{0, 128, 0};
inline const QColor Silber{192, 192, 192};
} // namespace AnzeigeFarbe

// The running time of the competitor on course, as the timing device sent it.
struct LaufendeZeit {
    std::int32_t startNummer = 0;
    QString text;
};

// Everything a picture of the board is made of. Competitors are looked up in
// the start list by number while painting; the ranking is a list of copies.
struct AnzeigeZustand {
    int anzeigeArt = AnzeigeArt::LaufenderWettkampf;
    TWettkampf wettkampf;
    int lauf = 1;
    const TStartListe* startListe = nullptr;
    std::optional<std::string> angezeigteKlasse; // class of the ranking page, Windows-1252
    TRangliste rangListe;
    bool grosseZeitAnzeige = false;        // the five-second result display is on
    std::int32_t ergebnisStartNummer = -1; // whose result it shows
    InfoZeilen infoTexte;
    std::optional<LaufendeZeit> laufendeZeit; // drawn over the band of the competitor on course
};

// A text as it was drawn: for tests and tools that check what the board shows.
struct GezeichneterText {
    QString text;
    QRect rechteck; // top-left point, advance width and cell height
    QColor farbe;
    QColor hintergrund;
    int hoehe = 0; // cell height asked for
    bool fett = false;
    QRect kasten; // the box of the board the text belongs in; it never leaves it sideways
};
using TextProtokoll = std::vector<GezeichneterText>;

// x × tausendstel / 1000, rounded to the nearest integer with halves to even.
// Exact, so that 0.1, 0.015 and 10 / 100 mean what they say.
int Anteil(int x, int tausendstel);

class AnzeigeMaler {
public:
    // `schrift` gives the face; heights and weights are set per text.
    AnzeigeMaler(const AnzeigeZustand& zustand, const QFont& schrift);

    // Paints the page of the state's kind onto a surface of `groesse`: all of
    // it, or only what meets `bereich` when one is given.
    void zeichnen(QPainter& painter, QSize groesse, TextProtokoll* protokoll = nullptr,
                  QRect bereich = {}) const;

    // The band of the competitor on course, and the box of a running time in it.
    static QRect laufendesBand(QSize groesse);
    QRect laufendeZeitBox(QSize groesse, const QString& zeit) const;

private:
    const AnzeigeZustand& m_zustand;
    QFont m_schrift;
};

// The time behind the leader as the result display shows it: seconds with two
// decimals and the locale's separator, "+" before a value above zero.
QString RueckstandText(std::int32_t rueckstandMs);
