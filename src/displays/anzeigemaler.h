#pragma once

// The pictures of the display board, painted from a state onto any painter.
// The board window paints with it, the tests into images.
//
// Every position and font height is a fraction of the surface size, so the
// picture scales with the window; sizes are device-independent pixels.

#include "displays/anteil.h"
#include "displays/anzeigecache.h"
#include "displays/anzeigefarben.h"
#include "displays/anzeigezustand.h"
#include "displays/rueckstandtext.h"
#include "displays/textbildwerkstatt.h"
#include "displays/textprotokoll.h"

#include <QFont>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

class AnzeigeMaler {
public:
    // `schrift` gives the face; heights and weights are set per text. With a
    // cache, what a repaint needs again is taken from it.
    AnzeigeMaler(const AnzeigeZustand& zustand, const QFont& schrift, AnzeigeCache* cache = nullptr);

    // Paints the page of the state's kind onto a surface of `groesse`: all of
    // it, or only what meets `bereich` when one is given.
    void zeichnen(QPainter& painter, QSize groesse, TextProtokoll* protokoll = nullptr,
                  QRect bereich = {}) const;

    // The orders for the text pictures the page lacks in the cache, for the
    // surface of the cache's `zielMerken` when it has `groesse`; none in
    // `bekannt`, and each one ordered is added to it.
    std::vector<TextBildAuftrag> auftraege(QSize groesse, QSet<TextSchluessel>& bekannt) const;

    // The band of the competitor on course, and the box of a running time in it.
    static QRect laufendesBand(QSize groesse);
    QRect laufendeZeitBox(QSize groesse, const QString& zeit) const;

private:
    const AnzeigeZustand& m_zustand;
    QFont m_schrift;
    AnzeigeCache* m_cache;
};
