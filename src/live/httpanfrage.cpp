#include "httpanfrage.h"

#include <QByteArrayView>
#include <QList>

#include <algorithm>

namespace {
bool istToken(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// A header's value with one of the comma-separated tokens `token`, in any case.
bool enthaeltToken(QByteArrayView wert, QByteArrayView token) {
    for (const QByteArray& teil : wert.toByteArray().split(','))
        if (teil.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The start of a request as far as it came: a method of token characters and a
// space, a target beginning with "/". Random bytes fail here at once.
bool anfangMoeglich(QByteArrayView daten) {
    qsizetype i = 0;
    for (; i < daten.size() && daten[i] != ' '; ++i)
        if (!istToken(daten[i]) || i >= MaxMethodeBytes)
            return false;
    if (i == daten.size())
        return true;
    if (i == 0)
        return false;
    return i + 1 == daten.size() || daten[i + 1] == '/';
}
} // namespace

HttpLesen HttpAnfrageLesen(const QByteArray& puffer, HttpAnfrage& anfrage, qsizetype& laenge,
                           qsizetype bisherGeprueft) {
    // Browsers may send empty lines between requests; they are skipped.
    qsizetype anfang = 0;
    while (anfang < puffer.size() && (puffer[anfang] == '\r' || puffer[anfang] == '\n'))
        ++anfang;
    const QByteArrayView daten = QByteArrayView(puffer).sliced(anfang);
    QByteArrayView beginn = daten.first(std::min(daten.size(), MaxMethodeBytes + 2));
    if (const qsizetype n = beginn.indexOf('\n'); n >= 0)
        beginn = beginn.first(n);
    if (!anfangMoeglich(beginn))
        return HttpLesen::Fehlerhaft;
    // Only the bytes that came since the last look are searched (and the two
    // before them, which may begin the blank line), so that a head sent byte
    // by byte costs its length once, not its length squared.
    qsizetype kopfEnde = -1;
    qsizetype trennerLaenge = 0;
    const qsizetype suchBeginn = std::max<qsizetype>(0, bisherGeprueft - anfang - 3);
    for (qsizetype i = daten.indexOf('\n', suchBeginn); i >= 0; i = daten.indexOf('\n', i + 1)) {
        if (i + 1 < daten.size() && daten[i + 1] == '\n') {
            kopfEnde = i + 1;
            trennerLaenge = 1;
            break;
        }
        if (i + 2 < daten.size() && daten[i + 1] == '\r' && daten[i + 2] == '\n') {
            kopfEnde = i + 1;
            trennerLaenge = 2;
            break;
        }
    }
    if (kopfEnde < 0)
        return puffer.size() >= MaxKopfBytes ? HttpLesen::ZuGross : HttpLesen::Unvollstaendig;
    if (anfang + kopfEnde + trennerLaenge > MaxKopfBytes)
        return HttpLesen::ZuGross;
    laenge = anfang + kopfEnde + trennerLaenge;

    const QList<QByteArray> zeilen = daten.first(kopfEnde).toByteArray().split('\n');
    const QList<QByteArray> teile = zeilen.front().trimmed().split(' ');
    if (teile.size() != 3 || !teile[2].startsWith("HTTP/1."))
        return HttpLesen::Fehlerhaft;
    anfrage = HttpAnfrage{};
    anfrage.methode = teile[0];
    QByteArray ziel = teile[1];
    const qsizetype rest = ziel.indexOf('?') >= 0 ? ziel.indexOf('?') : ziel.indexOf('#');
    anfrage.pfad = rest >= 0 ? ziel.left(rest) : ziel;
    const bool http10 = teile[2] == "HTTP/1.0";
    bool keepAlive = false;
    bool schliessen = false;
    bool inhalt = false;
    for (qsizetype z = 1; z < zeilen.size(); ++z) {
        const QByteArray& zeile = zeilen[z];
        if (zeile.trimmed().isEmpty())
            continue;
        // A folded line (leading space) and a line without a name are not HTTP/1.1.
        const qsizetype doppelpunkt = zeile.indexOf(':');
        if (doppelpunkt <= 0 || zeile[0] == ' ' || zeile[0] == '\t')
            return HttpLesen::Fehlerhaft;
        const QByteArray name = zeile.left(doppelpunkt).toLower();
        for (const char c : name)
            if (!istToken(c))
                return HttpLesen::Fehlerhaft;
        const QByteArray wert = zeile.mid(doppelpunkt + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qulonglong n = wert.toULongLong(&ok);
            if (!ok)
                return HttpLesen::Fehlerhaft;
            inhalt = inhalt || n > 0;
        } else if (name == "transfer-encoding") {
            inhalt = true;
        } else if (name == "connection") {
            schliessen = schliessen || enthaeltToken(wert, "close");
            keepAlive = keepAlive || enthaeltToken(wert, "keep-alive");
        }
    }
    anfrage.schliessen = schliessen || (http10 && !keepAlive);
    if (anfrage.methode != "GET")
        return HttpLesen::AndereMethode;
    if (inhalt)
        return HttpLesen::MitInhalt;
    if (!anfrage.pfad.startsWith('/'))
        return HttpLesen::Fehlerhaft;
    return HttpLesen::Fertig;
}
