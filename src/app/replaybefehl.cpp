#include "befehle.h"

#include "model/rennendatei.h"
#include "model/startliste.h"
#include "timing/decoder/wiedergabe.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct Ziel {
    QString startliste;
    int lauf = 1;
};

// The start list and run of a call that the replay carries out; nothing for
// a call it refuses (it says why itself).
std::optional<Ziel> zielDesAufrufs(const QStringList& argumente) {
    QCommandLineParser parser;
    const QCommandLineOption instrument(u"instrument"_s, QString(), u"GERÄT"_s);
    const QCommandLineOption lauf(u"lauf"_s, QString(), u"LAUF"_s);
    const QCommandLineOption startliste(u"startliste"_s, QString(), u"DATEI"_s);
    const QCommandLineOption hilfe(QStringList{u"h"_s, u"help"_s});
    parser.addOptions({instrument, lauf, startliste, hilfe});
    if (!parser.parse(QStringList{u"pistora replay"_s} + argumente) || parser.isSet(hilfe) ||
        !InstrumentAusName(parser.value(instrument)) || parser.positionalArguments().size() != 1 ||
        parser.value(startliste).isEmpty())
        return std::nullopt;
    const QString laufText = parser.value(lauf);
    if (laufText != u"1" && laufText != u"2")
        return std::nullopt;
    return Ziel{parser.value(startliste), laufText.toInt()};
}

} // namespace

// The replay stores times into the start list file; the companion of its
// federation additions follows: a time the replay stored clears d.n.s. and
// d.n.f. of its run, as it does in the windows. A companion that cannot be
// read stops the command before any file is changed.
int replayBefehl(const QStringList& argumente) {
    QTextStream ausgabe(stdout);
    QTextStream fehler(stderr);
    const std::optional<Ziel> ziel = zielDesAufrufs(argumente);
    TVerbandsdaten daten;
    TWettkampf wettkampf;
    TStartListe vorher;
    if (ziel) {
        QString grund;
        if (!BegleitdateiLesen(ziel->startliste, daten, &grund)) {
            fehler << u"pistora replay: "_s << grund << u"\nDie Startliste bleibt unverändert.\n"_s;
            return 1;
        }
        // An unreadable list is the replay's own failure, reported there.
        if (StartListeLesen(ziel->startliste, wettkampf, vorher) != 0)
            vorher.clear();
    }

    const int status = WiedergabeBefehl(argumente, ausgabe, fehler);
    if (status != 0 || !ziel || daten.Starter.empty())
        return status;

    // The replay keeps the order of the list: record by record, a time that
    // differs from the one before was stored now.
    TStartListe nachher;
    if (StartListeLesen(ziel->startliste, wettkampf, nachher) != 0)
        return status;
    const TVerbandsdaten gelesen = daten;
    auto alt = vorher.cbegin();
    for (const TStarter& s : nachher) {
        const std::int32_t zeitVorher = alt != vorher.cend() ? alt->Zeit(ziel->lauf) : 0;
        if (alt != vorher.cend())
            ++alt;
        if (s.Zeit(ziel->lauf) > 0 && s.Zeit(ziel->lauf) != zeitVorher)
            ZeitGespeichert(daten, s.StartNummer, ziel->lauf);
    }
    if (daten == gelesen)
        return status;
    QString grund;
    if (!BegleitdateiSchreiben(ziel->startliste, daten, &grund)) {
        fehler << u"pistora replay: "_s << grund << u'\n';
        return 1;
    }
    return status;
}
