#include "textbild.h"

#include <QPaintEngine>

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

// The margin round the cell on the picture of the letters alone, for letters
// that reach out of the cell.
int TintenRand(QSize zelle) {
    return std::max(2, zelle.height() / 8);
}

// The letters alone on `tinte`, transparent round them; the cell starts at
// (rand, rand) in points of the surface.
void TinteMalen(QImage& tinte, const TextZelle& z, const Flaeche& flaeche) {
    const int rand = TintenRand(z.zelle);
    tinte.setDevicePixelRatio(flaeche.pixelVerhaeltnis);
    tinte.fill(Qt::transparent);
    QPainter p(&tinte);
    p.setRenderHints(flaeche.hinweise);
    p.setFont(z.schrift);
    p.setPen(z.textFarbe);
    p.drawText(QPointF(rand, rand + z.oberlaenge), z.text);
}

QSize TintenGroesse(const TextZelle& z, int s) {
    const int rand = TintenRand(z.zelle);
    return QSize((z.zelle.width() + 2 * rand) * s, (z.zelle.height() + 2 * rand) * s);
}

// The smallest rectangle round the pixels with ink outside `innen`, on the
// grid of whole points of the surface (`s` pixels each), so that it is copied
// 1:1.
QRect TintenRechteck(const QImage& bild, const QRect& innen, int s) {
    int links = bild.width(), oben = bild.height(), rechts = -1, unten = -1;
    const auto pruefen = [&](const QRgb* zeile, int y, int von, int bis) {
        for (int x = von; x < bis; ++x)
            if (qAlpha(zeile[x]) != 0) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
    };
    for (int y = 0; y < bild.height(); ++y) {
        const QRgb* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        if (y < innen.top() || y > innen.bottom()) {
            pruefen(zeile, y, 0, bild.width());
        } else {
            pruefen(zeile, y, 0, innen.left());
            pruefen(zeile, y, innen.right() + 1, bild.width());
        }
    }
    if (rechts < 0)
        return {};
    links = links / s * s;
    oben = oben / s * s;
    rechts = (rechts / s + 1) * s;
    unten = (unten / s + 1) * s;
    return QRect(links, oben, rechts - links, unten - oben);
}

} // namespace

std::unique_ptr<TextBild> TextBildMalen(const TextZelle& z, const Flaeche& flaeche) {
    const int s = flaeche.pixelVerhaeltnis;
    const int rand = TintenRand(z.zelle);
    QImage tinte(TintenGroesse(z, s), QImage::Format_ARGB32_Premultiplied);
    if (tinte.isNull())
        return nullptr;
    TinteMalen(tinte, z, flaeche);
    // The cell: the fill colour with the letters over it, in the surface's format.
    auto neu = std::make_unique<TextBild>();
    neu->bild = QImage(z.zelle * s, flaeche.format);
    if (neu->bild.isNull())
        return nullptr;
    neu->bild.setDevicePixelRatio(s);
    {
        QPainter p(&neu->bild);
        p.fillRect(QRect(QPoint(0, 0), z.zelle), z.fuellung);
        p.drawImage(QPoint(-rand, -rand), tinte);
    }
    // What reaches out of the cell, without the cell.
    const QRect innen(rand * s, rand * s, z.zelle.width() * s, z.zelle.height() * s);
    const QRect aussen = TintenRechteck(tinte, innen, s);
    if (!aussen.isEmpty()) {
        neu->ueberhang = tinte.copy(aussen);
        neu->ueberhang.setDevicePixelRatio(s);
        {
            QPainter p(&neu->ueberhang);
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.fillRect(QRect((innen.topLeft() - aussen.topLeft()) / s, z.zelle), Qt::transparent);
        }
        neu->ueberhangVersatz = aussen.topLeft() / s - QPoint(rand, rand);
    }
    return neu;
}

QImage TintenPuffer::leeresBild(QSize pixel) {
    const auto bytes = static_cast<std::size_t>(pixel.width()) * static_cast<std::size_t>(pixel.height()) * 4;
    if (m_speicher.size() < bytes)
        m_speicher.resize(bytes);
    return QImage(m_speicher.data(), pixel.width(), pixel.height(), pixel.width() * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

void TextWieBildMalen(QPainter& painter, QPoint zelleOben, const TextZelle& z, const Flaeche& flaeche,
                      TintenPuffer& puffer) {
    // The picture is the fill colour with the letters laid over it, copied
    // onto the cell, and the letters' ink outside the cell laid over the
    // surface: the same as filling the cell and laying the letters over
    // cell and surface at once.
    QImage tinte = puffer.leeresBild(TintenGroesse(z, flaeche.pixelVerhaeltnis));
    TinteMalen(tinte, z, flaeche);
    painter.fillRect(QRect(zelleOben, z.zelle), z.fuellung);
    const int rand = TintenRand(z.zelle);
    painter.drawImage(zelleOben - QPoint(rand, rand), tinte);
}
