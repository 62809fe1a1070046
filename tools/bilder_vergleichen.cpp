// Compares two folders of PNG pictures pixel for pixel, as the board's
// pictures before and after a change to its painting:
// bilder_vergleichen vorher nachher. Lists every picture that differs, with
// the number of pixels and the largest difference of a colour channel; the
// exit status is 1 when any picture differs or is missing.

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "bilder_vergleichen vorher nachher\n");
        return 2;
    }
    const QDir vorher(QString::fromLocal8Bit(argv[1]));
    const QDir nachher(QString::fromLocal8Bit(argv[2]));
    int gleich = 0;
    int anders = 0;
    for (const QString& name : vorher.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        const QImage a = QImage(vorher.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage b = QImage(nachher.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        if (a == b) {
            ++gleich;
            continue;
        }
        ++anders;
        if (b.isNull() || a.size() != b.size()) {
            std::printf("%s: missing or of another size\n", qPrintable(name));
            continue;
        }
        long pixel = 0;
        int groesste = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* x = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* z = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int i = 0; i < a.width(); ++i)
                if (x[i] != z[i]) {
                    ++pixel;
                    groesste = std::max(
                        {groesste, std::abs(qRed(x[i]) - qRed(z[i])), std::abs(qGreen(x[i]) - qGreen(z[i])),
                         std::abs(qBlue(x[i]) - qBlue(z[i])), std::abs(qAlpha(x[i]) - qAlpha(z[i]))});
                }
        }
        std::printf("%s: %ld pixels differ, by up to %d\n", qPrintable(name), pixel, groesste);
    }
    std::printf("%d identical, %d different\n", gleich, anders);
    return anders ? 1 : 0;
}
