// The online window is kept busy for a second, in steps of a quarter second
// (a slow laptop repainting a projector and a full grid), while a TDC/Timy
// sends its finish lines over a real pseudo-terminal in two pieces 150 ms
// apart. A busy window may show a time later; it must never cut a line or
// lose its time.

#include "timing/decoder/telegramm.h"
#include "timing/racetimeform.h"

#include "model/laufzeit.h"
#include "model/startliste.h"
#include "platform/portverbindung.h"
#include "support/guitest.h"
#include "support/pseudoterminal.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

class TstBeschaeftigtesFenster : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keineZeitGehtVerloren() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        ScriptedInteraction dialoge;
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
        RaceDocument dokument;
        constexpr int Anzahl = 8;
        for (int n = 1; n <= Anzahl; ++n) {
            TStarter s;
            s.StartNummer = n;
            s.Name = KurzText<>("Starter " + std::to_string(n));
            dokument.startListe.push_back(s);
        }
        TRaceTimeForm form(dokument);
        form.OpenOnlineWindow(1, Instrument::TdcRs232);
        PseudoTerminal geraet;
        QVERIFY(geraet.ok());
        kind<QComboBox>(&form, "ComPortComboBox")->setEditText(geraet.pfad());
        QTest::mouseClick(kind<QPushButton>(&form, "ConnectButton"), Qt::LeftButton);
        QVERIFY(form.verbindung().istVerbunden());

        // The device: every line in two pieces, 150 ms apart. The first piece
        // comes while the window breathes, the second while it is busy again.
        std::thread sender([&geraet] {
            std::this_thread::sleep_for(std::chrono::milliseconds(260));
            for (int n = 1; n <= Anzahl; ++n) {
                const QByteArray zeile =
                    u" %1 RT  00:01:%2.00   00\r"_s.arg(n, 4, 10, QChar(u'0')).arg(10 + n).toLatin1();
                geraet.schreiben(zeile.first(12));
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                geraet.schreiben(zeile.sliced(12));
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
        });
        // The window: busy for a second, in steps, between short breaths.
        for (int schritt = 0; schritt < 4; ++schritt) {
            QThread::msleep(250);
            QTest::qWait(30);
        }
        sender.join();

        QTRY_VERIFY(StarterMitNummer(Anzahl, dokument.startListe)->ZeitErsterLauf != 0);
        for (int n = 1; n <= Anzahl; ++n) {
            const TStarter& s = *StarterMitNummer(n, dokument.startListe);
            QCOMPARE(s.ZeitErsterLauf, 60000 + (10 + n) * 1000);
            QCOMPARE(s.StartIndexErsterLauf, n); // in the order they came
        }
        QCOMPARE(kind<QPlainTextEdit>(&form, "NichtZugeordneteZeitenMemo")->toPlainText(), QString());
        QVERIFY(!kind<QPlainTextEdit>(&form, "ComMemo")->toPlainText().contains(u"nicht zugeordnet"_s));
        form.close();
    }
};

PISTORA_TEST_MAIN(TstBeschaeftigtesFenster)
#include "tst_beschaeftigtesfenster.moc"
