/*
 * Turns a wanted cell height into a pixel size: the cell height per pixel of size is measured once
 * per family and weight at 200 pixels, then cached by a key such as "Arial|fett".
 */
#include "tafelschrift.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// The cell height of a font per pixel of its size. Asked on the window's
// thread only.
double ZellenhoeheJePixel(const QFont& schrift) {
    static QHash<QString, double> bekannt;
    const QString schluessel =
        schrift.family() + (schrift.bold() ? QStringLiteral("|fett") : QStringLiteral("|normal"));
    auto it = bekannt.constFind(schluessel);
    if (it != bekannt.constEnd())
        return *it;
    QFont probe = schrift;
    probe.setPixelSize(200);
    const QFontMetricsF metrik(probe);
    // A face that reports no height counts as ratio 1, so the pixel size equals the height.
    const double verhaeltnis = metrik.height() > 0 ? metrik.height() / 200.0 : 1.0;
    bekannt.insert(schluessel, verhaeltnis);
    return verhaeltnis;
}

} // namespace

QFont SchriftMitZellenhoehe(const QFont& basis, int hoehe, bool fett) {
    QFont f = basis;
    f.setBold(fett);
    // Example: ratio 1.17 and height 30 give 30 / 1.17 = 25.6, so 26; heights below 1 count as 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(std::max(1, hoehe) / ZellenhoeheJePixel(f)))));
    return f;
}
