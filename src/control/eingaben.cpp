/*
 * Turns the typed start number and run time into integers, and a stored run time back into the
 * texts of its two edits; every text that does not parse ends in -1 or nullopt, never in a guessed
 * value.
 */
#include "eingaben.h"

#include "model/laufzeit.h"

#include <limits>

std::int32_t StartNummerAusText(const QString& text) {
    bool ok = false;
    const int nummer = text.toInt(&ok);
    // toInt sets ok to false both for non-digits and for values outside int, so either case gives
    // -1.
    return ok ? nummer : -1;
}

ZeitFelder ZeitFelderFuer(std::int32_t ms) {
    // Integer division truncates: 62345 ms gives 1 minute and leaves 2345 ms for the seconds text.
    const std::int32_t minuten = ms / 60000;
    return {QString::number(minuten), SekundenText(ms - minuten * 60000)};
}

std::optional<std::int32_t> LaufzeitAusEingabe(const QString& minutenText, const QString& sekundenText) {
    std::int64_t minuten = 0;
    if (!minutenText.trimmed().isEmpty()) {
        bool ok = false;
        // Read as 64 bits so that a huge minute count fails the range check instead of wrapping.
        minuten = minutenText.toLongLong(&ok);
        if (!ok || minuten < 0 || minuten > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    std::int64_t sekundenMs = 0;
    if (!sekundenText.trimmed().isEmpty()) {
        // Digits and the decimal separator only: a sign or a stray letter is a typing error.
        const std::optional<std::int64_t> ms = SekundenTextInMillisekunden(sekundenText);
        if (!ms)
            return std::nullopt;
        sekundenMs = *ms;
    }
    // In 64 bits: 35791 minutes is 2147460000 ms and fits, while 35792 minutes exceeds int32 and
    // is refused below; a total of 0 ("0" and "", or both empty) is refused too.
    const std::int64_t zeit = minuten * 60000 + sekundenMs;
    if (zeit <= 0 || zeit > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(zeit);
}
