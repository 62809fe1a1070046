/*
 * Turns the desk's session into indented JSON and back. SitzungsText nests each timing window's
 * settings under online, s4, led and live, and writes the S4 start order as pairs of number and
 * status. SitzungAusText falls back to defaults for missing keys and clamps or drops out-of-range
 * values, so a damaged file still yields a usable session. Only text that is no JSON object gives
 * nullopt.
 */
#include "sitzung.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

QByteArray SitzungsText(const Sitzungsstand& s) {
    QJsonArray folge;
    // Only the first AnzahlStarts entries are written, each as a two-element array.
    for (int i = 0; i < s.s4Startfolge.AnzahlStarts; ++i) {
        const TStartfolgeEintrag& e = s.s4Startfolge.Starter[std::size_t(i)];
        folge.append(QJsonArray{e.StartNummer, int(e.StartStatus)});
    }
    const QJsonObject objekt{
        {u"lauf"_s, s.lauf},
        {u"ansicht"_s, s.ansicht},
        {u"online"_s, QJsonObject{{u"offen"_s, s.onlineOffen},
                                  {u"instrument"_s, s.onlineInstrument},
                                  {u"port"_s, s.onlinePort}}},
        {u"s4"_s, QJsonObject{{u"offen"_s, s.s4Offen},
                              {u"port"_s, s.s4Port},
                              {u"auto"_s, s.s4Auto},
                              {u"intervall"_s, s.s4Intervall},
                              {u"startfolge"_s, folge}}},
        {u"led"_s, QJsonObject{{u"offen"_s, s.ledOffen}, {u"port"_s, s.ledPort}}},
        {u"live"_s, QJsonObject{{u"port"_s, s.livePort}}},
    };
    return QJsonDocument(objekt).toJson(QJsonDocument::Indented);
}

std::optional<Sitzungsstand> SitzungAusText(const QByteArray& text) {
    QJsonParseError fehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(text, &fehler);
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject())
        return std::nullopt;
    const QJsonObject o = dokument.object();
    Sitzungsstand s;
    // Anything but 2, a missing key included (it defaults to 1), gives run 1.
    s.lauf = o[u"lauf"_s].toInt(1) == 2 ? 2 : 1;
    // A missing view gives -1; e.g. 7 becomes 3 and -5 becomes -1.
    s.ansicht = std::clamp(o[u"ansicht"_s].toInt(-1), -1, 3);
    const QJsonObject online = o[u"online"_s].toObject();
    s.onlineOffen = online[u"offen"_s].toBool();
    s.onlineInstrument = online[u"instrument"_s].toInt();
    s.onlinePort = online[u"port"_s].toString();
    const QJsonObject s4 = o[u"s4"_s].toObject();
    s.s4Offen = s4[u"offen"_s].toBool();
    s.s4Port = s4[u"port"_s].toString();
    s.s4Auto = s4[u"auto"_s].toBool();
    // A missing interval gives 5000; e.g. 500 becomes 1000 and 12000 becomes 9000.
    s.s4Intervall = std::clamp(s4[u"intervall"_s].toInt(5000), 1000, 9000);
    const QJsonArray folge = s4[u"startfolge"_s].toArray();
    int anzahl = 0;
    for (const QJsonValue& v : folge) {
        // Entries after MaxStarts kept ones are dropped.
        if (anzahl >= TStarterListe::MaxStarts)
            break;
        const QJsonArray eintrag = v.toArray();
        const int nummer = eintrag.at(0).toInt();
        const int status = eintrag.at(1).toInt();
        // Bad entries are skipped without a gap, and a missing element reads as 0; e.g.
        // [[5,0],[0,1],[7,3],[9,2]] keeps 5 and 9 as entries 0 and 1.
        if (nummer <= 0 || status < 0 || status > 2)
            continue;
        s.s4Startfolge.Starter[std::size_t(anzahl)] = {nummer, std::uint8_t(status)};
        ++anzahl;
    }
    s.s4Startfolge.AnzahlStarts = anzahl;
    // The next index is not stored, so it is 1 after every read.
    s.s4Startfolge.NaechsterIndex = 1;
    const QJsonObject led = o[u"led"_s].toObject();
    s.ledOffen = led[u"offen"_s].toBool();
    s.ledPort = led[u"port"_s].toString();
    // 0, also for a missing key, means no live server; 70000 becomes 65535.
    s.livePort = std::clamp(o[u"live"_s].toObject()[u"port"_s].toInt(), 0, 65535);
    return s;
}
