/*
 * Reads one frame of the chosen instrument by its length and a kind marker at fixed positions,
 * fills the finish or running-time fields of a Telegramm, and turns a finish frame's fields into a
 * run time in milliseconds. TelegrammAuswerten hands the frame to one layout function per
 * instrument; a function that finds the wrong length returns at once, so `art` keeps its default
 * FalscheLaenge. ZielzeitLaufzeit then reads `minutenText`, `sekundenText` and `stunden` through
 * FeldAlsZahl and sekundenInMs, with whole-number arithmetic only.
 */
#include "telegramm.h"

#include <limits>

using namespace Qt::StringLiterals;

QString InstrumentTitel(int instrument) {
    switch (instrument) {
    case Instrument::RaceTime2:
        return u"RACETIME 2"_s;
    case Instrument::Rei2:
        return u"REI 2"_s;
    case Instrument::TdcDisplayBoard:
        return u"TDC/Timy (Display Board)"_s;
    case Instrument::TdcRs232:
        return u"TDC/Timy (RS232)"_s;
    default:
        return u"Ungültige Auswahl"_s;
    }
}

int InstrumentBaudRate(int instrument) {
    // Every value other than TdcRs232, invalid ones included, gets 2400.
    return instrument == Instrument::TdcRs232 ? 9600 : 2400;
}

namespace {

// Characters from..bis (1-based, inclusive) of the frame text.
QString feld(const QString& text, int von, int bis) {
    // For example feld(text, 15, 20) is the six characters at indexes 14-19; `mid` clips a range
    // past the end.
    return text.mid(von - 1, bis - von + 1);
}

QChar zeichen(const QString& text, int pos) {
    // A position past the end gives a null character, which matches no kind marker.
    return pos <= text.size() ? text.at(pos - 1) : QChar();
}

void zielfelder(Telegramm& t, int nrVon, int nrBis, int minVon, QString sekunden) {
    t.art = TelegrammArt::Zielzeit;
    t.startNummerFeld = feld(t.text, nrVon, nrBis);
    const QString minuten = feld(t.text, minVon, minVon + 1);
    // Two blanks stand for zero minutes and become "0", which FeldAlsZahl reads as 0; any other
    // pair is kept as received.
    t.minutenText = minuten == u"  "_s ? u"0"_s : minuten;
    t.sekundenText = std::move(sekunden);
}

void laufend(Telegramm& t, int nrVon, int nrBis, QString zeit) {
    t.art = TelegrammArt::LaufendeZeit;
    t.laufendeStartNummer = feld(t.text, nrVon, nrBis);
    t.laufendeZeit = std::move(zeit);
}

void raceTime2(Telegramm& t) {
    if (t.text.size() != 22)
        return;
    // Index 16 is position 17. It is set before the fields are cut, so `sekundenText` (positions
    // 15-20) carries the comma.
    t.text[16] = u','; // the device's separator, whatever it sent
    const QString art = feld(t.text, 4, 8);
    // The kind is positions 4-8: "  255" marks a finish, ".    " a running time.
    if (art == u"  255"_s)
        zielfelder(t, 1, 3, 12, feld(t.text, 15, 20));
    else if (art == u".    "_s)
        laufend(t, 1, 3, feld(t.text, 12, 20));
    else
        t.art = TelegrammArt::Sonstiges;
}

void rei2(Telegramm& t) {
    if (t.text.size() != 31)
        return;
    const QChar art = zeichen(t.text, 9);
    if (art == u'a')
        zielfelder(t, 4, 8, 12, feld(t.text, 14, 15) + u',' + feld(t.text, 16, 17));
    else if (art == u'A')
        laufend(t, 4, 8, feld(t.text, 12, 13) + u':' + feld(t.text, 14, 15) + u',' + feld(t.text, 16, 16));
    else
        t.art = TelegrammArt::Sonstiges;
}

void tdcDisplayBoard(Telegramm& t) {
    // The short form (20 bytes) is only the running time's.
    const bool kurz = t.text.size() == 20 && zeichen(t.text, 4) == u'.';
    if (!kurz && t.text.size() != 22)
        return;
    // Unlike RaceTime2, only a point at position 17 is replaced; index 16 exists for both accepted
    // lengths.
    if (t.text.at(16) == u'.')
        t.text[16] = u',';
    const QChar art = zeichen(t.text, 4);
    if (art == u'C')
        zielfelder(t, 1, 3, 12, feld(t.text, 15, 20));
    else if (art == u'.')
        laufend(t, 1, 3, feld(t.text, 12, 18));
    else
        t.art = TelegrammArt::Sonstiges;
}

void tdcRs232(Telegramm& t) {
    if (t.text.size() != 26)
        return;
    // Position 19 is the RS232 layout's decimal point.
    if (t.text.at(18) == u'.')
        t.text[18] = u',';
    // Positions 7-8 must read "RT"; any other frame of this length is Sonstiges with no fields
    // filled.
    if (feld(t.text, 7, 8) != u"RT"_s) {
        t.art = TelegrammArt::Sonstiges;
        return;
    }
    zielfelder(t, 2, 5, 14, feld(t.text, 17, 22));
    // Position 1 carries the command; a blank or any other character means a new time.
    switch (zeichen(t.text, 1).unicode()) {
    case u'c':
        t.befehl = ZeitBefehl::Loeschen;
        break;
    case u'd':
        t.befehl = ZeitBefehl::Disqualifizieren;
        break;
    case u'i':
        t.befehl = ZeitBefehl::Ersetzen;
        break;
    default:
        t.befehl = ZeitBefehl::Neu;
    }
    // The run time is HH:MM:SS.ff: a run of an hour or more keeps its hours.
    const std::int32_t stunden = FeldAlsZahl(feld(t.text, 11, 12));
    // Blank or non-numeric hours (FeldAlsZahl gives -1) count as 0.
    t.stunden = stunden > 0 ? stunden : 0;
}

} // namespace

