// The real TdC 8001 captures (two whole races) through `pistora replay`, and
// the command's arguments and failures.
//
// How the runs are split: a capture holds both runs of a race. Run 2 begins
// at the first start impulse (a "C0" line with a blank flag) of a bib that
// already has a run time earlier in the capture: in file 1 that is bib 1 at
// 10:43:50, in file 2 the forerunner 999 at 13:13:01. Everything before goes
// to run 1, the rest to run 2.
//
// The expected result is worked out here from the capture's run-time lines
// and their flags alone: " " a new time (only the first result of a bib in a
// run counts, later ones are unassigned), "c" clears, "d" disqualifies, "i"
// replaces with a new start index. Bibs 999, 1000 and 1001 (forerunners) are
// not in the start list, so their times are unassigned.

#include "timing/decoder/telegramm.h"
#include "timing/decoder/wiedergabe.h"

#include "model/laufzeit.h"
#include "model/startliste.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

QByteArray geraetedatei(const QString& name) {
    QFile f(qEnvironmentVariable("PISTORA_DEVICEDATA") + u'/' + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("capture %s missing", qPrintable(f.fileName()));
    return f.readAll();
}

struct Ergebnis {
    std::int32_t zeit = 0;
    std::int32_t index = 0;
    bool disqualifiziert = false;
    friend bool operator==(const Ergebnis&, const Ergebnis&) = default;
};

bool istLaufzeit(const QByteArray& z) {
    return z.size() == 26 && z.mid(6, 2) == "RT";
}

struct Rennen {
    QList<QByteArray> lauf[2]; // the lines of run 1 and run 2
    std::map<int, Ergebnis> erwartet[2];
    int nichtZugeordnet[2] = {0, 0};
    std::vector<int> startNummern;
};

Rennen rennenAusAufzeichnung(const QByteArray& datei) {
    Rennen r;
    const QList<QByteArray> zeilen = datei.split('\n');
    std::map<int, bool> hatLaufzeit;
    int lauf = 0;
    for (const QByteArray& z : zeilen) {
        if (z.isEmpty())
            continue;
        const int bib = z.size() == 26 ? z.mid(1, 4).toInt() : 0;
        if (lauf == 0 && z.size() == 26 && z.at(0) == ' ' && z.mid(6, 2) == "C0" && hatLaufzeit[bib])
            lauf = 1;
        if (istLaufzeit(z) && z.at(0) != 'c')
            hatLaufzeit[bib] = true;
        r.lauf[lauf] << z;
    }
    for (const auto& [bib, _] : hatLaufzeit)
        if (bib > 0 && bib < 999)
            r.startNummern.push_back(bib);

    for (int l = 0; l < 2; ++l) {
        std::map<int, Ergebnis>& e = r.erwartet[l];
        for (int bib : r.startNummern)
            e[bib] = {};
        const auto naechsterIndex = [&] {
            int hoechster = 0;
            for (const auto& [_, x] : e)
                hoechster = std::max(hoechster, x.index);
            return hoechster + 1;
        };
        for (const QByteArray& z : r.lauf[l]) {
            if (!istLaufzeit(z))
                continue;
            const int bib = z.mid(1, 4).toInt();
            // HH:MM:SS.ff in columns 11 to 22
            const std::int32_t zeit = z.mid(10, 2).toInt() * 3600000 + z.mid(13, 2).toInt() * 60000 +
                                      std::int32_t(std::lround(z.mid(16, 6).trimmed().toDouble() * 1000));
            if (!e.count(bib)) {
                ++r.nichtZugeordnet[l];
                continue;
            }
            Ergebnis& x = e[bib];
            switch (z.at(0)) {
            case 'c':
                x = {};
                break;
            case 'd':
                x.disqualifiziert = true;
                break;
            case 'i':
                x = {zeit, naechsterIndex(), false};
                break;
            default:
                if (x.index != 0)
                    ++r.nichtZugeordnet[l];
                else
                    x = {zeit, naechsterIndex(), x.disqualifiziert};
            }
        }
    }
    return r;
}

QByteArray mitZeilenende(const QList<QByteArray>& zeilen, const QByteArray& ende) {
    QByteArray b;
    for (const QByteArray& z : zeilen)
        b += z + ende;
    return b;
}

void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

int replay(const QStringList& argumente, QString* aus = nullptr, QString* fehl = nullptr) {
    QString a, f;
    QTextStream ausgabe(&a), fehler(&f);
    const int status = WiedergabeBefehl(argumente, ausgabe, fehler);
    if (aus)
        *aus = a;
    if (fehl)
        *fehl = f;
    return status;
}

} // namespace

