// The LED board in the program: opened from the menu, and refreshed together
// with the display board, the display board first.

#include "control/programm.h"
#include "platform/portverbindung.h"
#include "support/guitest.h"
#include "support/pseudoterminal.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

class TestLaufschriftAnbindung : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuOeffnetDasFensterUndAktualisierenSendet() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        ScriptedInteraction dialoge;
        Programm programm;
        TControlForm& form = programm.controlForm();
        TLaufschriftForm& led = programm.laufschriftForm();
        const std::vector<Anzeige*> erwartet{&programm.listenAnzeige(), &led};
        // The control form refreshes its displays in this order, so the list display is refreshed
        // before the LED board.
        QVERIFY(form.anzeigen() == erwartet);

        QVERIFY(led.isHidden());
        // The menu path is looked up by its visible text, including the "ß".
        menuAktion(&form, u"Online/LED Großanzeige"_s)->trigger();
        QVERIFY(led.isVisible());
        QCOMPARE(led.windowTitle(), u"LED Laufschrift"_s);

        PseudoTerminal tafel;
        // The pseudo terminal's path is typed as the port name, so whatever the LED board sends
        // can be read back from tafel.
        kind<ComPortComboBox>(&led, "ComPortComboBox")->setEditText(tafel.pfad());
        QTest::mouseClick(kind<QPushButton>(&led, "VerbindenButton"), Qt::LeftButton);
        QVERIFY(led.verbindung().istVerbunden());

        // The welcome page is the view at start.
        form.dokument().wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Clubrennen");
        // This click must send exactly one frame to the board, showing the competition name just
        // set.
        QTest::mouseClick(kind<QPushButton>(&form, "Button3"), Qt::LeftButton);
        const QByteArray rahmen = QByteArray("\x02\x34\x36\x30\x31 *** Clubrennen ***  *** \x0D");
        // Reads exactly the frame's length and compares it byte for byte.
        QCOMPARE(tafel.lesen(rahmen.size()), rahmen);
    }
};

PISTORA_TEST_MAIN(TestLaufschriftAnbindung)
#include "tst_laufschriftanbindung.moc"
