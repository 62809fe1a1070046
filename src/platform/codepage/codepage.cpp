/*
 * Converts between Windows-1252 bytes and Qt text with a 32-entry table for the bytes 0x80..0x9F;
 * every other byte stands for the code point of the same value. It also decides the encoding of
 * whole text files. fromAnsi and zeichenZuAnsi share that table, which is what lets a byte go out
 * and come back unchanged.
 */
#include "platform/codepage/codepage.h"

#include <QStringDecoder>

#include <array>
#include <utility>

namespace {
// Unicode of the bytes 0x80..0x9F; the undefined ones map to themselves.
constexpr std::array<char16_t, 32> bereich80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char zeichenZuAnsi(char16_t c) {
    // Characters below 0x80 or in 0xA0..0xFF are their own byte. All others are searched linearly
    // in the table, where the index found is the offset from 0x80, and anything not found becomes
    // '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < bereich80.size(); ++i)
        if (bereich80[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}
} // namespace

QString fromAnsi(std::string_view bytes) {
    // One character per byte, so the string is allocated at its final length and the loop writes
    // every slot.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? bereich80[b - 0x80] : char16_t(b));
    }
    return text;
}

std::string toAnsi(QStringView text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text)
        bytes.push_back(zeichenZuAnsi(c.unicode()));
    return bytes;
}

QString textDateiDekodieren(QByteArrayView inhalt) {
    static constexpr char bom[] = "\xEF\xBB\xBF";
    if (inhalt.startsWith(QByteArrayView(bom, 3)))
        return QString::fromUtf8(inhalt.sliced(3));
    // "Unicode text" of spreadsheet programs: UTF-16 behind its byte-order mark.
    static constexpr char bomLE[] = "\xFF\xFE";
    static constexpr char bomBE[] = "\xFE\xFF";
    for (const auto& [marke, art] : {std::pair{QByteArrayView(bomLE, 2), QStringConverter::Utf16LE},
                                     std::pair{QByteArrayView(bomBE, 2), QStringConverter::Utf16BE}}) {
        if (inhalt.startsWith(marke)) {
            QStringDecoder dekodierer(art, QStringConverter::Flag::Stateless);
            return dekodierer.decode(inhalt.sliced(2));
        }
    }
    // A file with no byte of 0x80 or above is plain ASCII. Both readings turn it into the same
    // text, so it goes straight to fromAnsi.
    bool mehrbyte = false;
    for (const char ch : inhalt)
        if (static_cast<unsigned char>(ch) >= 0x80) {
            mehrbyte = true;
            break;
        }
    if (mehrbyte && inhalt.isValidUtf8())
        return QString::fromUtf8(inhalt);
    return fromAnsi(std::string_view(inhalt.data(), static_cast<std::size_t>(inhalt.size())));
}
