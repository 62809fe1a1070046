#pragma once

// The QR code of a text (the page's address), as a square of modules.

#include <QString>

#include <vector>

struct QrMatrix {
    int breite = 0;            // modules per side; 0 when the text could not be encoded
    std::vector<bool> schwarz; // row by row, breite × breite

    bool dunkel(int x, int y) const { return schwarz[std::size_t(y) * std::size_t(breite) + std::size_t(x)]; }
};

// Error correction level M, the smallest version that holds the text.
QrMatrix QrCodeErzeugen(const QString& text);
