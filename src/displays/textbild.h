#pragma once

// The picture of one text of the board: the text painted exactly as the board
// paints it onto its cell, in the surface's image format and pixel ratio, so
// that copying it onto the cell later gives the same pixels as painting the
// text again. Letters above the toolkit's glyph cache size are filled as
// outlines on every paint otherwise, the bulk of a 4K repaint.
//
// Pictures are made on any thread: a picture needs nothing but its order.

#include "displays/textschluessel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A text painted onto its cell. Where its letters reach out of the cell (a
// "j" hanging left, the last letter's edge beyond the rounded width), that ink
// is kept apart on a transparent picture, laid over what lies around the cell.
struct TextBild {
    QImage bild;
    QImage ueberhang;        // null when every letter stays in the cell
    QPoint ueberhangVersatz; // its top-left corner from the cell's, in pixels of the surface
};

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

// Paints a text onto the surface with the very pixels its picture would give
// there, without keeping one: for a text that is shown once before its
// picture is made. `puffer` is reused from one text to the next.
class TintenPuffer {
public:
    // A transparent picture of `pixel` over the reused memory.
    QImage leeresBild(QSize pixel);

private:
    std::vector<uchar> m_speicher;
};
void TextWieBildMalen(QPainter& painter, QPoint zelleOben, const TextZelle& z, const Flaeche& flaeche,
                      TintenPuffer& puffer);
