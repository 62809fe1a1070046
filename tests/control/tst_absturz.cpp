// The whole program is killed in the middle of the second run: three
// competitors on course under the S4 and two finish times of the online window
// not assigned yet, all of them only in memory and in the device log. The
// program is started again in the same folder: it says that it was not ended
// cleanly, comes back on the same run and view with the same windows open and
// connected to their ports again, and its two timing windows get every one of
// the times back from the log, assigning nothing by themselves.

#include "control/programm.h"

#include "control/sitzung.h"
#include "model/startliste.h"
#include "platform/portverbindung.h"
#include "support/guitest.h"
#include "support/pseudoterminal.h"
#include "support/scriptedinteraction.h"
#include "support/simulator.h"
#include "support/testmain.h"
#include "timing/decoder/telegramm.h"
#include "timing/decoder/zeitnahmeprotokoll.h"

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

TStarter starter(std::int32_t nummer) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>("Starter " + std::to_string(nummer));
    s.Verein = KurzText<>("SC Oberau");
    s.Wettkampfklasse = KurzText<>("U12");
    return s;
}

QString skript(const TemporaeresArbeitsverzeichnis& verzeichnis, const QString& name,
               const QByteArray& inhalt) {
    QFile f(verzeichnis.pfad(name));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(inhalt);
    return f.fileName();
}

QStringList listenText(QListWidget* liste) {
    QStringList zeilen;
    for (int i = 0; i < liste->count(); ++i)
        zeilen << liste->item(i)->text();
    return zeilen;
}

} // namespace

