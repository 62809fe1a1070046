#pragma once

// The texts of a picture of the display board as they were drawn: for tests
// and tools that check what the board shows.

#include <QColor>
#include <QRect>
#include <QString>

#include <vector>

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
