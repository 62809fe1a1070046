#include "rueckstandtext.h"

#include <QLocale>

#include <cstdlib>

QString RueckstandText(std::int32_t rueckstandMs) {
    // At most four significant digits, then two decimals; both steps round
    // halves away from zero, on the exact milliseconds.
    const long long betrag = std::llabs(static_cast<long long>(rueckstandMs));
    long long schritt = 1;
    for (long long ganzeStellen = betrag / 1000; ganzeStellen >= 10; ganzeStellen /= 10)
        schritt *= 10;
    auto runden = [](long long wert, long long auf) {
        return (wert + auf / 2) / auf * auf;
    };
    const long long hundertstel = runden(runden(betrag, schritt), 10) / 10;
    QString text = QString::number(hundertstel / 100) + QLocale().decimalPoint() +
                   QStringLiteral("%1").arg(hundertstel % 100, 2, 10, QLatin1Char('0'));
    if (rueckstandMs < 0)
        text.prepend(QLatin1Char('-'));
    else if (rueckstandMs > 0)
        text.prepend(QLatin1Char('+'));
    return text;
}