Telegramm TelegrammAuswerten(int instrument, QByteArrayView frame) {
    Telegramm t;
    t.text = QString::fromLatin1(frame.data(), frame.size());
    switch (instrument) {
    case Instrument::RaceTime2:
        raceTime2(t);
        break;
    case Instrument::Rei2:
        rei2(t);
        break;
    case Instrument::TdcDisplayBoard:
        tdcDisplayBoard(t);
        break;
    case Instrument::TdcRs232:
        tdcRs232(t);
        break;
    default:
        // `art` stays FalscheLaenge.
        break; // no layout: every frame has the wrong length
    }
    return t;
}

std::int32_t FeldAlsZahl(QStringView feld) {
    const QStringView zahl = feld.trimmed();
    // At most nine digits keep `wert * 10 + digit` within int32: 999999999 is below 2147483647.
    if (zahl.isEmpty() || zahl.size() > 9)
        return -1;
    std::int32_t wert = 0;
    for (QChar c : zahl) {
        if (c < u'0' || c > u'9')
            return -1;
        wert = wert * 10 + (c.unicode() - u'0');
    }
    return wert;
}

namespace {
// Seconds "SS,ffff" in milliseconds, half to even beyond the third decimal; -1 when no number.
std::int64_t sekundenInMs(QStringView text) {
    const QStringView s = text.trimmed();
    // Only the first comma splits. A second one ends up in `bruch` and fails the digit test.
    const qsizetype komma = s.indexOf(u',');
    const QStringView ganz = komma < 0 ? s : s.first(komma);
    const QStringView bruch = komma < 0 ? QStringView() : s.sliced(komma + 1);
    // "," alone is no number; "12" without a comma is whole seconds, and ",5" is 500 ms.
    if (ganz.isEmpty() && bruch.isEmpty())
        return -1;
    if (ganz.size() > 6 || bruch.size() > 6)
        return -1;
    for (QStringView teil : {ganz, bruch})
        for (QChar c : teil)
            if (c < u'0' || c > u'9')
                return -1;
    std::int64_t ms = 0;
    for (QChar c : ganz)
        ms = ms * 10 + (c.unicode() - u'0');
    ms *= 1000;
    std::int64_t rest = 0, teiler = 1;
    // The first three decimals add straight to the milliseconds; any further ones collect as
    // `rest` over `teiler`, for example "3455" gives 345 ms plus rest 5 over 10.
    for (qsizetype i = 0; i < bruch.size(); ++i) {
        const int ziffer = bruch.at(i).unicode() - u'0';
        if (i < 3)
            ms += ziffer * (i == 0 ? 100 : i == 1 ? 10 : 1);
        else {
            rest = rest * 10 + ziffer;
            teiler *= 10;
        }
    }
    // Ties round to even: "12,3455" gives 12345 ms with rest 5 of 10, a tie on an odd value, so
    // 12346. "12,3445" stays at 12344, and "12,34451" (51 of 100) rounds up to 12345.
    if (2 * rest > teiler || (2 * rest == teiler && ms % 2 == 1))
        ++ms;
    return ms;
}
} // namespace

std::optional<std::int32_t> ZielzeitLaufzeit(const Telegramm& telegramm) {
    if (telegramm.art != TelegrammArt::Zielzeit)
        return std::nullopt;
    const std::int32_t minuten = FeldAlsZahl(telegramm.minutenText);
    const std::int64_t ms = sekundenInMs(telegramm.sekundenText);
    if (minuten < 0 || ms < 0)
        return std::nullopt;
    // Done in 64 bits: 1 hour, minutes "02" and seconds "03,45" give (60 + 2) * 60000 + 3450 =
    // 3723450.
    const std::int64_t gesamt = (std::int64_t(telegramm.stunden) * 60 + minuten) * 60000 + ms;
    if (gesamt > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(gesamt);
}
