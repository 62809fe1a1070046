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

#include <chrono>
#include <cstdint>
#include <memory>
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

// What the board keeps from one repaint to the next, so that a page at 4K is
// painted within a frame: the fonts per cell height, text widths, the font
// heights that make a text fit its box, cut names, and the pictures of the
// texts drawn (letters above the toolkit's glyph cache size are filled as
// outlines on every paint otherwise, the bulk of a 4K repaint).
//
// A text picture is the text painted exactly as the board paints it onto its
// cell, in the surface's image format and pixel ratio, and is copied onto the
// cell later: the same pixels as painting it again. Every key holds what its
// entry depends on (text, font, colours), so a changed start list or a new
// ranking never meets a stale entry; the entries of another surface size,
// pixel ratio, image format, face or render setting are dropped as a whole
// when a paint comes with other ones. The pictures are bounded in memory, the
// least recently used go first.
class AnzeigeCache {
public:
    explicit AnzeigeCache(qsizetype hoechstensBytes = 192LL * 1024 * 1024);
    ~AnzeigeCache();
    AnzeigeCache(const AnzeigeCache&) = delete;
    AnzeigeCache& operator=(const AnzeigeCache&) = delete;

    void leeren();
    // The pictures held, and how many were painted anew so far.
    qsizetype textBilder() const;
    qint64 neuGemalteTextBilder() const;
    // Whether a surface has been painted, so that texts can be made ahead for it.
    bool kenntFlaeche() const;

    struct Daten;
    Daten& daten() { return *d; }

private:
    std::unique_ptr<Daten> d;
};

class AnzeigeMaler {
public:
    // `schrift` gives the face; heights and weights are set per text. With a
    // cache, what a repaint needs again is taken from it.
    AnzeigeMaler(const AnzeigeZustand& zustand, const QFont& schrift, AnzeigeCache* cache = nullptr);

    // Paints the page of the state's kind onto a surface of `groesse`: all of
    // it, or only what meets `bereich` when one is given.
    void zeichnen(QPainter& painter, QSize groesse, TextProtokoll* protokoll = nullptr,
                  QRect bereich = {}) const;

    // Makes the text pictures of the page ahead of its first paint, onto the
    // surface last painted, until `frist`. True when nothing is left to make.
    bool vorbereiten(QSize groesse, std::chrono::steady_clock::time_point frist) const;

    // The band of the competitor on course, and the box of a running time in it.
    static QRect laufendesBand(QSize groesse);
    QRect laufendeZeitBox(QSize groesse, const QString& zeit) const;

private:
    const AnzeigeZustand& m_zustand;
    QFont m_schrift;
    AnzeigeCache* m_cache;
};

// The time behind the leader as the result display shows it: seconds with two
// decimals and the locale's separator, "+" before a value above zero.
QString RueckstandText(std::int32_t rueckstandMs);
