/*
 * Turns race times, held as int32 milliseconds, into text and back. One shared atomic mode picks
 * how thousandths are shown: cut off, rounded to hundredths, or shown in full.
 * AnzeigegenauigkeitWechseln cycles that mode, and the formatter reads it once per text. Parsing
 * splits at the colon, reads minutes with toInt and seconds with SekundenTextInMillisekunden, and
 * LaufzeitAusText returns 0 for any unreadable text. Shown and parsed times use the default
 * QLocale's decimal separator, except clock times, which always use a comma.
 */
#include "laufzeit.h"

#include <QLocale>

#include <atomic>
#include <cmath>
#include <limits>

namespace {
// Read by the live results server's thread while the desk may switch it.
std::atomic<std::uint8_t> modus = Genauigkeit::Abschneiden;

// Formatting and parsing both take the separator from here, so a shown time reads back under the
// same locale.
QString dezimalTrenner() {
    return QLocale().decimalPoint();
}

// Clamps to the int32 range; for example, 3000000000 becomes 2147483647.
std::int32_t aufInt32Begrenzt(std::int64_t wert) {
    constexpr std::int64_t min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t max = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(wert < min ? min : wert > max ? max : wert);
}

// Pads to at least two digits, so 7 gives "07"; 100 and above are not cut.
QString zweistellig(std::int64_t wert) {
    return QStringLiteral("%1").arg(wert, 2, 10, QLatin1Char('0'));
}

// Minutes and seconds of a non-negative time, in whole milliseconds throughout.
QString positiveLaufzeitText(std::int64_t t) {
    // For example, t = 125432 gives minuten 2 and r 5432.
    std::int64_t minuten = t / 60000;
    const std::int64_t r = t % 60000;
    const std::uint8_t genauigkeit = modus; // one mode for the whole text
    if (genauigkeit == Genauigkeit::Anzeigen)
        return QString::number(minuten) + QLatin1Char(':') + zweistellig(r / 1000) + dezimalTrenner() +
               QStringLiteral("%1").arg(r % 1000, 3, 10, QLatin1Char('0'));

    // Truncation is the fallback for any mode other than Runden; 5432 gives 543, shown as
    // "2:05,43".
    std::int64_t hundertstel = r / 10;
    if (genauigkeit == Genauigkeit::Runden) {
        const std::int64_t rest = r % 10;
        // Rounds half to even: r 5435 gives 543 plus rest 5 on an odd value, so 544; r 5425 stays
        // at 542.
        if (rest > 5 || (rest == 5 && hundertstel % 2 == 1))
            ++hundertstel;
        // 59,995 s and above round to a full minute: carried, never shown as 60,00.
        if (hundertstel == 6000) {
            ++minuten;
            hundertstel = 0;
        }
    }
    return QString::number(minuten) + QLatin1Char(':') + zweistellig(hundertstel / 100) + dezimalTrenner() +
           zweistellig(hundertstel % 100);
}
} // namespace

std::uint8_t Genauigkeitsmodus() {
    return modus;
}

// The value is stored unchecked; any value other than Anzeigen or Runden formats as truncation.
void GenauigkeitsmodusSetzen(std::uint8_t neuerModus) {
    modus = neuerModus;
}

QString LaufzeitText(std::int32_t ms) {
    // Widened before negating, so -2147483648 becomes positive without overflow.
    const std::int64_t t = ms;
    return t < 0 ? QLatin1Char('-') + positiveLaufzeitText(-t) : positiveLaufzeitText(t);
}

ZerlegteLaufzeit LaufzeitZerlegen(std::int32_t ms) {
    // Division truncates toward zero, so both parts carry the sign: -61500 gives -1 minute and
    // -1.5 seconds.
    const std::int32_t minuten = ms / 60000;
    return {minuten, static_cast<double>(ms - minuten * 60000) / 1000.0};
}

std::int32_t LaufzeitZusammensetzen(std::int32_t minuten, double sekunden) {
    // nearbyint rounds halves to even in the default rounding mode, which no
    // routine of the program changes.
    const double ms = std::nearbyint(sekunden * 1000.0);
    // Non-finite or huge values clamp by sign; NaN fails ms > 0 and takes the lower limit.
    if (!std::isfinite(ms) || std::fabs(ms) > 4e12)
        return aufInt32Begrenzt(ms > 0 ? std::numeric_limits<std::int64_t>::max()
                                       : std::numeric_limits<std::int64_t>::min());
    // Example: 2 minutes and 5.4325 s round 5432.5 to the even 5432, giving 125432.
    return aufInt32Begrenzt(static_cast<std::int64_t>(minuten) * 60000 + static_cast<std::int64_t>(ms));
}

