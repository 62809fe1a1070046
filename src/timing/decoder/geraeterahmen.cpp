/*
 * Builds each device frame by joining fixed-width fields: `teile` splits a millisecond count,
 * `rechts` and `links` pad or cut every field to its width, and `uhrzeitText` renders a time of
 * day. The functions keep no state.
 */
#include "geraeterahmen.h"

namespace GeraeteRahmen {

namespace {

// `wert` right-aligned in `breite` characters, padded with `fuell`.
QByteArray rechts(qint64 wert, int breite, char fuell = ' ') {
    // With truncation on, a number wider than `breite` keeps only its first `breite` characters:
    // 12345 in width 3 gives "123".
    return QByteArray::number(wert).rightJustified(breite, fuell, true);
}

QByteArray links(const QByteArray& text, int breite) {
    return text.leftJustified(breite, ' ', true);
}

struct Teile {
    qint64 stunden, minuten, sekunden, ms;
};

Teile teile(std::int32_t ms) {
    // Negative times count as zero. Minutes are the total, not modulo 60: 4,523,456 ms gives 1 h,
    // 75 min, 23 s, 456 ms; only the RS232 run time line takes them modulo 60.
    const qint64 t = ms < 0 ? 0 : ms;
    return {t / 3600000, t / 60000, t / 1000 % 60, t % 1000};
}

QByteArray uhrzeitText(QTime zeit, int dezimalen) {
    QByteArray text = zeit.toString(QStringLiteral("HH:mm:ss")).toLatin1() + '.';
    // A trailing zero gives four digits to cut from: msec 45 becomes "0450", and cut to three it
    // is "045".
    const QByteArray bruch = rechts(zeit.msec(), 3, '0') + "0";
    return text + bruch.left(dezimalen);
}

} // namespace

QByteArray raceTime2Ziel(int startNummer, std::int32_t ms) {
    const Teile t = teile(ms);
    // For number 7 and 75,123 ms this gives "  7  255    1:15.123  ", 22 bytes before the CR.
    return rechts(startNummer, 3) + "  255" + "   " + rechts(t.minuten, 2) + ':' +
           rechts(t.sekunden, 2, '0') + '.' + rechts(t.ms, 3, '0') + "  " + '\r';
}

QByteArray raceTime2Laufend(int startNummer, std::int32_t ms) {
    const Teile t = teile(ms);
    // ms / 100 truncates to the tenths digit (987 gives 9); the four blanks keep the frame at 22
    // bytes.
    return rechts(startNummer, 3) + ".    " + "   " + rechts(t.minuten, 2) + ':' +
           rechts(t.sekunden, 2, '0') + '.' + QByteArray::number(t.ms / 100) + "    " + '\r';
}

QByteArray rei2Ziel(int startNummer, std::int32_t ms) {
    const Teile t = teile(ms);
    return links("RE " + rechts(startNummer, 5) + 'a' + "  " + rechts(t.minuten, 2, '0') +
                     rechts(t.sekunden, 2, '0') + rechts(t.ms / 10, 2, '0'),
                 31) +
           "\r\n";
}

QByteArray rei2Laufend(int startNummer, std::int32_t ms) {
    const Teile t = teile(ms);
    return links("RE " + rechts(startNummer, 5) + 'A' + "  " + rechts(t.minuten, 2, '0') +
                     rechts(t.sekunden, 2, '0') + QByteArray::number(t.ms / 100),
                 31) +
           "\r\n";
}

QByteArray tdcAnzeigeZiel(int startNummer, std::int32_t ms) {
    const Teile t = teile(ms);
    return links(rechts(startNummer, 3) + 'C' + "       " + rechts(t.minuten, 2) + ':' +
                     rechts(t.sekunden, 2, '0') + '.' + rechts(t.ms / 10, 2, '0'),
                 22) +
           '\r';
}

QByteArray tdcAnzeigeLaufend(int startNummer, std::int32_t ms) {
    const Teile t = teile(ms);
    return links(rechts(startNummer, 3) + '.' + "       " + rechts(t.minuten, 2) + ':' +
                     rechts(t.sekunden, 2, '0') + '.' + QByteArray::number(t.ms / 100),
                 20) +
           '\r';
}

QByteArray tdcRs232Laufzeit(int startNummer, std::int32_t ms, char kennung) {
    const Teile t = teile(ms);
    const QByteArray zeit = rechts(t.stunden, 2, '0') + ':' + rechts(t.minuten % 60, 2, '0') + ':' +
                            rechts(t.sekunden, 2, '0') + '.' + rechts(t.ms / 10, 2, '0');
    // The time is 11 characters padded to 13, so the line is 1+4+5+13+3 = 26 bytes before the CR.
    return kennung + rechts(startNummer, 4, '0') + " RT  " + links(zeit, 13) + " 00" + '\r';
}

QByteArray tdcRs232Impuls(int startNummer, const char* kanal, QTime uhrzeit) {
    return ' ' + rechts(startNummer, 4, '0') + ' ' + links(kanal, 2) + "  " + uhrzeitText(uhrzeit, 4) +
           " 00" + '\r';
}

QByteArray tdcRs232Naechster(int startNummer) {
    return 'n' + rechts(startNummer, 4, '0') + '\r';
}

QByteArray s4Impuls(int zaehler, const char* kanal, QTime uhrzeit) {
    // The counter wraps at 10000: 10003 is sent as "0003".
    return rechts(zaehler % 10000, 4, '0') + ' ' + links(kanal, 3) + ' ' + uhrzeitText(uhrzeit, 3) + '\r';
}

QByteArray raceTime2DownloadKopf() {
    return QByteArray("\x02") + "RT2 EXPORT" + '\r';
}

QByteArray raceTime2DownloadSatz(int index, int startNummer, int lauf, std::int32_t ms) {
    // The fields sit at the 1-based positions Racetime2Dump reads: 1-4 index, 5-8 number, 9-11
    // run, 12-14 "255", 18 flag, 21-29 time.
    return rechts(index % 10000, 4, '0') + rechts(startNummer, 4) + rechts(lauf, 3) + "255" + "   " + '1' +
           "  " + rechts(ms, 9) + '\r';
}

QByteArray raceTime2DownloadEnde() {
    return QByteArray("\x03");
}

} // namespace GeraeteRahmen
