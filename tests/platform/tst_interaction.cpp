// The parts of the dialog layer that do not depend on the dialogs themselves.

#include "support/scriptedinteraction.h"
#include "support/testmain.h"

class TestInteraction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void speichernHaengtDieEndungAn_data();
    void speichernHaengtDieEndungAn();
    void filter();
};

// Each row pairs the path the scripted dialog hands back with what saveFileName must return. The
// extension is added unless the name already ends in it with the same case, so "LISTE.STLST" still
// gets ".stlst". Dots elsewhere in the name or in a folder do not count, and a null path (a
// cancelled dialog) stays null.
void TestInteraction::speichernHaengtDieEndungAn_data() {
    QTest::addColumn<QString>("gewaehlt");
    QTest::addColumn<QString>("ergebnis");
    QTest::newRow("ohne Endung") << QStringLiteral("/tmp/Rennen") << QStringLiteral("/tmp/Rennen.stlst");
    QTest::newRow("mit Endung") << QStringLiteral("/tmp/Rennen.stlst") << QStringLiteral("/tmp/Rennen.stlst");
    QTest::newRow("Datum im Namen") << QStringLiteral("/tmp/Rennen 12.01.2027")
                                    << QStringLiteral("/tmp/Rennen 12.01.2027.stlst");
    QTest::newRow("andere Schreibweise")
        << QStringLiteral("/tmp/LISTE.STLST") << QStringLiteral("/tmp/LISTE.STLST.stlst");
    QTest::newRow("Punkt im Ordner") << QStringLiteral("/tmp/a.b/Rennen")
                                     << QStringLiteral("/tmp/a.b/Rennen.stlst");
    QTest::newRow("abgebrochen") << QString() << QString();
}

// The scripted interaction answers with the row's path instead of showing a dialog. The request
// gives the extension without its dot, and the dot is added along with it.
void TestInteraction::speichernHaengtDieEndungAn() {
    QFETCH(QString, gewaehlt);
    QFETCH(QString, ergebnis);
    ScriptedInteraction dialoge;
    dialoge.antworteDatei(gewaehlt);
    QCOMPARE(ui().saveFileName({QStringLiteral("Speichern unter"),
                                QStringLiteral("Startlisten-Dateien (*.stlst)|*.stlst"),
                                QStringLiteral("stlst"),
                                {}}),
             ergebnis);
}

// qtFilter keeps only the text before the bar, in the "Name (*.ext)" form that Qt's file dialogs
// take.
void TestInteraction::filter() {
    QCOMPARE(Interaction::qtFilter(QStringLiteral("Startlisten-Dateien (*.stlst)|*.stlst")),
             QStringLiteral("Startlisten-Dateien (*.stlst)"));
}

PISTORA_TEST_MAIN(TestInteraction)
#include "tst_interaction.moc"
