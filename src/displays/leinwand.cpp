/*
 * Implements the board's drawing surface. Rectangles, lines and texts either go to a painter or,
 * without one, are gathered as coverage, as a paint-order list of rectangle and text steps, and as
 * orders for missing text pictures. A gathering pass fills the step list, and
 * SpaeterVonTextenBedeckt turns it into one region per rectangle. A later painting pass over the
 * same page code leaves those regions unfilled, matching them by the running rectangle number.
 * Texts come from cached pictures, from the workshop, from pictures made and kept, or from a
 * picture painted once. Widths, fitted heights and cut texts are memoised in the shared cache
 * data.
 */
#include "leinwand.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cstdlib>

void Leinwand::rechteck(int links, int oben, int rechts, int unten) {
    // Empty or inverted rectangles return before the counter advances, so they take no number and
    // no step; rechteck(5,5,5,9) leaves no trace.
    if (rechts <= links || unten <= oben)
        return;
    const QRect ganz(links, oben, rechts - links, unten - oben);
    // The number is taken before the painter and visibility checks, so in a painting pass it
    // equals the rectangle's index in the list built from the gathering pass.
    const std::size_t nr = m_rechteckNr++;
    if (!m_painter) {
        if (m_bedeckt)
            *m_bedeckt += ganz;
        if (m_ablauf)
            m_ablauf->push_back({ganz, false});
        return;
    }
    if (!sichtbar(ganz))
        return;
    // With no list, an index beyond it, or an empty region there, the whole rectangle is filled.
    const QRegion* auslassen =
        m_spaeterBedeckt && nr < m_spaeterBedeckt->size() && !(*m_spaeterBedeckt)[nr].isEmpty()
            ? &(*m_spaeterBedeckt)[nr]
            : nullptr;
    const int breite = rechts - links;
    const int hoehe = unten - oben;
    // Every colour of the board is opaque: the outline and the inside are
    // filled side by side rather than one over the other, which at 4K saves
    // a fill of the whole page.
    if (stift == fuellung || breite <= 2 || hoehe <= 2) {
        // A side of 2 pixels or less leaves no inside, so the whole rectangle takes the pen
        // colour; with equal colours, one fill does the work of five.
        fuellen(ganz, breite <= 2 || hoehe <= 2 ? stift : fuellung, auslassen);
        return;
    }
    // The top and bottom rows span the full width and the side columns only the rows between them,
    // so no pixel is filled twice; a 10x6 rectangle at 0,0 gives rows 0 and 5, columns 0 and 9
    // over rows 1 to 4, and an 8x4 inside at 1,1.
    fuellen(QRect(links, oben, breite, 1), stift, auslassen);
    fuellen(QRect(links, unten - 1, breite, 1), stift, auslassen);
    fuellen(QRect(links, oben + 1, 1, hoehe - 2), stift, auslassen);
    fuellen(QRect(rechts - 1, oben + 1, 1, hoehe - 2), stift, auslassen);
    fuellen(QRect(links + 1, oben + 1, breite - 2, hoehe - 2), fuellung, auslassen);
}

void Leinwand::fuellen(const QRect& teil, const QColor& farbe, const QRegion* auslassen) {
    if (!auslassen || !auslassen->intersects(teil)) {
        m_painter->fillRect(teil, farbe);
        return;
    }
    // The part minus the region is split into QRegion's rectangles, each filled on its own.
    for (const QRect& rest : QRegion(teil) - *auslassen)
        m_painter->fillRect(rest, farbe);
}

std::vector<QRegion> Leinwand::SpaeterVonTextenBedeckt(const std::vector<Schritt>& ablauf) {
    // One empty region per rectangle step, so the result has exactly one entry per rectangle, in
    // order.
    std::vector<QRegion> bedeckt;
    for (const Schritt& schritt : ablauf)
        if (!schritt.text)
            bedeckt.emplace_back();
    QRegion texte;
    std::size_t nr = bedeckt.size();
    // Walking backwards, texte holds the union of the text cells painted after the current step;
    // for steps R0, T1, R2, T3 this gives R2∩T3 and R0∩(T1∪T3).
    for (auto schritt = ablauf.rbegin(); schritt != ablauf.rend(); ++schritt) {
        if (schritt->text)
            texte += schritt->flaeche;
        else
            bedeckt[--nr] = texte.intersected(schritt->flaeche);
    }
    // A fill broken into pieces round a few small texts costs more than it
    // saves: only where texts cover a good part of a rectangle is it left out.
    auto schritt = ablauf.begin();
    // Each region is paired with its rectangle by skipping text steps in forward order.
    for (QRegion& teil : bedeckt) {
        while (schritt->text)
            ++schritt;
        const QRect ganz = (schritt++)->flaeche;
        qint64 flaeche = 0;
        for (const QRect& r : teil)
            flaeche += qint64(r.width()) * r.height();
        // The region is kept only if it covers at least a quarter: for a 100x40 rectangle, 900
        // covered pixels are dropped (3600 < 4000) but 1000 are kept.
        if (flaeche * 4 < qint64(ganz.width()) * ganz.height())
            teil = QRegion();
    }
    return bedeckt;
}

