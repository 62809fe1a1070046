#pragma once

// The board asks for fonts by cell height (ascent plus descent, in pixels),
// never by point size: the face is the window's, only height and weight change.

#include <QFont>

// The face of `basis` with the cell height `hoehe` in pixels.
QFont SchriftMitZellenhoehe(const QFont& basis, int hoehe, bool fett);

// A font of the board with the metrics every text needs.
struct SchriftEintrag {
    QFont schrift;
    qreal oberlaenge = 0; // ascent
    qreal hoehe = 0;      // ascent plus descent
};
