#include "textbild.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QRegion>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

std::optional<Flaeche> FlaecheVon(const QPainter& painter, QSize groesse) {
    QPaintEngine* maschine = painter.paintEngine();
    if (!maschine || maschine->type() != QPaintEngine::Raster || !maschine->paintDevice() ||
        maschine->paintDevice()->devType() != QInternal::Image)
        return std::nullopt;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return std::nullopt;
    const QTransform t = painter.deviceTransform();
    const double s = t.m11();
    if (t.type() > QTransform::TxScale || s != t.m22() || s < 1 || s > 8 || s != std::floor(s) ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return std::nullopt;
    const auto* bild = static_cast<const QImage*>(maschine->paintDevice());
    return Flaeche{static_cast<int>(s), bild->format(), painter.renderHints(), groesse};
}

namespace {

// The margin round the cell on the picture, for letters that reach out of it.
int Rand(QSize zelle) {
    return std::max(2, zelle.height() / 8);
}

// Letters up to this size in pixels are copied from the toolkit's glyph cache
// when painted; larger ones have their outlines filled anew each time.
constexpr int GroessteGespeicherteLetter = 64;

// Large letters one by one, at the places the line gives them: the toolkit
// fills the outline of a single letter in far less than its share of a whole
// line's (its rasterizer starts over with more memory each time a path
// outgrows it), and letters that stand apart get the same pixels either way.
// False for a text that is no single line.
bool EinzelnMalen(QPainter& painter, QPointF grundlinie, const TextZelle& z) {
    QTextLayout zeile(z.text, z.schrift, painter.device());
    zeile.beginLayout();
    const QTextLine linie = zeile.createLine();
    zeile.endLayout();
    if (!linie.isValid() || linie.textLength() != z.text.size())
        return false;
    const QPointF oben = grundlinie - QPointF(0, linie.ascent());
    for (const QGlyphRun& lauf : zeile.glyphRuns()) {
        const QList<quint32> glyphen = lauf.glyphIndexes();
        const QList<QPointF> orte = lauf.positions();
        QGlyphRun einzeln;
        einzeln.setRawFont(lauf.rawFont());
        for (qsizetype i = 0; i < glyphen.size() && i < orte.size(); ++i) {
            einzeln.setGlyphIndexes({glyphen[i]});
            einzeln.setPositions({orte[i]});
            painter.drawGlyphRun(oben, einzeln);
        }
    }
    return true;
}

void LetternMalen(QPainter& painter, QPoint zelleOben, const TextZelle& z) {
    painter.setFont(z.schrift);
    painter.setPen(z.textFarbe);
    const QPointF grundlinie(zelleOben.x(), zelleOben.y() + z.oberlaenge);
    const qreal pixel = z.schrift.pixelSize() * std::sqrt(std::abs(painter.deviceTransform().determinant()));
    if (pixel >= GroessteGespeicherteLetter && EinzelnMalen(painter, grundlinie, z))
        return;
    painter.drawText(grundlinie, z.text);
}

// The smallest rectangle round the pixels of `bild` outside `innen` that are
// not `fuellung`, one pixel wider all round (a faint edge may round to the fill
// colour here and show over another one), on the grid of whole points of the
// surface (`s` pixels each).
QRect TintenRechteck(const QImage& bild, const QRect& innen, const QColor& fuellung, int s) {
    QImage probe(1, 1, bild.format());
    probe.fill(fuellung);
    const bool zweiUndDreissig = bild.depth() == 32;
    const quint32 leer = zweiUndDreissig ? *reinterpret_cast<const quint32*>(probe.constScanLine(0)) : 0;
    const QRgb leerFarbe = probe.pixel(0, 0);
    int links = bild.width(), oben = bild.height(), rechts = -1, unten = -1;
    const auto pruefen = [&](int y, int von, int bis) {
        const auto* zeile = reinterpret_cast<const quint32*>(bild.constScanLine(y));
        for (int x = von; x < bis; ++x)
            if (zweiUndDreissig ? zeile[x] != leer : bild.pixel(x, y) != leerFarbe) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
    };
    for (int y = 0; y < bild.height(); ++y) {
        if (y < innen.top() || y > innen.bottom()) {
            pruefen(y, 0, bild.width());
        } else {
            pruefen(y, 0, innen.left());
            pruefen(y, innen.right() + 1, bild.width());
        }
    }
    if (rechts < 0)
        return {};
    links = (links - 1) / s * s;
    oben = (oben - 1) / s * s;
    rechts = ((rechts + 1) / s + 1) * s;
    unten = ((unten + 1) / s + 1) * s;
    return QRect(links, oben, rechts - links, unten - oben) & bild.rect();
}

// The cell with the margin round it on `gross`, all in the fill colour, the
// letters painted over it as onto the surface; the picture of the cell alone
// lies on it, and what the letters leave outside it.
std::unique_ptr<TextBild> BildAuf(QImage gross, const TextZelle& z, const Flaeche& flaeche, bool eigen) {
    const int s = flaeche.pixelVerhaeltnis;
    const int rand = Rand(z.zelle);
    if (gross.isNull())
        return nullptr;
    gross.setDevicePixelRatio(s);
    {
        QPainter p(&gross);
        p.setRenderHints(flaeche.hinweise);
        p.fillRect(QRect(QPoint(0, 0), gross.size() / s), z.fuellung);
        LetternMalen(p, QPoint(rand, rand), z);
    }
    const QRect innen(rand * s, rand * s, z.zelle.width() * s, z.zelle.height() * s);
    auto neu = std::make_unique<TextBild>();
    // A picture kept holds its own pixels; one used at once is a view of the
    // cell on the larger picture.
    neu->bild = eigen ? gross.copy(innen)
                      : QImage(gross.constScanLine(innen.top()) + innen.left() * (gross.depth() / 8),
                               innen.width(), innen.height(), gross.bytesPerLine(), gross.format());
    if (neu->bild.isNull())
        return nullptr;
    neu->bild.setDevicePixelRatio(s);
    const QRect aussen = TintenRechteck(gross, innen, z.fuellung, s);
    if (!aussen.isEmpty()) {
        neu->ueberhang = QRect(aussen.topLeft() / s - QPoint(rand, rand), aussen.size() / s);
        // Large letters are filled as outlines on every paint: rather than
        // painting the text again there, their ink outside the cell is kept
        // on a transparent picture. Their edges blend evenly, so laid over
        // the surface it gives what painting them there gives.
        if (z.schrift.pixelSize() * s > GroessteGespeicherteLetter) {
            // Painted where the letters lie on the larger picture, so that
            // their outlines fall on the same fractions of a pixel.
            QImage tinte(gross.size(), QImage::Format_ARGB32_Premultiplied);
            if (!tinte.isNull()) {
                tinte.setDevicePixelRatio(s);
                tinte.fill(Qt::transparent);
                {
                    QPainter p(&tinte);
                    p.setRenderHints(flaeche.hinweise);
                    LetternMalen(p, QPoint(rand, rand), z);
                }
                neu->ueberhangTinte = tinte.copy(aussen);
                neu->ueberhangTinte.setDevicePixelRatio(s);
                QPainter p(&neu->ueberhangTinte);
                p.setCompositionMode(QPainter::CompositionMode_Clear);
                p.fillRect(QRect(-neu->ueberhang.topLeft(), z.zelle), Qt::transparent);
            }
        }
    }
    return neu;
}

QSize GrossePixel(const TextZelle& z, const Flaeche& flaeche) {
    const int rand = Rand(z.zelle);
    return (z.zelle + QSize(2 * rand, 2 * rand)) * flaeche.pixelVerhaeltnis;
}

} // namespace

QImage BildPuffer::bild(QSize pixel, QImage::Format format) {
    const int tiefe = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype zeile = (static_cast<qsizetype>(pixel.width()) * tiefe + 31) / 32 * 4;
    const auto bytes = static_cast<std::size_t>(zeile) * static_cast<std::size_t>(pixel.height());
    if (m_speicher.size() < bytes)
        m_speicher.resize(bytes);
    return QImage(m_speicher.data(), pixel.width(), pixel.height(), zeile, format);
}

std::unique_ptr<TextBild> TextBildMalen(const TextZelle& z, const Flaeche& flaeche) {
    return BildAuf(QImage(GrossePixel(z, flaeche), flaeche.format), z, flaeche, true);
}

void TextEinmalMalen(QPainter& painter, QPoint zelleOben, const TextZelle& z, const Flaeche& flaeche,
                     BildPuffer& puffer) {
    const std::unique_ptr<TextBild> bild =
        flaeche.format == QImage::Format_Invalid
            ? nullptr
            : BildAuf(puffer.bild(GrossePixel(z, flaeche), flaeche.format), z, flaeche, false);
    if (bild)
        TextBildKopieren(painter, zelleOben, *bild, z);
    else
        TextMalen(painter, zelleOben, z);
}

void TextMalen(QPainter& painter, QPoint zelleOben, const TextZelle& z) {
    painter.fillRect(QRect(zelleOben, z.zelle), z.fuellung);
    LetternMalen(painter, zelleOben, z);
}

void TextBildKopieren(QPainter& painter, QPoint zelleOben, const TextBild& bild, const TextZelle& z) {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(zelleOben, bild.bild);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (bild.ueberhang.isEmpty())
        return;
    if (!bild.ueberhangTinte.isNull()) {
        painter.drawImage(zelleOben + bild.ueberhang.topLeft(), bild.ueberhangTinte);
        return;
    }
    painter.save();
    painter.setClipRegion(QRegion(bild.ueberhang.translated(zelleOben)) - QRect(zelleOben, z.zelle),
                          Qt::IntersectClip);
    LetternMalen(painter, zelleOben, z);
    painter.restore();
}
