/*
 * Decodes one S4 frame into its channel and its time text, turns such a time text into
 * milliseconds since midnight, and builds lines in the same layout for the simulator.
 * S4ZeileDekodieren fills `zeitText` only for a complete 21-byte line, and S4UhrzeitInMs reads
 * that text with the comma that decoding puts at position 18.
 */
#include "s4zeile.h"

#include <cmath>

namespace {
// Characters and positions in the 1-based numbering of the line layout.
QStringView teil(QStringView text, int position, int laenge) {
    // `mid` clips at the end of the text, so positions past a short text give a shorter or empty
    // view instead of failing.
    return text.mid(position - 1, laenge);
}

// A whole number of digits only, as the parts of a time of day are.
std::optional<int> ziffern(QStringView text) {
    // Blanks around the digits are allowed, so " 9" gives 9; an all-blank part is no number.
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int wert = t.toInt(&ok);
    // `toInt` accepts a minus sign, so a negative value is turned away here.
    if (!ok || wert < 0)
        return std::nullopt;
    return wert;
}
} // namespace

S4Zeile S4ZeileDekodieren(QByteArrayView daten, bool abgeschlossen) {
    S4Zeile zeile;
    // Each byte one character of the same code.
    zeile.text = QString::fromLatin1(daten.data(), daten.size());
    // Index 17 is position 18. It is forced to a comma for every line of at least 18 bytes,
    // including incomplete ones, so the log always shows the same separator.
    if (zeile.text.size() >= 18)
        zeile.text[17] = QLatin1Char(',');
    // A dropped partial frame, or any length other than 21, keeps `impuls` Andere and an empty
    // `zeitText`.
    zeile.vollstaendig = abgeschlossen && daten.size() == S4::ZeilenLaenge;
    if (!zeile.vollstaendig)
        return zeile;

    const QStringView code = teil(zeile.text, 6, 3);
    if (code == u"SZ " || code == u" SZ")
        zeile.impuls = S4Impuls::Start;
    else if (code == u"K01" || code == u"K1 " || code == u" K1")
        zeile.impuls = S4Impuls::Ziel;
    // Characters 10-21, for example "10:04:55,651".
    zeile.zeitText = teil(zeile.text, 10, 12).toString();
    return zeile;
}

std::optional<std::int32_t> S4UhrzeitInMs(QStringView zeitText) {
    const std::optional<int> stunden = ziffern(teil(zeitText, 1, 2));
    const std::optional<int> minuten = ziffern(teil(zeitText, 4, 2));
    const QStringView sekundenText = teil(zeitText, 7, 6).trimmed();
    if (!stunden || !minuten || sekundenText.isEmpty())
        return std::nullopt;
    // Seconds: digits, at most one comma, digits; no sign, no exponent.
    bool komma = false;
    // A second comma falls through to the digit test, and since ',' sorts below '0' it makes the
    // text no number.
    for (const QChar c : sekundenText) {
        if (c == QLatin1Char(',') && !komma)
            komma = true;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    QString punkt = sekundenText.toString();
    punkt.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double sekunden = punkt.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double ms = *stunden * 3600000.0 + *minuten * 60000.0 + std::round(sekunden * 1000.0);
    if (ms > 2147483647.0)
        return std::nullopt;
    return static_cast<std::int32_t>(ms);
}

QByteArray S4ZeileBauen(S4Impuls impuls, QTime uhrzeit, int nummer) {
    // The count wraps at four digits and is padded with zeros, then a blank: 42 gives "0042 ",
    // 12345 gives "2345 ".
    QByteArray zeile = QByteArray::number(nummer % 10000).rightJustified(4, '0') + ' ';
    switch (impuls) {
    case S4Impuls::Start:
        zeile += "SZ ";
        break;
    case S4Impuls::Ziel:
        zeile += "K1 ";
        break;
    case S4Impuls::Andere:
        zeile += "K2 ";
        break;
    }
    // Position 9 is a blank, so the 12-character time fills positions 10-21 and the line has 21
    // characters before its CR.
    zeile += ' ';
    // The device-style point stands at position 18; S4ZeileDekodieren turns it into a comma.
    zeile += uhrzeit.toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    zeile += '\r';
    return zeile;
}
