// The timing windows and the device log: every frame is in the log before the
// window acts on it; after a crash the online window takes back the finish
// times the start list does not hold and the S4 window the marks not taken
// over, both only on the operator's word and without assigning anything; a
// disk that runs full under the log is said once while the timing goes on.

#include "s4umgebung.h"

#include "timing/decoder/telegramm.h"
#include "timing/decoder/zeitnahmeprotokoll.h"
#include "timing/racetimeform.h"

#include "model/laufzeit.h"
#include "model/startliste.h"
#include "support/groessengrenze.h"
#include "support/testmain.h"

#include <QFile>
#include <QTimer>

#include <csignal>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString heutigesProtokoll() {
    return QDir::current().filePath(ProtokollDateiName(Clock::current().now().date()));
}

struct OnlineFenster {
    OnlineFenster() {
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
        Clock::install(&uhr);
        for (int n = 1; n <= 3; ++n)
            dokument.startListe.push_back(s4Starter(n));
        dokument.folgerHinzufuegen(Folgerrolle::Tafel, AnzeigeFolger(anzeige, Folgerrolle::Tafel));
    }
    ~OnlineFenster() { Clock::install(nullptr); }
    QStringList memo(const char* name) {
        const QString t = kind<QPlainTextEdit>(&form, name)->toPlainText();
        return t.isEmpty() ? QStringList{} : t.split(u'\n');
    }

    TemporaeresArbeitsverzeichnis verzeichnis;
    ScriptedInteraction dialoge;
    TestUhr uhr;
    RaceDocument dokument;
    AnzeigeProtokoll anzeige;
    TRaceTimeForm form{dokument};
};

} // namespace

