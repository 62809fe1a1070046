// The control window's commands that open the starter dialog and the master
// data: adding, editing and merging, each with its follow-ups.

#include "rennumgebung.h"
#include "support/testmain.h"

#include "preparation/starterform.h"

#include <QAbstractItemModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {
// The message expected whenever a starter is added before any classes are loaded.
const char* const klassenFehlen = "Bitte zuerst Wettkampf-Textdatei laden (Wertungsklassen)!";

// Two classes with the same years, one 'm' and one 'w'. The dialog below chooses 'w' and 2013, so
// the class must resolve to U12w.
TKlassenListe klassen() {
    return {{KurzText<>("U12"), u'm', 2013, 2014}, {KurzText<>("U12w"), u'w', 2013, 2014}};
}

// Gives -1 when the grid is not found, so the row-count comparisons fail instead of dereferencing
// null.
int gridZeilen(Rennumgebung& r) {
    auto* grid = kind<QTableView>(&r.programm->startListenForm(), "StarterStringGrid");
    return grid ? grid->model()->rowCount() : -1;
}
} // namespace

class TestStarterbefehle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hinzufuegen_ohneKlassen();
    void hinzufuegen_haengtAnUndSichert();
    void aendern_ohneAktuellenStarter();
    void aendern_schreibtZurueckUndZeigtAn();
    void zuStammdatenHinzufuegen();
};

void TestStarterbefehle::hinzufuegen_ohneKlassen() {
    Rennumgebung r;
    bool geoeffnet = false;
    // The callback runs when the starter dialog opens. The flag staying false proves the dialog
    // was never opened.
    r.programm->starterForm().setBeimOeffnen([&](TStarterForm&) { geoeffnet = true; });
    QVERIFY(r.menu(u"Starter/zur Startliste hinzufügen"_s));
    QVERIFY(!geoeffnet);
    QCOMPARE(r.dialoge.nachrichten(), QStringList{QString::fromUtf8(klassenFehlen)});
    // The empty optional shows that no backup copy was written.
    QVERIFY(!r.sicherungskopie());
}

void TestStarterbefehle::hinzufuegen_haengtAnUndSichert() {
    Rennumgebung r({starter(5, "Vorhanden")});
    r.wettkampf().KlassenListe = klassen();
    QVERIFY(r.menu(u"Startliste/Startliste anzeigen"_s));
    QCOMPARE(gridZeilen(r), 1);

    // The callback acts like a user: it fills in the fields, clicks Add, then Exit. The number 12
    // goes after the existing 5.
    r.programm->starterForm().setBeimOeffnen([](TStarterForm& dialog) {
        eintippen(kind<QLineEdit>(&dialog, "StartNummerEdit"), u"12"_s);
        eintippen(kind<QLineEdit>(&dialog, "StarterNameEdit"), u"Neu Nina"_s);
        kind<QAbstractButton>(&dialog, "Kategorie_w")->click();
        eintippen(kind<QLineEdit>(&dialog, "JahrgangEdit"), u"2013"_s);
        kind<QAbstractButton>(&dialog, "AddButton")->click();
        kind<QAbstractButton>(&dialog, "ExitButton")->click();
    });
    QVERIFY(r.menu(u"Starter/zur Startliste hinzufügen"_s));

    // The new starter is appended at the end, and the backup copy and the open grid both show it
    // at once.
    QCOMPARE(nummern(r.liste()), (QList<int>{5, 12}));
    QCOMPARE(r.liste().back().Name, "Neu Nina");
    QCOMPARE(r.liste().back().Wettkampfklasse, "U12w");
    const auto kopie = r.sicherungskopie();
    QVERIFY(kopie);
    QCOMPARE(nummern(*kopie), (QList<int>{5, 12}));
    QCOMPARE(gridZeilen(r), 2);
    QVERIFY(r.dialoge.nachrichten().isEmpty());
}

void TestStarterbefehle::aendern_ohneAktuellenStarter() {
    Rennumgebung r({starter(5, "Vorhanden")});
    bool geoeffnet = false;
    r.programm->starterForm().setBeimOeffnen([&](TStarterForm&) { geoeffnet = true; });
    QVERIFY(r.menu(u"Starter/Daten ändern"_s));
    QVERIFY(!geoeffnet);
    QCOMPARE(r.dialoge.nachrichten(), QStringList{u"Keine gültige Startnummer!"_s});
}

void TestStarterbefehle::aendern_schreibtZurueckUndZeigtAn() {
    // A run-1 time of 62345, which the window shows as 1 minute with "2,345" seconds.
    Rennumgebung r({starter(5, "Vorhanden", 62345, 1), starter(7, "Sieben")});
    r.nummerEintippen(u"5"_s);
    r.programm->starterForm().setBeimOeffnen([](TStarterForm& dialog) {
        eintippen(kind<QLineEdit>(&dialog, "StarterNameEdit"), u"Geändert Gabi"_s);
        eintippen(kind<QLineEdit>(&dialog, "VereinEdit"), u"SV Neu"_s);
        kind<QAbstractButton>(&dialog, "AendernButton")->click();
    });
    QVERIFY(r.menu(u"Starter/Daten ändern"_s));

    const TStarter& geaendert = r.liste().front();
    // The stored name holds the umlaut as one byte, while the window field shows the same name as
    // Unicode text.
    QCOMPARE(geaendert.Name, "Ge\xE4ndert Gabi");
    QCOMPARE(geaendert.Verein, "SV Neu");
    // Changing the data must not touch the times already recorded.
    QCOMPARE(geaendert.ZeitErsterLauf, 62345); // the times stay
    QCOMPARE(r.text("StarterNameEdit"), u"Geändert Gabi"_s);
    QCOMPARE(r.text("VereinEdit"), u"SV Neu"_s);
    QCOMPARE(r.text("Lauf1SekundenEdit"), u"2,345"_s);
    QCOMPARE(r.sicherungskopie()->front().Name, "Ge\xE4ndert Gabi");
    QVERIFY(r.dialoge.nachrichten().isEmpty());
}

void TestStarterbefehle::zuStammdatenHinzufuegen() {
    Rennumgebung r({starter(5, "Erster"), starter(7, "Zweiter")});
    // The same two starters are added twice. The second call finds both already present and adds
    // nothing, as the messages show.
    QVERIFY(r.menu(u"Startliste/zu Stammdaten hinzufügen"_s));
    QVERIFY(r.menu(u"Startliste/zu Stammdaten hinzufügen"_s));
    QCOMPARE(r.dialoge.nachrichten(),
             (QStringList{u"Neue Einträge: 2, Gesamt: 2"_s, u"Neue Einträge: 0, Gesamt: 2"_s}));
    // Two records of 520 bytes each: the duplicate call added nothing to the master data file.
    QCOMPARE(QFileInfo(u"Stammdaten"_s).size(), 2 * 520);
}

PISTORA_TEST_MAIN(TestStarterbefehle)
#include "tst_starterbefehle.moc"