class TstAufzeichnung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    void zweiRennenDurchReplay_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QByteArray>("ende");
        for (const char* datei : {"alge-tdc8001-rs232-live-1.txt", "alge-tdc8001-rs232-live-2.txt"}) {
            QTest::addRow("%s CR", datei) << QString::fromLatin1(datei) << QByteArray("\r");
            QTest::addRow("%s CR LF", datei) << QString::fromLatin1(datei) << QByteArray("\r\n");
            QTest::addRow("%s LF", datei) << QString::fromLatin1(datei) << QByteArray("\n");
        }
    }

    void zweiRennenDurchReplay() {
        QFETCH(QString, datei);
        QFETCH(QByteArray, ende);
        const Rennen rennen = rennenAusAufzeichnung(geraetedatei(datei));
        QVERIFY(rennen.startNummern.size() > 60);

        QTemporaryDir ordner;
        const QString startliste = ordner.filePath(u"rennen.stlst"_s);
        TWettkampf wettkampf;
        wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft");
        TStartListe liste;
        for (int bib : rennen.startNummern) {
            TStarter s;
            s.StartNummer = bib;
            s.Name = KurzText<>("Starter " + std::to_string(bib));
            liste.push_back(s);
        }
        QCOMPARE(StartListeSchreiben(startliste, wettkampf, liste), 0);

        for (int lauf = 1; lauf <= 2; ++lauf) {
            const QString aufzeichnung = ordner.filePath(u"lauf%1.txt"_s.arg(lauf));
            schreiben(aufzeichnung, mitZeilenende(rennen.lauf[lauf - 1], ende));
            QString aus, fehl;
            QCOMPARE(replay({u"--instrument"_s, u"tdc-rs232"_s, u"--lauf"_s, QString::number(lauf),
                             u"--startliste"_s, startliste, aufzeichnung},
                            &aus, &fehl),
                     0);
            QCOMPARE(fehl, QString());
            QCOMPARE(aus.count(u"nicht zugeordnet: StNr "_s), rennen.nichtZugeordnet[lauf - 1]);
        }

        TWettkampf gelesenerWettkampf;
        TStartListe gelesen;
        QCOMPARE(StartListeLesen(startliste, gelesenerWettkampf, gelesen), 0);
        QCOMPARE(gelesenerWettkampf, wettkampf);
        QCOMPARE(gelesen.size(), liste.size());
        for (const TStarter& s : gelesen)
            for (int lauf = 1; lauf <= 2; ++lauf) {
                const Ergebnis ist{s.Zeit(lauf), s.StartIndex(lauf), s.Disqualifiziert(lauf)};
                const Ergebnis& soll = rennen.erwartet[lauf - 1].at(s.StartNummer);
                if (!(ist == soll))
                    QFAIL(qPrintable(u"StNr %1, Lauf %2: %3/%4/%5 statt %6/%7/%8"_s.arg(s.StartNummer)
                                         .arg(lauf)
                                         .arg(ist.zeit)
                                         .arg(ist.index)
                                         .arg(ist.disqualifiziert)
                                         .arg(soll.zeit)
                                         .arg(soll.index)
                                         .arg(soll.disqualifiziert)));
            }

        // The corrections the captures are known for, as the timer printed them.
        const auto zeit = [&](int nr, int lauf) {
            return StarterMitNummer(nr, gelesen)->Zeit(lauf);
        };
        if (datei.endsWith(u"1.txt")) {
            QCOMPARE(zeit(1, 1), 59760);
            QCOMPARE(zeit(42, 1), 53460);
            QCOMPARE(zeit(42, 2), 78140);
            QCOMPARE(zeit(43, 2), 54860); // cleared, then given the 11:01:49 impulse
            QCOMPARE(zeit(44, 2), 36400); // entered on the keypad
            QVERIFY(StarterMitNummer(43, gelesen)->StartIndexZweiterLauf >
                    StarterMitNummer(42, gelesen)->StartIndexZweiterLauf);
        } else {
            QCOMPARE(zeit(95, 1), 58230);
            QCOMPARE(zeit(96, 1), 58230); // the i lines of 95's times
            QCOMPARE(zeit(96, 2), 60420);
        }
    }

    // The same capture cut into frames with every line end gives the same list
    // as going through the lines one by one.
    void zeilenendenGleichwertig() {
        const Rennen rennen = rennenAusAufzeichnung(geraetedatei(u"alge-tdc8001-rs232-live-1.txt"_s));
        TStartListe vorlage;
        for (int bib : rennen.startNummern) {
            TStarter s;
            s.StartNummer = bib;
            vorlage.push_back(s);
        }
        TStartListe einzeln = vorlage;
        for (const QByteArray& z : rennen.lauf[0])
            AufzeichnungEinspeisen(z, Instrument::TdcRs232, 1, einzeln);
        for (const QByteArray& ende :
             {QByteArray("\r"), QByteArray("\r\n"), QByteArray("\n"), QByteArray("\n\r")}) {
            TStartListe liste = vorlage;
            const WiedergabeZaehler z =
                AufzeichnungEinspeisen(mitZeilenende(rennen.lauf[0], ende), Instrument::TdcRs232, 1, liste);
            QCOMPARE(z.zeilen, int(rennen.lauf[0].size()));
            QVERIFY(z.falscheLaenge > 0); // the "n" lines
            QVERIFY(liste == einzeln);
        }
    }

    void falscheArgumente_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("meldung");
        const QString st = u"STARTLISTE"_s, auf = u"AUFZEICHNUNG"_s;
        QTest::newRow("no instrument")
            << QStringList{u"--lauf"_s, u"1"_s, u"--startliste"_s, st, auf} << 2 << u"--instrument fehlt"_s;
        QTest::newRow("unknown instrument")
            << QStringList{u"--instrument"_s, u"alge"_s, u"--lauf"_s, u"1"_s, u"--startliste"_s, st, auf} << 2
            << u"unbekanntes Instrument \"alge\""_s;
        QTest::newRow("run 3") << QStringList{u"--instrument"_s, u"rei2"_s, u"--lauf"_s, u"3"_s,
                                              u"--startliste"_s, st,        auf}
                               << 2 << u"--lauf muss 1 oder 2 sein"_s;
        QTest::newRow("no start list") << QStringList{u"--instrument"_s, u"rei2"_s, u"--lauf"_s, u"1"_s, auf}
                                       << 2 << u"--startliste fehlt"_s;
        QTest::newRow("no capture") << QStringList{u"--instrument"_s, u"rei2"_s, u"--lauf"_s, u"1"_s,
                                                   u"--startliste"_s, st}
                                    << 2 << u"die Aufzeichnung fehlt"_s;
        QTest::newRow("two captures")
            << QStringList{u"--instrument"_s, u"rei2"_s, u"--lauf"_s, u"1"_s, u"--startliste"_s, st, auf, auf}
            << 2 << u"nur eine Aufzeichnung"_s;
        QTest::newRow("unknown option")
            << QStringList{u"--instrument"_s, u"rei2"_s,         u"--lauf"_s, u"1"_s,
                           u"--x"_s,          u"--startliste"_s, st,          auf}
            << 2 << u"unbekannte Option \"x\""_s;
        QTest::newRow("run without value")
            << QStringList{u"--instrument"_s, u"rei2"_s, u"--startliste"_s, st, auf, u"--lauf"_s} << 2
            << u"einer Option fehlt ihr Wert"_s;
        QTest::newRow("capture missing")
            << QStringList{u"--instrument"_s, u"rei2"_s, u"--lauf"_s,   u"1"_s,
                           u"--startliste"_s, st,        u"fehlt.txt"_s}
            << 1 << u"die Aufzeichnung \"fehlt.txt\" kann nicht gelesen werden"_s;
        QTest::newRow("start list missing")
            << QStringList{u"--instrument"_s, u"rei2"_s,        u"--lauf"_s, u"1"_s,
                           u"--startliste"_s, u"fehlt.stlst"_s, auf}
            << 1 << u"die Startliste \"fehlt.stlst\" kann nicht gelesen werden"_s;
    }

    void falscheArgumente() {
        QFETCH(QStringList, argumente);
        QFETCH(int, status);
        QFETCH(QString, meldung);

        QTemporaryDir ordner;
        QVERIFY(QDir::setCurrent(ordner.path()));
        TStartListe liste(1);
        liste.front().StartNummer = 1;
        QCOMPARE(StartListeSchreiben(u"STARTLISTE"_s, TWettkampf{}, liste), 0);
        schreiben(u"AUFZEICHNUNG"_s, "RE     1a  010203              \r\n");
        QFile vorher(u"STARTLISTE"_s);
        QVERIFY(vorher.open(QIODevice::ReadOnly));
        const QByteArray inhalt = vorher.readAll();
        vorher.close();

        QString aus, fehl;
        QCOMPARE(replay(argumente, &aus, &fehl), status);
        QVERIFY2(fehl.contains(meldung), qPrintable(fehl));
        QCOMPARE(aus, QString());
        QVERIFY(vorher.open(QIODevice::ReadOnly));
        QCOMPARE(vorher.readAll(), inhalt);
        QCOMPARE(QDir().entryList(QDir::Files).size(), 2);

        // The same call, put right, stores the REI 2 finish.
        if (status == 2 && argumente.contains(u"rei2"_s)) {
            QCOMPARE(replay({u"--instrument"_s, u"rei2"_s, u"--lauf"_s, u"1"_s, u"--startliste"_s,
                             u"STARTLISTE"_s, u"AUFZEICHNUNG"_s},
                            &aus),
                     0);
            QVERIFY2(aus.startsWith(u"gespeichert: StNr 1, Lauf 1, Zeit 1:02,03, Startindex 1\n"_s),
                     qPrintable(aus));
        }
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
    }

    void hilfe() {
        QString aus;
        QCOMPARE(replay({u"--help"_s}, &aus), 0);
        QVERIFY(aus.startsWith(u"Aufruf: pistora replay --instrument"_s));
        QVERIFY(aus.contains(u"tdc-rs232"_s));
    }
};

PISTORA_TEST_MAIN(TstAufzeichnung)
#include "tst_aufzeichnung.moc"
