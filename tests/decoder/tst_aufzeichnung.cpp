// The real TdC 8001 captures (two whole races) through `pistora replay`, and
// the command's arguments and failures.
//
// How the runs are split and what they must give: support/tdcrennen.h.

#include "timing/decoder/telegramm.h"
#include "timing/decoder/wiedergabe.h"
#include "timing/decoder/zeitnahmeprotokoll.h"

#include "model/laufzeit.h"
#include "model/startliste.h"
#include "support/tdcrennen.h"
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
    // Each test starts in the precision mode Genauigkeit::Abschneiden, so a mode left behind by an
    // earlier test cannot change the stored times compared below.
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    // There are four rows per capture. Three write the capture as a plain file with CR, CR LF or
    // LF. The fourth feeds the same lines through the program's own day log, using CR LF.
    void zweiRennenDurchReplay_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QByteArray>("ende");
        // The program's own device log instead of the timer's capture.
        QTest::addColumn<bool>("protokoll");
        for (const char* datei : {"alge-tdc8001-rs232-live-1.txt", "alge-tdc8001-rs232-live-2.txt"}) {
            QTest::addRow("%s CR", datei) << QString::fromLatin1(datei) << QByteArray("\r") << false;
            QTest::addRow("%s CR LF", datei) << QString::fromLatin1(datei) << QByteArray("\r\n") << false;
            QTest::addRow("%s LF", datei) << QString::fromLatin1(datei) << QByteArray("\n") << false;
            QTest::addRow("%s Protokoll", datei) << QString::fromLatin1(datei) << QByteArray("\r\n") << true;
        }
    }

    // The capture is split into its two runs and a start list is written from it. Each run is
    // replayed into that one start list file, then the file is read back and compared with what
    // the capture must give.
    void zweiRennenDurchReplay() {
        QFETCH(QString, datei);
        QFETCH(QByteArray, ende);
        QFETCH(bool, protokoll);
        const Rennen rennen = rennenAusAufzeichnung(geraetedatei(datei));
        // More than 60 bibs guards against a capture that parsed into almost nothing and would let
        // every later check pass trivially.
        QVERIFY(rennen.startNummern.size() > 60);

        QTemporaryDir ordner;
        const QString startliste = ordner.filePath(u"rennen.stlst"_s);
        TWettkampf wettkampf;
        wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft");
        const TStartListe liste = startlisteFuer(rennen);
        QCOMPARE(StartListeSchreiben(startliste, wettkampf, liste), 0);

        // One log of the day holds both runs, amid the lines of an S4, partial
        // frames dropped on the line and frames taken back after a crash.
        const QDateTime tag(QDate(2026, 1, 17), QTime(10, 0));
        // The clock moves 7 ms past 10:00 on each call, so its third call gives 10:00:00.021. n
        // counts clock calls, not lines, so the noise below is spread by how often the log asks
        // for the time.
        if (protokoll) {
            Zeitnahmeprotokoll log(ordner.path());
            int n = 0;
            log.uhrSetzen([&] { return tag.addMSecs(++n * 7); });
            for (int lauf = 1; lauf <= 2; ++lauf)
                for (const QByteArray& zeile : rennen.lauf[lauf - 1]) {
                    QVERIFY(log.rahmen(u"tdc-rs232", lauf, Rahmen{zeile, ende, 0, false}));
                    if (n % 5 == 0)
                        QVERIFY(log.rahmen(u"tdc-rs232", lauf, Rahmen{zeile.left(10), {}, 0, true}));
                    if (n % 7 == 0)
                        QVERIFY(log.rahmen(u"s4", lauf, Rahmen{"0001 SZ 10:00:01.23 00", "\r", 0, false}));
                    if (n % 11 == 0)
                        QVERIFY(log.eintrag(u"tdc-rs232", lauf, ProtokollArt::Zurueckgeholt, zeile + ende));
                }
        }

        for (int lauf = 1; lauf <= 2; ++lauf) {
            // With the log, both runs read the same day file named by ProtokollDateiName.
            // Otherwise each run gets its own file.
            const QString aufzeichnung = protokoll ? ordner.filePath(ProtokollDateiName(tag.date()))
                                                   : ordner.filePath(u"lauf%1.txt"_s.arg(lauf));
            if (!protokoll)
                schreiben(aufzeichnung, mitZeilenende(rennen.lauf[lauf - 1], ende));
            QString aus, fehl;
            // Both runs write into the same start list file, so run 2 starts from the list that
            // run 1 left behind.
            QCOMPARE(replay({u"--instrument"_s, u"tdc-rs232"_s, u"--lauf"_s, QString::number(lauf),
                             u"--startliste"_s, startliste, aufzeichnung},
                            &aus, &fehl),
                     0);
            // Nothing at all may go to the error stream, not even a warning.
            QCOMPARE(fehl, QString());
            // The count of unassigned lines per run must match what the race expects for that run.
            QCOMPARE(aus.count(u"nicht zugeordnet: StNr "_s), rennen.nichtZugeordnet[lauf - 1]);
        }

        TWettkampf gelesenerWettkampf;
        TStartListe gelesen;
        QCOMPARE(StartListeLesen(startliste, gelesenerWettkampf, gelesen), 0);
        // The competition data written at the start must survive both rewrites of the file
        // unchanged.
        QCOMPARE(gelesenerWettkampf, wettkampf);
        QCOMPARE(gelesen.size(), liste.size());
        // abweichungVomRennen gives an empty text when the list matches the race, and otherwise
        // the message to fail with.
        if (const QString abweichung = abweichungVomRennen(gelesen, rennen); !abweichung.isEmpty())
            QFAIL(qPrintable(abweichung));

        // The corrections the captures are known for, as the timer printed them.
        const auto zeit = [&](int nr, int lauf) {
            // Times are in milliseconds, so 59760 is 59.76 s, the same value the TDC RS232 frame
            // test prints as 00:00:59.76.
            return StarterMitNummer(nr, gelesen)->Zeit(lauf);
        };
        // The capture is chosen by the end of its file name, since the two races have different
        // known corrections.
        if (datei.endsWith(u"1.txt")) {
            QCOMPARE(zeit(1, 1), 59760);
            QCOMPARE(zeit(42, 1), 53460);
            QCOMPARE(zeit(42, 2), 78140);
            QCOMPARE(zeit(43, 2), 54860); // cleared, then given the 11:01:49 impulse
            QCOMPARE(zeit(44, 2), 36400); // entered on the keypad
            // Bib 43 must come after bib 42 in the start order of run 2.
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
        // The template holds one starter per bib of the capture, in capture order, with nothing
        // else set.
        TStartListe vorlage;
        for (int bib : rennen.startNummern) {
            TStarter s;
            s.StartNummer = bib;
            vorlage.push_back(s);
        }
        // The reference feeds run 1 line by line, with no line ends at all.
        TStartListe einzeln = vorlage;
        for (const QByteArray& z : rennen.lauf[0])
            AufzeichnungEinspeisen(z, Instrument::TdcRs232, 1, einzeln);
        for (const QByteArray& ende :
             {QByteArray("\r"), QByteArray("\r\n"), QByteArray("\n"), QByteArray("\n\r")}) {
            TStartListe liste = vorlage;
            const WiedergabeZaehler z =
                AufzeichnungEinspeisen(mitZeilenende(rennen.lauf[0], ende), Instrument::TdcRs232, 1, liste);
            // The line count equals the number of lines, so the second byte of a two-byte end
            // never counts as an extra line.
            QCOMPARE(z.zeilen, int(rennen.lauf[0].size()));
            QVERIFY(z.falscheLaenge > 0); // the "n" lines
            QVERIFY(liste == einzeln);
        }
    }

    // Usage errors end with status 2 and unreadable files with status 1. STARTLISTE and
    // AUFZEICHNUNG are relative names that resolve in the temporary directory the test switches
    // into.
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
        // Here --lauf is the last argument, so it has no value to take.
        QTest::newRow("run without value")
            << QStringList{u"--instrument"_s, u"rei2"_s, u"--startliste"_s, st, auf, u"--lauf"_s} << 2
            << u"einer Option fehlt ihr Wert"_s;
        // fehlt.txt and fehlt.stlst are never created, so reading them must fail.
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
        // This switches into the temporary directory so the relative file names of the rows land
        // there.
        QVERIFY(QDir::setCurrent(ordner.path()));
        TStartListe liste(1);
        liste.front().StartNummer = 1;
        QCOMPARE(StartListeSchreiben(u"STARTLISTE"_s, TWettkampf{}, liste), 0);
        // The capture is one REI 2 line ending in CR LF. The corrected call below expects it
        // stored as StNr 1 with time 1:02,03.
        schreiben(u"AUFZEICHNUNG"_s, "RE     1a  010203              \r\n");
        // The start list bytes are kept, to prove below that a failing call leaves the file
        // untouched.
        QFile vorher(u"STARTLISTE"_s);
        QVERIFY(vorher.open(QIODevice::ReadOnly));
        const QByteArray inhalt = vorher.readAll();
        vorher.close();

        QString aus, fehl;
        QCOMPARE(replay(argumente, &aus, &fehl), status);
        QVERIFY2(fehl.contains(meldung), qPrintable(fehl));
        // A failing call prints nothing on the normal output.
        QCOMPARE(aus, QString());
        QVERIFY(vorher.open(QIODevice::ReadOnly));
        QCOMPARE(vorher.readAll(), inhalt);
        // Exactly the two files written here may exist, so the failing call created no other file.
        QCOMPARE(QDir().entryList(QDir::Files).size(), 2);

        // The same call, put right, stores the REI 2 finish.
        if (status == 2 && argumente.contains(u"rei2"_s)) {
            // aus is overwritten by replay, so the text from the failed call does not leak into
            // this check.
            QCOMPARE(replay({u"--instrument"_s, u"rei2"_s, u"--lauf"_s, u"1"_s, u"--startliste"_s,
                             u"STARTLISTE"_s, u"AUFZEICHNUNG"_s},
                            &aus),
                     0);
            QVERIFY2(aus.startsWith(u"gespeichert: StNr 1, Lauf 1, Zeit 1:02,03, Startindex 1\n"_s),
                     qPrintable(aus));
        }
        // Switching away from the directory means it is no longer the working directory when
        // QTemporaryDir removes it at the end of the scope.
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
    }

    // --help succeeds with status 0 and prints the usage text, which must name the tdc-rs232
    // instrument.
    void hilfe() {
        QString aus;
        QCOMPARE(replay({u"--help"_s}, &aus), 0);
        QVERIFY(aus.startsWith(u"Aufruf: pistora replay --instrument"_s));
        QVERIFY(aus.contains(u"tdc-rs232"_s));
    }
};

PISTORA_TEST_MAIN(TstAufzeichnung)
#include "tst_aufzeichnung.moc"
