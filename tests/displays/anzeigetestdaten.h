#pragma once

// Races for the display board tests.

#include "displays/anzeigemaler.h"
#include "model/datensaetze.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <string>

// A competitor of `klasse` who finished run 1 as the `index`-th with `zeit1` ms.
inline TStarter Laeufer(std::int32_t nummer, const std::string& klasse, std::int32_t index,
                        std::int32_t zeit1) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>("Name " + std::to_string(nummer));
    s.Verein = KurzText<>("Verein " + std::to_string(nummer));
    s.Wettkampfklasse = KurzText<>(klasse);
    s.StartIndexErsterLauf = index;
    s.ZeitErsterLauf = zeit1;
    return s;
}

// `anzahl` finishers of one class in run 1, numbers from `ersteNummer`, the
// first one fastest (60 s, then 1 s slower each).
inline void KlasseAnhaengen(TStartListe& liste, const std::string& klasse, int anzahl,
                            std::int32_t ersteNummer) {
    std::int32_t index = 0;
    for (const TStarter& s : liste)
        index = std::max(index, s.StartIndexErsterLauf);
    for (int i = 0; i < anzahl; ++i)
        liste.push_back(Laeufer(ersteNummer + i, klasse, index + i + 1, 60000 + 1000 * i));
}

inline TWettkampf Wettkampf(const char* name = "Clubrennen") {
    TWettkampf w;
    w.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>(name);
    return w;
}

// The picture of a state at a size, with the texts drawn.
struct Bild {
    QImage bild;
    TextProtokoll texte;

    QColor farbe(int x, int y) const { return bild.pixelColor(x, y); }
    const GezeichneterText* text(const QString& t) const {
        auto it =
            std::find_if(texte.begin(), texte.end(), [&t](const GezeichneterText& g) { return g.text == t; });
        return it == texte.end() ? nullptr : &*it;
    }
    bool enthaelt(const QString& t) const { return text(t) != nullptr; }
};

inline Bild Malen(const AnzeigeZustand& zustand, QSize groesse = QSize(800, 500)) {
    Bild b;
    b.bild = QImage(groesse, QImage::Format_RGB32);
    b.bild.fill(Qt::gray);
    QPainter painter(&b.bild);
    AnzeigeMaler(zustand, QFont()).zeichnen(painter, groesse, &b.texte);
    return b;
}

// Empty when both pictures are the same pixel for pixel, up to `schattierung`
// levels per colour channel; else where they differ first. The toolkit draws a
// large letter a shade differently depending on what its thread drew before
// (up to 16 levels in edge pixels); a stale or wrong text differs by far more.
inline QString Unterschied(const QImage& ist, const QImage& soll, int schattierung = 0) {
    if (ist.size() != soll.size())
        return QStringLiteral("Größe");
    for (int y = 0; y < soll.height(); ++y)
        for (int x = 0; x < soll.width(); ++x) {
            const QRgb a = ist.pixel(x, y);
            const QRgb b = soll.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > schattierung ||
                std::abs(qGreen(a) - qGreen(b)) > schattierung ||
                std::abs(qBlue(a) - qBlue(b)) > schattierung ||
                std::abs(qAlpha(a) - qAlpha(b)) > schattierung)
                return QStringLiteral("Pixel %1,%2: %3 statt %4").arg(x).arg(y).arg(a, 8, 16).arg(b, 8, 16);
        }
    return {};
}
