/*
 * Encodes the text's UTF-8 bytes with libqrencode and copies each module's dark bit into a
 * row-by-row square of booleans.
 */
#include "qrcode.h"

#include <qrencode.h>

#include <memory>

QrMatrix QrCodeErzeugen(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    QrMatrix m;
    // A failed encoding leaves breite at 0 and the matrix empty.
    if (!code || code->width <= 0)
        return m;
    m.breite = code->width;
    m.schwarz.resize(std::size_t(m.breite) * std::size_t(m.breite));
    for (std::size_t i = 0; i < m.schwarz.size(); ++i)
        m.schwarz[i] = (code->data[i] & 1) != 0; // bit 0: dark module
    return m;
}
