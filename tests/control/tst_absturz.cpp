// The whole program is killed in the middle of a race: three competitors on
// course under the S4 and two finish times of the online window not assigned
// yet, all of them only in memory and in the device log. The program is
// started again in the same folder: it says that it was not ended cleanly, and
// its two timing windows get every one of them back from the log, assigning
// nothing by themselves.

#include "control/programm.h"

#include "model/startliste.h"
#include "support/guitest.h"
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

        QProcess programm;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        umgebung.insert(u"PISTORA_TEST_VERBINDEN"_s,
                        u"online=tdc-rs232:%1;s4=%2"_s.arg(tdc.pfad(), s4.pfad()));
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
            QCOMPARE(dialoge.fragen().size(), 1); // the backup copy, after the notice
            QCOMPARE(wieder.controlForm().dokument().startListe.size(), 10u);

            wieder.raceTimeForm().OpenOnlineWindow(1, Instrument::TdcRs232);
            QCOMPARE(dialoge.fragen().size(), 2);
            QCOMPARE(
                kind<QPlainTextEdit>(&wieder.raceTimeForm(), "NichtZugeordneteZeitenMemo")
                    ->toPlainText()
                    .split(u'\n'),
                (QStringList{u"StNr 0042, Lauf 1, Zeit 1:01,11"_s, u"StNr 0043, Lauf 1, Zeit 1:02,22"_s}));

            wieder.algeS4OnlineForm().AlgeS4OnlineFenster(1);
            QCOMPARE(dialoge.fragen().size(), 3);
            QCOMPARE(listenText(kind<QListWidget>(&wieder.algeS4OnlineForm(), "StartZeitenListBox")),
                     (QStringList{u"1 -> 10:00:00,120"_s, u"2 -> 10:00:30,450"_s, u"3 -> 10:01:00,780"_s}));
            QCOMPARE(wieder.algeS4OnlineForm().zeitnahme().amStart(), 4);
            // Nothing was assigned.
            for (const TStarter& s : wieder.controlForm().dokument().startListe)
                QCOMPARE(s.ZeitErsterLauf, 0);
            QCOMPARE(dialoge.unbeantwortet(), 0);
        }
        // A clean end takes the marker away.
        QVERIFY(!QFile::exists(verzeichnis.pfad(u"Pistora.laeuft"_s)));
    }
};

PISTORA_TEST_MAIN(TstAbsturz)
#include "tst_absturz.moc"
