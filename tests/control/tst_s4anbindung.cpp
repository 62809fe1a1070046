// The S4 window as the control window reaches it: opened from the menu with
// the run, told of a change of run and of the start list, and a taken-over
// time pushed to the control window's displays, the grid and the backup copy.

#include "rennumgebung.h"

#include "support/testmain.h"
#include "timing/alges4onlineform.h"
#include "timing/decoder/s4zeile.h"

#include <QLabel>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {
void impuls(TAlgeS4OnlineForm& s4, S4Impuls art, QTime zeit) {
    s4.ZeileEmpfangen(S4ZeileBauen(art, zeit).chopped(1), true);
}

QStringList aufDerStrecke(TAlgeS4OnlineForm& s4) {
    QStringList zeilen;
    auto* box = kind<QListWidget>(&s4, "StartZeitenListBox");
    for (int i = 0; i < box->count(); ++i)
        zeilen << box->item(i)->text();
    return zeilen;
}

TStartListe dreiStarter() {
    return {starter(1, "Anna"), starter(2, "Berta"), starter(3, "Clara")};
}
} // namespace

class TestS4Anbindung : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuOeffnetMitDemLauf();
    void uebernahmeErreichtAnzeigenUndTabelle();
    void entfernterStarterAufDerStrecke();
};

void TestS4Anbindung::menuOeffnetMitDemLauf() {
    Rennumgebung r(dreiStarter());
    TAlgeS4OnlineForm& s4 = r.programm->algeS4OnlineForm();
    QVERIFY(!s4.isVisible());
    r.laufWaehlen(2);
    QVERIFY(r.menu(u"Online/ALGE Timer S4"_s));
    QVERIFY(s4.isVisible());
    QCOMPARE(kind<QLabel>(&s4, "LaufNummerLabel")->text(), u"2. Lauf"_s);
    impuls(s4, S4Impuls::Start, QTime(10, 0));

    // Closed and opened again: the run follows the control window, the marks stay.
    s4.close();
    r.laufWaehlen(1);
    QCOMPARE(kind<QLabel>(&s4, "LaufNummerLabel")->text(), u"1. Lauf"_s);
    QVERIFY(r.menu(u"Online/ALGE Timer S4"_s));
    QCOMPARE(aufDerStrecke(s4), QStringList{u"1 -> 10:00:00,000"_s});
}

void TestS4Anbindung::uebernahmeErreichtAnzeigenUndTabelle() {
    Rennumgebung r(dreiStarter());
    TAlgeS4OnlineForm& s4 = r.programm->algeS4OnlineForm();
    QVERIFY(r.menu(u"Online/ALGE Timer S4"_s));
    QVERIFY(r.menu(u"Startliste/Startliste anzeigen"_s));
    QVERIFY(r.programm->startListenForm().isVisible());
    r.anzeige.aufrufe.clear();

    impuls(s4, S4Impuls::Start, QTime(10, 0));
    impuls(s4, S4Impuls::Ziel, QTime(10, 0, 41, 250));
    QTest::mouseClick(kind<QPushButton>(&s4, "UebernehmenButton"), Qt::LeftButton);

    QCOMPARE(StarterMitNummer(1, r.liste())->ZeitErsterLauf, 41250);
    QCOMPARE(r.anzeige.aufrufe.size(), std::size_t(1));
    QCOMPARE(r.anzeige.aufrufe[0].art, AnzeigeArt::LaufenderWettkampf);
    QCOMPARE(r.anzeige.aufrufe[0].startNummer, 1);
    QCOMPARE(r.sicherungskopie().value().front().ZeitErsterLauf, 41250);
    // The grid shows the new time.
    auto* tabelle = r.programm->startListenForm().findChild<QAbstractItemView*>();
    QVERIFY(tabelle);
    bool gefunden = false;
    for (int zeile = 0; zeile < tabelle->model()->rowCount(); ++zeile)
        for (int spalte = 0; spalte < tabelle->model()->columnCount(); ++spalte)
            gefunden |= tabelle->model()->index(zeile, spalte).data().toString().contains(u"41"_s);
    QVERIFY(gefunden);
}

void TestS4Anbindung::entfernterStarterAufDerStrecke() {
    Rennumgebung r(dreiStarter());
    TAlgeS4OnlineForm& s4 = r.programm->algeS4OnlineForm();
    QVERIFY(r.menu(u"Online/ALGE Timer S4"_s));
    impuls(s4, S4Impuls::Start, QTime(10, 0));
    impuls(s4, S4Impuls::Start, QTime(10, 0, 30));

    // The operator removes 1 while it is on course.
    r.nummerEintippen(u"1"_s);
    r.dialoge.antworteFrage(true);
    QVERIFY(r.menu(u"Starter/aus Startliste entfernen"_s));
    QCOMPARE(r.liste().size(), std::size_t(2));
    QCOMPARE(aufDerStrecke(s4),
             (QStringList{u"1 -> 10:00:00,000  (nicht in der Startliste)"_s, u"2 -> 10:00:30,000"_s}));
    QCOMPARE(kind<QLabel>(&s4, "ImZielHinweisLabel")->text(), u"Startnummer nicht in der Startliste!"_s);

    // A new list replaces every competitor: both are shown as gone, and a
    // finish is never stored for a competitor of the old list.
    r.dialoge.antworteFrage(true);
    QVERIFY(r.menu(u"Startliste/Neue Startliste"_s));
    QCOMPARE(aufDerStrecke(s4), (QStringList{u"1 -> 10:00:00,000  (nicht in der Startliste)"_s,
                                             u"2 -> 10:00:30,000  (nicht in der Startliste)"_s}));
    r.dialoge.zuruecksetzen();
    impuls(s4, S4Impuls::Ziel, QTime(10, 1));
    QTest::mouseClick(kind<QPushButton>(&s4, "UebernehmenButton"), Qt::LeftButton);
    QCOMPARE(
        r.dialoge.nachrichten(),
        QStringList{
            u"Startnummer 1 ist nicht in der Startliste! Die Laufzeit 1:00,00 wurde nicht gespeichert."_s});
    QVERIFY(r.liste().empty());
}

PISTORA_TEST_MAIN(TestS4Anbindung)
#include "tst_s4anbindung.moc"