void Leinwand::linie(int von, int bis, int y) {
    if (!m_painter)
        return;
    // For breite 3 the rows are y-1 to y+1; for breite 2 they are y-1 and y. Without a painter
    // nothing is gathered.
    const int breite = std::max(1, stiftBreite);
    m_painter->fillRect(QRect(von, y - breite / 2, bis - von, breite), stift);
}

void Leinwand::einpassen(const QString& text, int breite) {
    breite = std::max(1, breite);
    // The key holds the starting height, so a cached answer replaces it exactly as the loop would.
    const TextSchluessel schluessel{text, schriftHoehe, fett ? 1 : 0, breite};
    const auto bekannt = m_daten.eingepasst.constFind(schluessel);
    if (bekannt != m_daten.eingepasst.constEnd()) {
        schriftHoehe = *bekannt;
        return;
    }
    while (schriftHoehe > 1) {
        const int ist = textBreite(text);
        if (ist <= breite)
            break;
        // The height shrinks in proportion to the overshoot, by at least one and never below 1:
        // height 20, text 300 wide, breite 200 gives 13, which is then measured again. The 64-bit
        // product avoids overflow.
        schriftHoehe =
            std::max(1, std::min(schriftHoehe - 1,
                                 static_cast<int>(static_cast<long long>(schriftHoehe) * breite / ist)));
    }
    AnzeigeCache::Daten::begrenzen(m_daten.eingepasst);
    m_daten.eingepasst.insert(schluessel, schriftHoehe);
}

QString Leinwand::gekuerzt(const QString& text, int breite) {
    // A text that fits is returned unchanged and is not cached.
    if (textBreite(text) <= breite)
        return text;
    const TextSchluessel schluessel{text, std::max(1, std::abs(schriftHoehe)), fett ? 1 : 0, breite};
    const auto bekannt = m_daten.gekuerzt.constFind(schluessel);
    if (bekannt != m_daten.gekuerzt.constEnd())
        return *bekannt;
    const QFontMetricsF metrik(schrift().schrift);
    QString kurz = metrik.elidedText(text, Qt::ElideRight, std::max(0, breite));
    // Rounding of the advance may leave the text a pixel too wide.
    while (!kurz.isEmpty() && textBreite(kurz) > breite)
        kurz = metrik.elidedText(text, Qt::ElideRight, metrik.horizontalAdvance(kurz) - 1);
    AnzeigeCache::Daten::begrenzen(m_daten.gekuerzt);
    m_daten.gekuerzt.insert(schluessel, kurz);
    return kurz;
}

