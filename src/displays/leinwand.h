#pragma once

// The drawing surface of the display board, with the habits of the board: a
// rectangle is outlined in the pen colour and filled with the fill colour,
// right and bottom edges exclusive; text is drawn opaque on the fill colour at
// its top-left point; fonts are asked for by cell height.
//
// The same page code runs over it in three ways: painting onto a painter;
// without a painter, gathering what the page's rectangles cover; and without a
// painter, gathering the orders for the text pictures the page still lacks.

#include "displays/anzeigecache.h"
#include "displays/anzeigefarben.h"
#include "displays/textbildwerkstatt.h"
#include "displays/textprotokoll.h"

#include <QColor>
#include <QRect>
#include <QRegion>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

class Leinwand {
public:
    // Only what meets `bereich` is painted (all when it is empty); the
    // protocol still hears of every text. `bilder`: texts are copied from the
    // pictures in `daten`; missing ones are made and kept, or, while another
    // thread makes them, taken from it or painted through a picture used once.
    Leinwand(QPainter* painter, TextProtokoll* protokoll, QRect bereich, AnzeigeCache::Daten& daten,
             bool bilder)
        : m_painter(painter), m_protokoll(protokoll), m_bereich(bereich), m_daten(daten), m_bilder(bilder) {}

    QColor stift = AnzeigeFarbe::Schwarz;
    QColor fuellung = AnzeigeFarbe::Weiss;
    QColor textFarbe = AnzeigeFarbe::Schwarz;
    int schriftHoehe = 12;
    bool fett = false;
    int stiftBreite = 1;
    // The box the next texts belong in, for the protocol.
    QRect kasten;

    // No picture is kept: missing ones are painted through a picture used once.
    void nichtBehalten() { m_behalten = false; }
    // Without a painter: gathers what the page's rectangles cover, opaque as
    // all colours of the board are.
    void bedeckungSammeln(QRegion* bedeckt) { m_bedeckt = bedeckt; }
    // Without a painter: gathers the page's rectangles and text cells in the
    // order they are painted.
    struct Schritt {
        QRect flaeche;
        bool text = false;
    };
    void ablaufSammeln(std::vector<Schritt>* ablauf) { m_ablauf = ablauf; }
    // For the rectangles of the page in their order, what the text cells
    // painted after them cover of them: every text paints its whole cell, so
    // nothing is filled there first.
    static std::vector<QRegion> SpaeterVonTextenBedeckt(const std::vector<Schritt>& ablauf);
    void spaeterBedecktAuslassen(const std::vector<QRegion>* bedeckt) { m_spaeterBedeckt = bedeckt; }
    // Without a painter: gathers an order for every text picture of the page
    // that is neither in the cache nor in `bekannt`, for the cache's surface.
    void auftraegeSammeln(std::vector<TextBildAuftrag>* auftraege, QSet<TextSchluessel>* bekannt) {
        m_auftraege = auftraege;
        m_bekannt = bekannt;
    }

    void stiftUndFuellung(const QColor& farbe) { stift = fuellung = farbe; }
    void rechteck(int links, int oben, int rechts, int unten);
    // A horizontal line of the pen width, centred on y.
    void linie(int von, int bis, int y);

    int textBreite(const QString& text) { return qRound(vorschub(text)); }
    int textHoehe() { return qRound(schrift().hoehe); }
    // A text wider than `breite` gets a smaller font until it fits.
    void einpassen(const QString& text, int breite);
    // The text cut with "…" so that it is at most `breite` wide.
    QString gekuerzt(const QString& text, int breite);
    void textAus(int x, int y, const QString& text);

private:
    // Fills a part of a rectangle, leaving out what texts will cover.
    void fuellen(const QRect& teil, const QColor& farbe, const QRegion* auslassen);
    bool sichtbar(const QRect& rechteck) const {
        return m_bereich.isEmpty() || m_bereich.intersects(rechteck);
    }
    // Pictures are kept for texts up to a quarter of a 4K screen: the huge time
    // and number of the result display change with every finisher.
    bool bildLohnt(QSize zelle) const;
    // The picture the workshop finished for this paint, if any.
    std::unique_ptr<TextBild> vonDerWerkstatt(const TextSchluessel& schluessel, QSize zelle);
    // A picture of so many pixels would not fit the cache at all.
    bool bildZuGross(QSize pixel) const;
    // The face of the window at the current cell height and weight.
    const SchriftEintrag& schrift() { return m_daten.schrift(std::max(1, std::abs(schriftHoehe)), fett); }
    qreal vorschub(const QString& text);
    TextSchluessel bildSchluessel(const QString& text) const;
    TextZelle zelle(const QString& text, const SchriftEintrag& f, QSize groesse) const;

    QPainter* m_painter;
    TextProtokoll* m_protokoll;
    QRect m_bereich;
    AnzeigeCache::Daten& m_daten;
    bool m_bilder;
    bool m_behalten = true;
    QRegion* m_bedeckt = nullptr;
    std::vector<Schritt>* m_ablauf = nullptr;
    const std::vector<QRegion>* m_spaeterBedeckt = nullptr;
    std::size_t m_rechteckNr = 0;
    std::vector<TextBildAuftrag>* m_auftraege = nullptr;
    QSet<TextSchluessel>* m_bekannt = nullptr;
};