std::optional<std::int64_t> SekundenTextInMillisekunden(QStringView text) {
    text = text.trimmed();
    const QString trenner = dezimalTrenner();
    const qsizetype stelle = text.indexOf(trenner);
    const QStringView ganz = stelle < 0 ? text : text.left(stelle);
    const QStringView bruch = stelle < 0 ? QStringView() : text.mid(stelle + trenner.size());
    // An empty text or a lone separator holds no number.
    if (ganz.isEmpty() && bruch.isEmpty())
        return std::nullopt;
    // Only ASCII digits pass, so signs, spaces and a second separator are rejected.
    for (const QStringView teil : {ganz, bruch})
        for (const QChar c : teil)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
    if (stelle >= 0 && bruch.isEmpty() && ganz.isEmpty())
        return std::nullopt;

    std::int64_t sekunden = 0;
    for (const QChar c : ganz) {
        sekunden = sekunden * 10 + c.digitValue();
        // Capping the seconds keeps sekunden * 1000 well inside 64 bits.
        if (sekunden > 1'000'000'000'000)
            return std::nullopt;
    }
    std::int64_t tausendstel = 0;
    // Takes the first three fractional digits and pads with zeros, so ",5" gives 500.
    for (qsizetype i = 0; i < 3; ++i)
        tausendstel = tausendstel * 10 + (i < bruch.size() ? bruch[i].digitValue() : 0);
    std::int64_t ms = sekunden * 1000 + tausendstel;

    // Beyond the thousandths: round to the nearest millisecond, a half to even.
    if (bruch.size() > 3) {
        const int erste = bruch[3].digitValue();
        bool mehrAlsHalb = erste > 5;
        if (erste == 5)
            for (qsizetype i = 4; i < bruch.size() && !mehrAlsHalb; ++i)
                mehrAlsHalb = bruch[i] != QLatin1Char('0');
        // "1,2345" is a tie on the even 1234 and stays; "1,2355" goes up to 1236; "1,23451" goes
        // up to 1235.
        if (mehrAlsHalb || (erste == 5 && ms % 2 == 1))
            ++ms;
    }
    return ms;
}

// Shows no minutes, and the sign goes in front: -1500 gives "-1" + separator + "500".
QString SekundenText(std::int32_t msInnerhalbDerMinute) {
    const std::int64_t ms =
        msInnerhalbDerMinute < 0 ? -static_cast<std::int64_t>(msInnerhalbDerMinute) : msInnerhalbDerMinute;
    return (msInnerhalbDerMinute < 0 ? QStringLiteral("-") : QString()) + QString::number(ms / 1000) +
           dezimalTrenner() + QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

std::int32_t LaufzeitAusText(QStringView text) {
    const qsizetype doppelpunkt = text.indexOf(QLatin1Char(':'));
    const QStringView minutenTeil = doppelpunkt < 0 ? QStringView() : text.left(doppelpunkt);
    const QStringView sekundenTeil = doppelpunkt < 0 ? text : text.mid(doppelpunkt + 1);

    std::int64_t minuten = 0;
    if (!minutenTeil.isEmpty()) {
        bool ok = false;
        // -1 is refused like unreadable minutes; because every failure returns 0, a 0 result
        // cannot tell "0:00,000" from bad input.
        minuten = minutenTeil.toInt(&ok);
        if (!ok || minuten == -1)
            return 0;
    }
    const std::optional<std::int64_t> ms = SekundenTextInMillisekunden(sekundenTeil);
    if (!ms)
        return 0;
    // Example: "2:05,432" gives 120000 + 5432 = 125432.
    const std::int64_t gesamt = minuten * 60000 + *ms;
    // A text beyond what a time can hold is no valid time.
    if (gesamt > std::numeric_limits<std::int32_t>::max() ||
        gesamt < std::numeric_limits<std::int32_t>::min())
        return 0;
    return static_cast<std::int32_t>(gesamt);
}

QString UhrzeitText(QTime zeit) {
    // Uses a fixed comma, independent of the locale, for example "09:05:03,007".
    return QStringLiteral("%1:%2:%3,%4")
        .arg(zeit.hour(), 2, 10, QLatin1Char('0'))
        .arg(zeit.minute(), 2, 10, QLatin1Char('0'))
        .arg(zeit.second(), 2, 10, QLatin1Char('0'))
        .arg(zeit.msec(), 3, 10, QLatin1Char('0'));
}

QString UhrzeitText() {
    return UhrzeitText(QTime::currentTime());
}

// Steps Abschneiden to Runden to Anzeigen and back, and returns the label of the newly set mode.
QString AnzeigegenauigkeitWechseln() {
    switch (modus) {
    case Genauigkeit::Abschneiden:
        modus = Genauigkeit::Runden;
        return QStringLiteral("Tausendstel runden");
    case Genauigkeit::Runden:
        modus = Genauigkeit::Anzeigen;
        return QStringLiteral("Tausendstel anzeigen");
    default:
        modus = Genauigkeit::Abschneiden;
        return QStringLiteral("Tausendstel abschneiden");
    }
}
