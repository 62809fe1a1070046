#include "anzeigemaler.h"

#include "displays/leinwand.h"
#include "displays/tafelschrift.h"
#include "displays/tafelseite.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>

#include <optional>

AnzeigeMaler::AnzeigeMaler(const AnzeigeZustand& zustand, const QFont& schrift, AnzeigeCache* cache)
    : m_zustand(zustand), m_schrift(schrift), m_cache(cache) {}

void AnzeigeMaler::zeichnen(QPainter& painter, QSize groesse, TextProtokoll* protokoll, QRect bereich) const {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QRect alles(QPoint(0, 0), groesse);
    if (!bereich.isEmpty())
        painter.setClipRect(bereich & alles, Qt::IntersectClip);
    // Without a cache the fonts and widths are kept for this paint only, and
    // no text picture is kept: a page looks the same with a cache and without
    // one.
    std::optional<AnzeigeCache::Daten> nurDiesesMal;
    AnzeigeCache::Daten& daten = m_cache ? m_cache->daten() : nurDiesesMal.emplace(0);
    daten.schriftPruefen(m_schrift);
    // The page starts white. Only what its own rectangles and texts leave free is
    // filled first: at 4K a needless fill of the whole surface costs more than
    // all the texts of a page copied from pictures.
    const bool bilder = daten.flaecheAnnehmen(painter, groesse);
    // A whole page on the board's own surface that shows texts never painted
    // before (a new finisher's number, time behind and place): the workshop
    // paints some of them on another core while this thread paints the rest.
    // A text too large to be kept (the result's huge time or number) stands
    // at the page's top: this thread meets it first and paints it itself.
    const bool eilig = bilder && m_cache && daten.werkstatt && daten.ziel == daten.flaeche &&
                       (bereich.isEmpty() || bereich.contains(alles));
    QRegion bedeckt;
    std::vector<Leinwand::Schritt> ablauf;
    std::vector<TextBildAuftrag> auftraege;
    {
        Leinwand probe(nullptr, nullptr, {}, daten, eilig);
        probe.bedeckungSammeln(&bedeckt);
        probe.ablaufSammeln(&ablauf);
        QSet<TextSchluessel> keine;
        if (eilig)
            probe.auftraegeSammeln(&auftraege, &keine);
        Seite(m_zustand, probe, groesse).SeiteZeichnen();
    }
    if (eilig)
        daten.werkstatt->eiligVorne(std::move(auftraege));
    for (const QRect& frei : QRegion(bereich.isEmpty() ? alles : bereich & alles) - bedeckt)
        painter.fillRect(frei, AnzeigeFarbe::Weiss);
    const std::vector<QRegion> spaeterBedeckt = Leinwand::SpaeterVonTextenBedeckt(ablauf);
    Leinwand leinwand(&painter, protokoll, bereich, daten, bilder);
    leinwand.spaeterBedecktAuslassen(&spaeterBedeckt);
    if (!m_cache)
        leinwand.nichtBehalten();
    Seite(m_zustand, leinwand, groesse).SeiteZeichnen();
    painter.restore();
}

std::vector<TextBildAuftrag> AnzeigeMaler::auftraege(QSize groesse, QSet<TextSchluessel>& bekannt) const {
    std::vector<TextBildAuftrag> liste;
    if (!m_cache)
        return liste;
    AnzeigeCache::Daten& daten = m_cache->daten();
    daten.schriftPruefen(m_schrift);
    // Pictures are made for the board's own surface, when it has this size.
    if (!daten.ziel || daten.ziel->groesse != groesse)
        return liste;
    daten.flaeche = daten.ziel;
    Leinwand leinwand(nullptr, nullptr, {}, daten, true);
    leinwand.auftraegeSammeln(&liste, &bekannt);
    Seite(m_zustand, leinwand, groesse).SeiteZeichnen();
    return liste;
}

QRect AnzeigeMaler::laufendesBand(QSize groesse) {
    const int C = Anteil(groesse.height(), 100);
    const int A = Anteil(groesse.height(), 150) + 1;
    return QRect(0, C, groesse.width(), A);
}

QRect AnzeigeMaler::laufendeZeitBox(QSize groesse, const QString& zeit) const {
    const QRect band = laufendesBand(groesse);
    const QFont f = SchriftMitZellenhoehe(m_schrift, band.height(), false);
    const int breite = qRound(QFontMetricsF(f).horizontalAdvance(zeit));
    return QRect(QPoint(groesse.width() - breite - 10, band.top()),
                 QPoint(groesse.width() - 1, band.bottom()));
}
