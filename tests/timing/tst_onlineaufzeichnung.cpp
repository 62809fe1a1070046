// The real TdC 8001 captures played by the device simulator on a
// pseudo-terminal into the online timing window, as a timer at the finish
// would send them: every starter ends with the run time, start index and
// disqualification the capture determines, with CR, CR LF and LF line ends.
// The runs are split as support/tdcrennen.h says.

#include "timing/decoder/telegramm.h"
#include "timing/racetimeform.h"

#include "model/laufzeit.h"
#include "model/startliste.h"
#include "platform/portverbindung.h"
#include "support/guitest.h"
#include "support/scriptedinteraction.h"
#include "support/simulator.h"
#include "support/tdcrennen.h"
#include "support/testmain.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

class TstOnlineAufzeichnung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zweiRennenUeberPty_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("ende");
        QTest::addColumn<QString>("tempo");
        // One race byte by byte at the device's own 9600 Bd, the others with
        // every line sent back to back as fast as the line takes them.
        for (const char* datei : {"alge-tdc8001-rs232-live-1.txt", "alge-tdc8001-rs232-live-2.txt"})
            for (const char* ende : {"cr", "crlf", "lf"}) {
                const bool echt = QByteArray(datei).endsWith("1.txt") && QByteArray(ende) == "cr";
                QTest::addRow("%s %s", datei, ende) << QString::fromLatin1(datei) << QString::fromLatin1(ende)
                                                    << (echt ? u"echt"_s : u"sofort"_s);
            }
    }

    void zweiRennenUeberPty() {
        QFETCH(QString, datei);
        QFETCH(QString, ende);
        QFETCH(QString, tempo);
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
        TemporaeresArbeitsverzeichnis verzeichnis;
        ScriptedInteraction dialoge;
        const Rennen rennen = rennenAusAufzeichnung(geraetedatei(datei));
        RaceDocument dokument;
        dokument.startListe = startlisteFuer(rennen);
        TRaceTimeForm form(dokument);
        auto* memo = kind<QPlainTextEdit>(&form, "ComMemo");
        auto* nichtZugeordnet = kind<QPlainTextEdit>(&form, "NichtZugeordneteZeitenMemo");

        for (int lauf = 1; lauf <= 2; ++lauf) {
            form.OpenOnlineWindow(lauf, Instrument::TdcRs232);
            QFile teil(verzeichnis.pfad(u"lauf%1.txt"_s.arg(lauf)));
            QVERIFY(teil.open(QIODevice::WriteOnly));
            teil.write(mitZeilenende(rennen.lauf[lauf - 1], "\n"));
            teil.close();

            // The simulator keeps the line open after its last line, as a timer
            // does: a terminal whose other end closes discards what is unread.
            SimulatorProzess sim({u"--geraet"_s, u"tdc-rs232"_s, u"--wiedergabe"_s, teil.fileName(),
                                  u"--ende"_s, ende, u"--abstand"_s, u"0"_s, u"--tempo"_s, tempo,
                                  u"--nachlauf"_s, u"120000"_s});
            QVERIFY(sim.ok());
            kind<QComboBox>(&form, "ComPortComboBox")->setEditText(sim.pfad());
            QTest::mouseClick(kind<QPushButton>(&form, "ConnectButton"), Qt::LeftButton);
            QVERIFY(form.verbindung().istVerbunden());
            QCOMPARE(dialoge.nachrichten().constLast(), u"COM Port wurde aktiviert"_s);

            // Every line of the run is logged once: times, impulses, "n" lines alike.
            const int erwartet = int(rennen.lauf[lauf - 1].size());
            if (!QTest::qWaitFor([&] { return memo->blockCount() >= erwartet; }, 30000)) {
                sim.prozess().waitForFinished(3000);
                QFAIL(qPrintable(u"%1 von %2 Zeilen; Simulator: %3 %4; Fenster: %5"_s.arg(memo->blockCount())
                                     .arg(erwartet)
                                     .arg(QString::fromLocal8Bit(sim.ausgabe()),
                                          QString::fromLocal8Bit(sim.prozess().readAllStandardError()),
                                          kind<QLabel>(&form, "VerbindungsLabel")->text())));
            }
            QCOMPARE(memo->toPlainText().split(u'\n'), [&] {
                QStringList zeilen;
                for (const QByteArray& z : rennen.lauf[lauf - 1])
                    zeilen << TelegrammAuswerten(Instrument::TdcRs232, z).text;
                return zeilen;
            }());
            QTRY_VERIFY_WITH_TIMEOUT(sim.ausgabe().contains("Wiedergabe beendet"), 30000);
            QTest::qWait(50); // nothing further comes
            QCOMPARE(memo->blockCount(), erwartet);
            const int zeilen = nichtZugeordnet->toPlainText().isEmpty() ? 0 : nichtZugeordnet->blockCount();
            QCOMPARE(zeilen, rennen.nichtZugeordnet[lauf - 1]);
            form.close(); // disconnects; showing it again empties the memos
        }

        if (const QString abweichung = abweichungVomRennen(dokument.startListe, rennen);
            !abweichung.isEmpty())
            QFAIL(qPrintable(abweichung));
        // The backup copy on disk holds the race as it ended.
        TWettkampf w;
        TStartListe gesichert;
        sicherungAbwarten();
        QCOMPARE(StartListeLesen(SicherungskopieDateiName, w, gesichert), 0);
        QCOMPARE(gesichert, dokument.startListe);
    }
};

PISTORA_TEST_MAIN(TstOnlineAufzeichnung)
#include "tst_onlineaufzeichnung.moc"