void Leinwand::textAus(int x, int y, const QString& text) {
    const SchriftEintrag& f = schrift();
    const QRect rechteck(x, y, textBreite(text), qRound(f.hoehe));
    // The protocol hears of every text, in every pass, before any visibility check.
    if (m_protokoll)
        m_protokoll->push_back({text, rechteck, textFarbe, fuellung, std::abs(schriftHoehe), fett, kasten});
    if (!m_painter) {
        if (m_ablauf && !rechteck.isEmpty())
            m_ablauf->push_back({rechteck, true});
        if (m_bedeckt)
            *m_bedeckt += rechteck;
        if (m_auftraege && bildLohnt(rechteck.size())) {
            const TextSchluessel schluessel = bildSchluessel(text);
            // An order is written once per key across the pages: keys already cached or in the
            // shared set are skipped, then added to it.
            if (m_daten.bilder.contains(schluessel) || m_bekannt->contains(schluessel))
                return;
            m_bekannt->insert(schluessel);
            m_auftraege->push_back({schluessel, m_daten.basisBeschreibung, f.schrift.pixelSize(), fett,
                                    f.oberlaenge, textFarbe, fuellung, rechteck.size(), *m_daten.flaeche});
        }
        return;
    }
    if (!sichtbar(rechteck))
        return;
    const TextZelle z = zelle(text, f, rechteck.size());
    if (!bildLohnt(rechteck.size())) {
        // A huge text is never kept: painted straight, wherever it shows.
        TextMalen(*m_painter, rechteck.topLeft(), z);
        return;
    }
    const TextSchluessel schluessel = bildSchluessel(text);
    const Flaeche& flaeche = *m_daten.flaeche;
    const TextBild* bild = m_daten.bilder.object(schluessel);
    // A cached picture serves only when its pixel size is the cell times the pixel ratio.
    if (bild && bild->bild.size() == rechteck.size() * flaeche.pixelVerhaeltnis) {
        TextBildKopieren(*m_painter, rechteck.topLeft(), *bild, z);
        return;
    }
    // Met without a picture made ahead: the workshop may have it under way
    // for this very paint.
    if (m_daten.bilderAnderswo)
        ++m_daten.ohneBild;
    if (std::unique_ptr<TextBild> fertig = vonDerWerkstatt(schluessel, rechteck.size())) {
        if (const TextBild* neu = m_daten.bildAufnehmen(schluessel, std::move(fertig))) {
            TextBildKopieren(*m_painter, rechteck.topLeft(), *neu, z);
            return;
        }
    }
    // A text without its picture is painted through a picture all the same:
    // the glyphs' outlines then lie at the same fractions of a pixel as on the
    // picture kept or made elsewhere, and the text looks the same whichever
    // way it came.
    if (!m_behalten || m_daten.bilderAnderswo || bildZuGross(rechteck.size() * flaeche.pixelVerhaeltnis)) {
        // This counts only when a picture should be kept but is too big for the cache.
        if (m_behalten && !m_daten.bilderAnderswo)
            ++m_daten.neueBilder;
        TextEinmalMalen(*m_painter, rechteck.topLeft(), z, flaeche, m_daten.einmal);
        return;
    }
    // If the cache does not take the picture, it is painted once instead.
    if (const TextBild* neu = m_daten.bildAufnehmen(schluessel, TextBildMalen(z, flaeche)))
        TextBildKopieren(*m_painter, rechteck.topLeft(), *neu, z);
    else
        TextEinmalMalen(*m_painter, rechteck.topLeft(), z, flaeche, m_daten.einmal);
}

bool Leinwand::bildZuGross(QSize pixel) const {
    const qint64 bytes = qint64(pixel.width()) * pixel.height() * 4;
    // At 4 bytes per pixel, in whole kilobytes but at least 1; 100x50 pixels make 20000 bytes,
    // which is 19.
    return std::max<qint64>(1, bytes / 1024) > m_daten.bilder.maxCost();
}

bool Leinwand::bildLohnt(QSize zelle) const {
    return m_bilder && !zelle.isEmpty() && BildWirdBehalten(zelle * m_daten.flaeche->pixelVerhaeltnis);
}

std::unique_ptr<TextBild> Leinwand::vonDerWerkstatt(const TextSchluessel& schluessel, QSize zelle) {
    // Workshop pictures are used only while keeping, and only when the cache's target is the
    // surface being painted; a taken picture of the wrong size is freed here.
    if (!m_daten.werkstatt || !m_behalten || m_daten.ziel != m_daten.flaeche)
        return nullptr;
    std::unique_ptr<TextBild> fertig = m_daten.werkstatt->nehmen(schluessel);
    if (!fertig || fertig->bild.size() != zelle * m_daten.flaeche->pixelVerhaeltnis)
        return nullptr;
    return fertig;
}

qreal Leinwand::vorschub(const QString& text) {
    // The unrounded advance is cached; textBreite rounds it.
    const TextSchluessel schluessel{text, std::max(1, std::abs(schriftHoehe)), fett ? 1 : 0};
    const auto bekannt = m_daten.breiten.constFind(schluessel);
    if (bekannt != m_daten.breiten.constEnd())
        return *bekannt;
    const qreal breite = QFontMetricsF(schrift().schrift).horizontalAdvance(text);
    AnzeigeCache::Daten::begrenzen(m_daten.breiten);
    m_daten.breiten.insert(schluessel, breite);
    return breite;
}

TextSchluessel Leinwand::bildSchluessel(const QString& text) const {
    const Flaeche& flaeche = *m_daten.flaeche;
    // Width 0, both colours, pixel ratio, format and hints belong to the key, so a picture is
    // reused only for the same look on the same kind of surface.
    return TextSchluessel{text,
                          std::max(1, std::abs(schriftHoehe)),
                          fett ? 1 : 0,
                          0,
                          textFarbe.rgba(),
                          fuellung.rgba(),
                          flaeche.pixelVerhaeltnis,
                          static_cast<int>(flaeche.format),
                          static_cast<int>(flaeche.hinweise.toInt())};
}

TextZelle Leinwand::zelle(const QString& text, const SchriftEintrag& f, QSize groesse) const {
    return TextZelle{text, f.schrift, f.oberlaenge, textFarbe, fuellung, groesse};
}