class TstGeraeteprotokoll : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each frame is in the log (and handed to the system) before the window
    // acts on it: when the first question of a frame comes up, its line is
    // already in the file.
    void rahmenVorDerVerarbeitungImProtokoll() {
        OnlineFenster f;
        f.form.OpenOnlineWindow(2, Instrument::TdcRs232);
        f.form.bytesEmpfangen(" 0002 RT  00:01:04.82   00\r\n 0007 RT  00:01:05.00   00\r 0003 R");
        QTRY_VERIFY(!kind<QTimer>(&f.form, "ComPortTimer")->isActive());
        const std::vector<ProtokollEintrag> e = ProtokollLesen(lesen(heutigesProtokoll()));
        QCOMPARE(e.size(), 4u);
        QCOMPARE(e[0].art, u"sitzung"_s);
        QCOMPARE(e[1].daten, QByteArray(" 0002 RT  00:01:04.82   00\r\n"));
        QCOMPARE(e[1].instrument, u"tdc-rs232"_s);
        QCOMPARE(e[1].lauf, 2);
        QCOMPARE(e[1].empfangen, f.uhr.jetzt);
        QCOMPARE(e[2].daten, QByteArray(" 0007 RT  00:01:05.00   00\r"));
        QCOMPARE(e[3].art, u"verworfen"_s);
        QCOMPARE(e[3].daten, QByteArray(" 0003 R"));
        QCOMPARE(f.memo("NichtZugeordneteZeitenMemo"), QStringList{u"StNr 0007, Lauf 2, Zeit 1:05,00"_s});

        // The S4 window logs its lines the same way, with its marks after each change.
        S4Umgebung s4(5);
        s4.start("10:00:00.000");
        const std::vector<ProtokollEintrag> alle = ProtokollLesen(lesen(heutigesProtokoll()));
        QCOMPARE(alle.size(), 3u); // its own day's file: the run's head, the line, the marks
        QCOMPARE(alle[1].instrument, u"s4"_s);
        QCOMPARE(alle[1].daten, s4Zeile(S4Impuls::Start, "10:00:00.000") + '\r');
        QCOMPARE(alle[2].art, u"s4-stand"_s);
        QCOMPARE(alle[2].daten, QByteArray("am=2;start=1@10:00:00,000;ziel="));
    }

    void onlineZeitenZurueckholen_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("zurückholen") << true;
        QTest::newRow("nicht zurückholen") << false;
    }

    // The run that crashed had received five frames: an unknown number, a time
    // that is in the start list (its backup copy was written), one whose backup
    // never came, a running time and a disqualification. Only the two finish
    // times the list does not hold come back, as unassigned times.
    void onlineZeitenZurueckholen() {
        QFETCH(bool, ja);
        OnlineFenster f;
        f.dokument.startListe.front().ZeitErsterLauf = 59760;
        f.dokument.startListe.front().StartIndexErsterLauf = 1;
        const TStartListe vorher = f.dokument.startListe;
        QString sitzung;
        {
            Zeitnahmeprotokoll abgestuerzt(f.verzeichnis.pfad());
            abgestuerzt.uhrSetzen([&] { return f.uhr.jetzt; });
            sitzung = abgestuerzt.sitzung();
            for (const char* rahmen : {" 0042 RT  00:01:01.11   00\r", " 0001 RT  00:00:59.76   00\r",
                                       " 0002 RT  00:01:02.50   00\r\n", " 0003 TT  00:00:30.00   00\r",
                                       "d0003 RT  00:01:00.00   00\r"}) {
                const QByteArray r(rahmen);
                const QByteArray ende = r.endsWith("\r\n") ? "\r\n" : "\r";
                QVERIFY(abgestuerzt.rahmen(u"tdc-rs232", 1, Rahmen{r.chopped(ende.size()), ende, 0, false}));
            }
        }
        f.form.zeitenZurueckholenAnbieten(
            SitzungLesen(f.verzeichnis.pfad(), sitzung, f.uhr.jetzt.date(), f.uhr.jetzt.date()));
        f.dialoge.antworteFrage(ja);
        f.form.OpenOnlineWindow(1, Instrument::TdcRs232);
        QCOMPARE(f.dialoge.fragen().size(), 1);
        QVERIFY(f.dialoge.fragen()[0].contains(u"2 Zielzeiten"_s));
        const QStringList erwartet = {u"StNr 0042, Lauf 1, Zeit 1:01,11"_s,
                                      u"StNr 0002, Lauf 1, Zeit 1:02,50"_s};
        QCOMPARE(f.memo("NichtZugeordneteZeitenMemo"), ja ? erwartet : QStringList{});
        // Nothing is assigned.
        QCOMPARE(f.dokument.startListe, vorher);
        QCOMPARE(f.anzeige.aufrufe.size(), 0u);

        // What came back is in this run's log too, so a second crash keeps it.
        int zurueck = 0;
        for (const ProtokollEintrag& e : ProtokollLesen(lesen(heutigesProtokoll())))
            if (e.sitzung == Zeitnahmeprotokoll::programm().sitzung() && e.art == u"zurueckgeholt")
                ++zurueck;
        QCOMPARE(zurueck, ja ? 2 : 0);

        // Asked once only.
        f.form.close();
        f.form.OpenOnlineWindow(1, Instrument::TdcRs232);
        QCOMPARE(f.dialoge.fragen().size(), 1);
        QCOMPARE(f.dialoge.unbeantwortet(), 0);
    }

    // The S4 window of the crashed run had four competitors started, took over
    // the first one's time and had a second finish impulse not taken over yet
    // when the program died, right after logging a fifth start (before its
    // marks were logged). The new window gets the marks back into its lists,
    // computes the pending net time and takes nothing over, not even with the
    // automatic take-over on.
    void s4MarkenZurueckholen() {
        GenauigkeitsmodusSetzen(Genauigkeit::Anzeigen);
        std::vector<ProtokollEintrag> eintraege;
        {
            S4Umgebung vorher(10);
            vorher.start("10:00:00.000");
            vorher.start("10:00:30.000");
            vorher.start("10:01:00.000");
            vorher.start("10:01:30.000");
            vorher.ziel("10:01:02.345");
            vorher.klicken("UebernehmenButton");
            QCOMPARE(vorher.starter(1).ZeitErsterLauf, 62345);
            vorher.ziel("10:01:40.000");
            // The last line reached the log; its marks did not any more.
            Zeitnahmeprotokoll::programm().rahmen(
                u"s4", 1, Rahmen{s4Zeile(S4Impuls::Start, "10:02:00.000"), "\r", 0, false});
            eintraege = SitzungLesen(QDir::currentPath(), Zeitnahmeprotokoll::programm().sitzung(),
                                     vorher.uhr.jetzt.date(), vorher.uhr.jetzt.date());
        }

        for (const bool ja : {true, false}) {
            S4Umgebung u(10);
            u.starter(1).ZeitErsterLauf = 62345;
            u.form.close();
            u.w<QCheckBox>("AutoUebernahmeCheckBox")->click();
            QVERIFY(u.form.zeitnahme().autoUebernahme());
            u.form.markenZurueckholenAnbieten(eintraege);
            u.dialoge.antworteFrage(ja);
            u.form.AlgeS4OnlineFenster(1);
            QCOMPARE(u.dialoge.fragen().size(), 1);
            QVERIFY2(u.dialoge.fragen()[0].contains(u"4 Startzeiten"_s) &&
                         u.dialoge.fragen()[0].contains(u"1 nicht übernommene Zielzeiten"_s),
                     qPrintable(u.dialoge.fragen()[0]));
            if (!ja) {
                QCOMPARE(u.liste("StartZeitenListBox"), QStringList());
                QCOMPARE(u.amStart(), u"1"_s);
                continue;
            }
            QCOMPARE(u.liste("StartZeitenListBox"),
                     (QStringList{u"2 -> 10:00:30,000"_s, u"3 -> 10:01:00,000"_s, u"4 -> 10:01:30,000"_s,
                                  u"5 -> 10:02:00,000"_s}));
            QCOMPARE(u.liste("ZielZeitenListBox"), QStringList{u"? 10:01:40,000"_s});
            QCOMPARE(u.amStart(), u"6"_s);
            QCOMPARE(u.imZiel(), u"2"_s);
            QCOMPARE(u.laufZeit(), u"2 -> 1:10,000"_s);
            u.uhr.weiter(20000);
            QTest::qWait(250);
            QCOMPARE(u.starter(2).ZeitErsterLauf, 0);
            QVERIFY(!u.form.zeitnahme().uebernahmeTimerAktiv());
            // The operator takes it over.
            u.klicken("UebernehmenButton");
            QCOMPARE(u.starter(2).ZeitErsterLauf, 70000);
        }
    }

    // The disk runs full under the log while times come in: one clear message,
    // every time still stored and in the backup copy, the log's earlier lines
    // unchanged and no torn line in it.
    void vollePlatteBeimProtokoll() {
        OnlineFenster f;
        f.form.OpenOnlineWindow(1, Instrument::TdcRs232);
        // A day's log grown larger than the backup copy.
        for (int i = 0; i < 400; ++i)
            f.form.bytesEmpfangen(" 0099 TT  00:00:30.00   00\r");
        Zeitnahmeprotokoll::programm().schliessen();
        const QByteArray vorher = lesen(heutigesProtokoll());
        QVERIFY(vorher.size() > 20000);
        {
            Groessengrenze limit(rlim_t(vorher.size() + 200));
            QVERIFY(limit.gesetzt());
            f.form.bytesEmpfangen(" 0001 RT  00:01:01.00   00\r");
            f.form.bytesEmpfangen(" 0002 RT  00:01:02.00   00\r");
            f.form.bytesEmpfangen(" 0003 RT  00:01:03.00   00\r");
            f.form.bytesEmpfangen(" 0077 RT  00:01:04.00   00\r");
        }
        QCOMPARE(f.dialoge.nachrichten().size(), 1);
        QVERIFY2(f.dialoge.nachrichten()[0].contains(u"Zeitnahme-Protokoll"_s),
                 qPrintable(f.dialoge.nachrichten()[0]));
        QVERIFY(f.dialoge.nachrichten()[0].contains(u"Die Zeitnahme läuft weiter"_s));
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(StarterMitNummer(n, f.dokument.startListe)->ZeitErsterLauf, 61000 + (n - 1) * 1000);
        QCOMPARE(f.memo("NichtZugeordneteZeitenMemo"), QStringList{u"StNr 0077, Lauf 1, Zeit 1:04,00"_s});
        TWettkampf w;
        TStartListe gesichert;
        sicherungAbwarten();
        QCOMPARE(StartListeLesen(SicherungskopieDateiName, w, gesichert), 0);
        QCOMPARE(gesichert, f.dokument.startListe);

        const QByteArray danach = lesen(heutigesProtokoll());
        QVERIFY(danach.startsWith(vorher));
        QVERIFY(danach.endsWith('\n'));
        QCOMPARE(qsizetype(ProtokollLesen(danach).size()), danach.count('\n'));
        QVERIFY(danach.size() <= vorher.size() + 200);

        // Room again: logged again, and no further message.
        f.form.bytesEmpfangen(" 0078 RT  00:01:05.00   00\r");
        QVERIFY(lesen(heutigesProtokoll()).contains("0078"));
        QCOMPARE(f.dialoge.nachrichten().size(), 1);
    }
};

PISTORA_TEST_MAIN(TstGeraeteprotokoll)
#include "tst_geraeteprotokoll.moc"
