#pragma once

// The picture of one text of the board: the text painted exactly as the board
// paints it onto its cell, in the surface's image format and pixel ratio, so
// that copying it onto the cell later gives the same pixels as painting the
// text again. Letters above the toolkit's glyph cache size are filled as
// outlines on every paint otherwise, the bulk of a 4K repaint.
//
// The letters are painted straight onto the fill colour of an opaque picture,
// never onto a transparent one laid over it afterwards: the toolkit blends the
// edges of letters differently on a transparent surface, and the picture would
// differ from the text painted straight by a shade.
//
// Pictures are made on any thread: a picture needs nothing but its order.

#include "displays/textschluessel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A text painted onto its cell. Where its letters reach out of the cell (a
// "j" hanging left, the last letter's edge beyond the rounded width), their
// ink blends with whatever lies round the cell when the picture is copied.
struct TextBild {
    QImage bild;
    QRect ueberhang; // round the ink outside the cell, in points from the cell's top-left; empty when none
    // For large letters, their ink there on a transparent picture of that
    // rectangle, laid over the surface; null: the text is painted there again.
    QImage ueberhangTinte;
};

// Whether the picture of so many pixels is kept for later paints: up to a
// quarter of a 4K screen. Larger ones are painted for one page only.
inline bool BildWirdBehalten(QSize pixel) {
    return qint64(pixel.width()) * pixel.height() <= 2'000'000;
}

// The surface the text pictures are made for: they are copied onto it pixel
// for pixel only at a whole-numbered pixel ratio and in its own image format.
struct Flaeche {
    int pixelVerhaeltnis = 0;
    QImage::Format format = QImage::Format_Invalid;
    QPainter::RenderHints hinweise;
    QSize groesse;
    bool operator==(const Flaeche& f) const {
        return pixelVerhaeltnis == f.pixelVerhaeltnis && format == f.format && hinweise == f.hinweise &&
               groesse == f.groesse;
    }
};

// The surface `painter` paints on (of `groesse`), if text pictures can stand
// in for its texts.
std::optional<Flaeche> FlaecheVon(const QPainter& painter, QSize groesse);

// One text on its cell: what its picture is made of.
struct TextZelle {
    QString text;
    QFont schrift;
    qreal oberlaenge = 0; // ascent of the font: the baseline lies this far below the cell's top
    QColor textFarbe;
    QColor fuellung;
    QSize zelle; // advance width and cell height
};

// The picture of a text for a surface; null when no memory was left for it.
std::unique_ptr<TextBild> TextBildMalen(const TextZelle& z, const Flaeche& flaeche);

// Memory reused from one picture used once to the next.
class BildPuffer {
public:
    // A picture of `pixel` in `format` over the reused memory, its pixels undefined.
    QImage bild(QSize pixel, QImage::Format format);

private:
    std::vector<uchar> m_speicher;
};

// Paints a text onto the surface through a picture made in `puffer` and not
// kept: the same pixels as its picture gives, for a text shown once before its
// picture is made (or never made).
void TextEinmalMalen(QPainter& painter, QPoint zelleOben, const TextZelle& z, const Flaeche& flaeche,
                     BildPuffer& puffer);

// Paints a text straight onto its cell of the surface: the fill colour, the
// letters over it. A picture copied there gives the same pixels but where the
// outlines of large letters, placed at other fractions of a pixel, round a
// shade differently at an edge.
void TextMalen(QPainter& painter, QPoint zelleOben, const TextZelle& z);

// Copies a picture onto its cell and paints the letters that reach out of it.
void TextBildKopieren(QPainter& painter, QPoint zelleOben, const TextBild& bild, const TextZelle& z);
