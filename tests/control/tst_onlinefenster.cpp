// The "Online" menu opens the online timing window for its instrument, and
// the window follows the control window's run and race document.

#include "rennumgebung.h"

#include "support/testmain.h"
#include "timing/racetimeform.h"

#include <QLabel>

using namespace Qt::StringLiterals;

class TstOnlineFenster : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menue_data() {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<int>("instrument");
        QTest::addColumn<QString>("titel");
        // The menu entries by their objectName: "ALGE Timy/TDC" has a slash in its title.
        QTest::newRow("RACETIME 2") << u"RACETIME2Click"_s << 0 << u"RACETIME 2"_s;
        QTest::newRow("REI 2") << u"REI2Click"_s << 1 << u"REI 2"_s;
        QTest::newRow("display board") << u"AlgeAnDisplayBoardClick"_s << 3 << u"TDC/Timy (Display Board)"_s;
        QTest::newRow("RS232") << u"AlgeAnRS232Click"_s << 4 << u"TDC/Timy (RS232)"_s;
    }

    void menue() {
        QFETCH(QString, eintrag);
        QFETCH(int, instrument);
        QFETCH(QString, titel);
        Rennumgebung r(TStartListe{starter(7, "Anna")});
        TRaceTimeForm& online = r.programm->raceTimeForm();
        r.laufWaehlen(2);
        QAction* aktion = r.form().findChild<QAction*>(eintrag);
        QVERIFY2(aktion && aktion->isEnabled(), qPrintable(eintrag));
        aktion->trigger();
        QVERIFY(online.isVisible());
        QCOMPARE(online.instrumentType(), instrument);
        QCOMPARE(kind<QLabel>(&online, "ZeitmesserLabel")->text(), titel);
        QCOMPARE(kind<QLineEdit>(&online, "LaufNummerEdit")->text(), u"2. Lauf"_s);
        r.laufWaehlen(1);
        QCOMPARE(online.aktuelleLaufNummer(), 1);
        QCOMPARE(kind<QLineEdit>(&online, "LaufNummerEdit")->text(), u"1. Lauf"_s);
    }

    // The download window opens modally; once it is closed the backup copy is written.
    void downloadSchreibtSicherung() {
        Rennumgebung r(TStartListe{starter(7, "Anna")});
        sicherungAbwarten();
        QVERIFY(!QFile::exists(SicherungskopieDateiName));
        ModalAufpasser aufpasser;
        r.form().findChild<QAction*>(u"Racetime2DownloadMenuClick"_s)->trigger();
        QVERIFY(aufpasser.geoeffnet >= 1);
        QCOMPARE(r.sicherungskopie().value(), r.liste());
        QVERIFY(r.dialoge.nachrichten().isEmpty());
    }

    // A finish from the device reaches the control window's list, its displays and the backup copy.
    void zeitErreichtDokument() {
        Rennumgebung r(TStartListe{starter(7, "Anna")});
        r.form().findChild<QAction*>(u"AlgeAnRS232Click"_s)->trigger();
        r.programm->raceTimeForm().bytesEmpfangen(" 0007 RT  00:00:59.76   00\r");
        QCOMPARE(r.liste().front().ZeitErsterLauf, 59760);
        QCOMPARE(r.anzeige.aufrufe.back().startNummer, 7);
        QCOMPARE(r.anzeige.aufrufe.back().art, 0);
        QCOMPARE(r.sicherungskopie().value(), r.liste());
    }
};

PISTORA_TEST_MAIN(TstOnlineFenster)
#include "tst_onlinefenster.moc"