class TstAbsturz : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killUnterDemSimulatorUndZurueckholen() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        {
            TWettkampf w;
            TStartListe liste;
            for (int n = 1; n <= 10; ++n)
                liste.push_back(starter(n));
            QCOMPARE(StartListeSchreiben(SicherungskopieDateiName, w, liste), 0);
        }
        // The devices keep their lines open after the script, as real ones do.
        SimulatorProzess s4({u"--geraet"_s, u"s4"_s, u"--tempo"_s, u"sofort"_s, u"--nachlauf"_s, u"120000"_s,
                             u"--skript"_s,
                             skript(verzeichnis, u"s4.txt"_s,
                                    "start 10:00:00.120\nstart 10:00:30.450\nstart 10:01:00.780\n")});
        SimulatorProzess tdc({u"--geraet"_s, u"tdc-rs232"_s, u"--nachlauf"_s, u"120000"_s, u"--skript"_s,
                              skript(verzeichnis, u"tdc.txt"_s, "ziel 42 1:01.11\nziel 43 1:02.22\n")});
        QVERIFY(s4.ok());
        QVERIFY(tdc.ok());
        PseudoTerminal led;
        QVERIFY(led.ok());

        QProcess programm;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        umgebung.insert(
            u"PISTORA_TEST_VERBINDEN"_s,
            u"lauf=2;ansicht=1;online=tdc-rs232:%1;s4=%2;led=%3"_s.arg(tdc.pfad(), s4.pfad(), led.pfad()));
        programm.setProcessEnvironment(umgebung);
        programm.setWorkingDirectory(verzeichnis.pfad());
        programm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programm.start(qEnvironmentVariable("PISTORA_PROGRAMM"), {});
        QVERIFY(programm.waitForStarted(10000));

        // Everything is in the log: the three starts with their marks, the two finish times.
        const auto imProtokoll = [&] {
            QFile log(verzeichnis.pfad(ProtokollDateiName(QDate::currentDate())));
            if (!log.open(QIODevice::ReadOnly))
                return false;
            int s4Rahmen = 0, tdcRahmen = 0;
            bool dreiAufDerStrecke = false;
            for (const ProtokollEintrag& e : ProtokollLesen(log.readAll())) {
                if (e.art == u"rahmen"_s && e.instrument == u"s4"_s)
                    ++s4Rahmen;
                if (e.art == u"rahmen"_s && e.instrument == u"tdc-rs232"_s)
                    ++tdcRahmen;
                if (e.art == u"s4-stand"_s)
                    dreiAufDerStrecke = e.daten.count('@') == 3;
            }
            return s4Rahmen == 3 && tdcRahmen == 2 && dreiAufDerStrecke;
        };
        QTRY_VERIFY_WITH_TIMEOUT(imProtokoll(), 60000);
        QVERIFY(QFile::exists(verzeichnis.pfad(u"Pistora.laeuft"_s)));
        // The session as the desk had it.
        const auto sitzung = [&]() -> std::optional<Sitzungsstand> {
            QFile datei(verzeichnis.pfad(SitzungsDateiName));
            return datei.open(QIODevice::ReadOnly) ? SitzungAusText(datei.readAll()) : std::nullopt;
        };
        QTRY_VERIFY_WITH_TIMEOUT(sitzung() && sitzung()->lauf == 2 && sitzung()->ansicht == 1 &&
                                     sitzung()->onlinePort == tdc.pfad() && sitzung()->s4Port == s4.pfad() &&
                                     sitzung()->ledPort == led.pfad() &&
                                     sitzung()->s4Startfolge.Starter[2].StartStatus == 1,
                                 20000);
        programm.kill(); // SIGKILL
        QVERIFY(programm.waitForFinished(10000));
        QCOMPARE(programm.exitStatus(), QProcess::CrashExit);

        // Started again, here: the backup copy loaded, every offer taken.
        ScriptedInteraction dialoge;
        dialoge.antworteFrage(true); // load the backup copy
        dialoge.antworteFrage(true); // online times back
        dialoge.antworteFrage(true); // S4 marks back
        {
            Programm wieder(true);
            wieder.starten();
            QVERIFY(!dialoge.nachrichten().isEmpty());
            QVERIFY2(dialoge.nachrichten()[0].contains(u"nicht ordnungsgemäß beendet"_s),
                     qPrintable(dialoge.nachrichten()[0]));
            // Back where it was: run, view, windows, ports; only then the questions of the log.
            QCOMPARE(dialoge.fragen().size(), 3);
            QCOMPARE(dialoge.nachrichten().size(), 1);
            QCOMPARE(wieder.controlForm().dokument().startListe.size(), 10u);
            QCOMPARE(wieder.controlForm().aktuelleLaufNummer(), 2);
            QCOMPARE(wieder.controlForm().ansicht(), 1);
            QVERIFY(wieder.raceTimeForm().isVisible());
            QCOMPARE(wieder.raceTimeForm().instrumentType(), Instrument::TdcRs232);
            QCOMPARE(wieder.raceTimeForm().aktuelleLaufNummer(), 2);
            QVERIFY(wieder.raceTimeForm().verbindung().istVerbunden());
            QCOMPARE(wieder.raceTimeForm().verbindung().portName(), tdc.pfad());
            QVERIFY(wieder.algeS4OnlineForm().isVisible());
            QVERIFY(wieder.algeS4OnlineForm().verbindung().istVerbunden());
            QCOMPARE(wieder.algeS4OnlineForm().verbindung().portName(), s4.pfad());
            QCOMPARE(wieder.algeS4OnlineForm().aktuelleLaufNummer(), 2);
            QVERIFY(wieder.laufschriftForm().verbindung().istVerbunden());
            QCOMPARE(wieder.laufschriftForm().verbindung().portName(), led.pfad());

            QCOMPARE(
                kind<QPlainTextEdit>(&wieder.raceTimeForm(), "NichtZugeordneteZeitenMemo")
                    ->toPlainText()
                    .split(u'\n'),
                (QStringList{u"StNr 0042, Lauf 2, Zeit 1:01,11"_s, u"StNr 0043, Lauf 2, Zeit 1:02,22"_s}));
            QCOMPARE(listenText(kind<QListWidget>(&wieder.algeS4OnlineForm(), "StartZeitenListBox")),
                     (QStringList{u"1 -> 10:00:00,120"_s, u"2 -> 10:00:30,450"_s, u"3 -> 10:01:00,780"_s}));
            QCOMPARE(wieder.algeS4OnlineForm().zeitnahme().amStart(), 4);
            // Nothing was assigned.
            for (const TStarter& s : wieder.controlForm().dokument().startListe) {
                QCOMPARE(s.ZeitErsterLauf, 0);
                QCOMPARE(s.ZeitZweiterLauf, 0);
            }
            QCOMPARE(dialoge.unbeantwortet(), 0);
        }
        QVERIFY(!QFile::exists(verzeichnis.pfad(SitzungsDateiName)));

        // After the clean end the next start is as always: nothing opened.
        dialoge.zuruecksetzen();
        dialoge.antworteFrage(false);
        {
            Programm sauber(true);
            sauber.starten();
            QVERIFY(dialoge.nachrichten().isEmpty());
            QCOMPARE(sauber.controlForm().aktuelleLaufNummer(), 1);
            QVERIFY(!sauber.raceTimeForm().isVisible());
            QVERIFY(!sauber.algeS4OnlineForm().isVisible());
        }
        // A clean end takes the marker away.
        QVERIFY(!QFile::exists(verzeichnis.pfad(u"Pistora.laeuft"_s)));
    }
};

PISTORA_TEST_MAIN(TstAbsturz)
#include "tst_absturz.moc"
