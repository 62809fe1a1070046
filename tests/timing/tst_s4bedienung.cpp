// The operator's corrections in the S4 window that must never hand a time to
// the wrong competitor or overwrite one without a word: discarding impulses,
// a number listed twice, an existing time, the start order from the start
// list, and the port box.

#include "s4umgebung.h"

#include "model/laufzeit.h"
#include "platform/portverbindung.h"
#include "support/testmain.h"

#include <QFile>
#include <QTimer>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// Replaces the start order by a file of one number per line.
void folgeImportieren(S4Umgebung& u, const QByteArray& inhalt) {
    const QString pfad = u.verzeichnis.pfad(u"folge.txt"_s);
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
    datei.close();
    u.dialoge.antworteFrage(true);
    u.dialoge.antworteDatei(pfad);
    QTimer::singleShot(0, &u.importDialog, [&] { kind<QPushButton>(&u.importDialog, "OKButton")->click(); });
    u.klicken("ImportButton");
}

// Chooses a row of a mark list as the operator does with the mouse.
void zeileWaehlen(S4Umgebung& u, const char* liste, int zeile) {
    auto* box = u.w<QListWidget>(liste);
    QVERIFY(zeile < box->count());
    box->setCurrentRow(zeile);
}

const QString ersetzenFrage = u"Soll die bereits bestehende Zeit ersetzt werden?"_s;
const QString ersetzenTitel = u"Gültiger Zeiteintrag bereits vorhanden"_s;
} // namespace

class TestS4Bedienung : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Anzeigen); }
    void startimpulsVerwerfen_data();
    void startimpulsVerwerfen();
    void nummerZweimalInDerFolge();
    void vorhandeneZeit_data();
    void vorhandeneZeit();
    void neuerImpulsWaehrendDerFrage();
    void startfolgeAusStartliste_data();
    void startfolgeAusStartliste();
    void startfolgeAusStartlisteBehaeltDieStrecke();
    void zielimpulsVerwerfen_data();
    void zielimpulsVerwerfen();
    void gewaehlteZielzeitUeberstehtNeueImpulse();
    void portAuswahlZeigtHinweis();
};

// 1 starts 10:00:00, 2 at 10:00:40; a finish at 10:01:30 pairs with 1. The
// operator may choose 2 at the finish; then a start impulse is discarded.
void TestS4Bedienung::startimpulsVerwerfen_data() {
    QTest::addColumn<int>("gewaehlt");   // number chosen at the finish, 0 for none
    QTest::addColumn<bool>("fehlstart"); // a false start (for 3) comes and is discarded
    QTest::addColumn<int>("nummer");     // expected at the finish afterwards
    QTest::addColumn<int>("zeit");       // the pending time, ms
    QTest::addColumn<QStringList>("strecke");

    QTest::newRow("false start, number chosen at the finish")
        << 2 << true << 2 << 50000 << QStringList{u"1 -> 10:00:00,000"_s};
    QTest::newRow("false start, first on course")
        << 0 << true << 1 << 90000 << QStringList{u"2 -> 10:00:40,000"_s};
    // Discarding the start the pending time was computed from computes anew.
    QTest::newRow("start of the chosen number discarded") << 2 << false << 1 << 90000 << QStringList{};
}

void TestS4Bedienung::startimpulsVerwerfen() {
    QFETCH(int, gewaehlt);
    QFETCH(bool, fehlstart);
    QFETCH(int, nummer);
    QFETCH(int, zeit);
    QFETCH(QStringList, strecke);

    S4Umgebung u;
    u.start("10:00:00.000");
    u.start("10:00:40.000");
    u.ziel("10:01:30.000");
    QCOMPARE(u.laufZeit(), u"1 -> 1:30,000"_s);
    if (gewaehlt > 0) {
        u.waehlen("ZielNummernComboBox", QString::number(gewaehlt));
        QCOMPARE(u.laufZeit(), u"2 -> 0:50,000"_s);
    }
    if (fehlstart) {
        u.start("10:01:35.000");
        QCOMPARE(u.amStart(), u"4"_s);
    }
    u.dialoge.antworteFrage(true);
    u.klicken("FehlimpulsStartButton");
    QCOMPARE(u.imZiel(), QString::number(nummer));
    QCOMPARE(u.laufZeit(), u"%1 -> %2"_s.arg(nummer).arg(LaufzeitText(zeit)));

    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(nummer).ZeitErsterLauf, zeit);
    QCOMPARE(u.starter(nummer == 1 ? 2 : 1).ZeitErsterLauf, 0);
    QCOMPARE(u.liste("StartZeitenListBox"), strecke);
}

// Order 5, 6, 5, 7: 5 starts again while the time of its first start waits.
void TestS4Bedienung::nummerZweimalInDerFolge() {
    S4Umgebung u;
    folgeImportieren(u, "5\n6\n5\n7\n");
    u.start("11:00:00.000"); // 5
    u.start("11:00:10.000"); // 6
    u.ziel("11:01:00.000");
    QCOMPARE(u.laufZeit(), u"5 -> 1:00,000"_s);
    QCOMPARE(u.amStart(), u"5"_s);
    u.start("11:01:05.000"); // 5 again
    QCOMPARE(u.amStart(), u"7"_s);
    QCOMPARE(u.imZiel(), u"5"_s);
    QCOMPARE(u.laufZeit(), u"5 -> 1:00,000"_s);

    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(5).ZeitErsterLauf, 60000);
    // Only the start the time was computed from leaves the course.
    QCOMPARE(u.liste("StartZeitenListBox"), (QStringList{u"6 -> 11:00:10,000"_s, u"5 -> 11:01:05,000"_s}));
    QCOMPARE(u.imZiel(), u"6"_s);
    u.ziel("11:01:40.000");
    QCOMPARE(u.laufZeit(), u"6 -> 1:30,000"_s);
    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(6).ZeitErsterLauf, 90000);

    // The second finish of 5 pairs with its second start; its first time is
    // replaced only on the operator's word.
    u.ziel("11:02:00.000");
    QCOMPARE(u.laufZeit(), u"5 -> 0:55,000"_s);
    u.dialoge.antworteFrage(true);
    u.klicken("UebernehmenButton");
    QCOMPARE(u.dialoge.protokoll().last().caption, ersetzenTitel);
    QCOMPARE(u.starter(5).ZeitErsterLauf, 55000);
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList());
}

// Competitor 1 already has 1:10,000 in the run (an order imported again sent
// him to the start once more); his new finish waits for the operator.
void TestS4Bedienung::vorhandeneZeit_data() {
    QTest::addColumn<bool>("automatisch"); // "Auto" takes over instead of the button
    QTest::addColumn<int>("antwort");      // -1 no question expected, 0 No, 1 Yes
    QTest::addColumn<int>("lauf");         // the run of the window; the old time is in run 1
    QTest::addColumn<int>("gespeichert");  // the time of competitor 1 in the window's run afterwards
    QTest::addColumn<bool>("wartet");      // the new time still pending

    QTest::newRow("button, Yes") << false << 1 << 1 << 45000 << false;
    QTest::newRow("button, No") << false << 0 << 1 << 70000 << true;
    QTest::newRow("Auto waits for the operator") << true << -1 << 1 << 70000 << true;
    QTest::newRow("a time of the other run asks nothing") << true << -1 << 2 << 45000 << false;
}

void TestS4Bedienung::vorhandeneZeit() {
    QFETCH(bool, automatisch);
    QFETCH(int, antwort);
    QFETCH(int, lauf);
    QFETCH(int, gespeichert);
    QFETCH(bool, wartet);

    S4Umgebung u;
    u.starter(1).ZeitErsterLauf = 70000;
    u.starter(1).StartIndexErsterLauf = 1;
    u.form.UpdateAlgeS4LaufNummer(lauf);
    if (automatisch)
        u.klicken("AutoUebernahmeCheckBox");
    u.start("10:00:00.000");
    u.ziel("10:00:45.000");
    QCOMPARE(u.laufZeit(), u"1 -> 0:45,000"_s);
    if (antwort >= 0)
        u.dialoge.antworteFrage(antwort == 1);
    if (automatisch) {
        u.uhr.weiter(5000);
        QTRY_VERIFY(!u.w<QTimer>("UebernahmeTimer")->isActive());
    } else {
        u.klicken("UebernehmenButton");
    }

    if (antwort < 0) {
        QCOMPARE(u.dialoge.fragen(), QStringList());
    } else {
        QCOMPARE(u.dialoge.fragen().size(), 1);
        QVERIFY2(u.dialoge.fragen()[0].endsWith(ersetzenFrage), qPrintable(u.dialoge.fragen()[0]));
        QVERIFY(u.dialoge.fragen()[0].contains(u"1:10,000"_s));
        QCOMPARE(u.dialoge.protokoll()[0].caption, ersetzenTitel);
    }
    QCOMPARE(u.starter(1).Zeit(lauf), gespeichert);
    QCOMPARE(u.laufZeit(), wartet ? u"1 -> 0:45,000"_s : QString());
    QCOMPARE(u.anzeige.aufrufe.size(), std::size_t(wartet ? 0 : 1));
    QCOMPARE(u.w<QLabel>("ImZielHinweisLabel")->text(),
             wartet ? u"Startnummer hat im 1. Lauf bereits eine Zeit!"_s : QString());
    if (!wartet)
        return;
    // Still there for the operator: "Übernehmen" and "Yes" store it.
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList{u"1 -> 10:00:00,000"_s});
    QCOMPARE(u.liste("ZielZeitenListBox"), QStringList{u"? 10:00:45,000"_s});
    u.uhr.weiter(60000);
    QTest::qWait(250);
    QCOMPARE(u.starter(1).ZeitErsterLauf, 70000);
    u.dialoge.zuruecksetzen();
    u.dialoge.antworteFrage(true);
    u.klicken("UebernehmenButton");
    QCOMPARE(u.dialoge.fragen().size(), 1);
    QCOMPARE(u.starter(1).ZeitErsterLauf, 45000);
    QCOMPARE(u.starter(1).StartIndexErsterLauf, 2);
}

// While the replace question is open the device goes on: a time that changed
// under the question is not stored on an answer given for another one.
void TestS4Bedienung::neuerImpulsWaehrendDerFrage() {
    S4Umgebung u;
    u.starter(1).ZeitErsterLauf = 70000;
    u.start("10:00:00.000"); // 1
    u.start("10:00:10.000"); // 2
    u.ziel("10:00:45.000");
    QCOMPARE(u.laufZeit(), u"1 -> 0:45,000"_s);

    // The answer comes after a new finish arrived and the operator's
    // colleague chose 2 for the pending finish.
    struct FrageMitEingriff : ScriptedInteraction {
        std::function<void()> eingriff;
        bool question(const QString& text, const QString& caption, bool yesIsDefault) override {
            const bool ja = ScriptedInteraction::question(text, caption, yesIsDefault);
            if (eingriff)
                std::exchange(eingriff, {})();
            return ja;
        }
    } dialoge;
    dialoge.antworteFrage(true);
    dialoge.eingriff = [&] {
        u.form.ZeileEmpfangen(s4Zeile(S4Impuls::Ziel, "10:00:50.000"), true);
        u.waehlen("ZielNummernComboBox", u"2"_s);
    };
    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(1).ZeitErsterLauf, 70000);
    QCOMPARE(u.starter(2).ZeitErsterLauf, 0);
    QCOMPARE(u.laufZeit(), u"2 -> 0:35,000"_s);
}

// List order 3, 1, 2, 5, 4; run 1 times: 3 0:50, 1 0:40, 2 0:45; 5 is
// disqualified in run 1, 4 has nothing. 1 has a time in run 1, 2 one in run 2.
void TestS4Bedienung::startfolgeAusStartliste_data() {
    QTest::addColumn<int>("lauf");
    QTest::addColumn<QStringList>("folge");
    QTest::newRow("run 1: list order without those with a time")
        << 1 << QStringList{u"3"_s, u"2"_s, u"5"_s, u"4"_s};
    // The run-2 order of the start list printout: ranks reversed, then the
    // disqualified; who has a run-2 time is left out.
    QTest::newRow("run 2: the printed order") << 2 << QStringList{u"3"_s, u"1"_s, u"5"_s};
}

void TestS4Bedienung::startfolgeAusStartliste() {
    QFETCH(int, lauf);
    QFETCH(QStringList, folge);

    S4Umgebung u(0);
    for (const std::int32_t n : {3, 1, 2, 5, 4})
        u.dokument.startListe.push_back(s4Starter(n));
    u.starter(3).ZeitErsterLauf = 50000;
    u.starter(1).ZeitErsterLauf = 40000;
    u.starter(2).ZeitErsterLauf = 45000;
    u.starter(2).ZeitZweiterLauf = 47000;
    u.starter(5).DisqalifikationErsterLauf = true;
    if (lauf == 1) {
        u.starter(3).ZeitErsterLauf = 0;
        u.starter(2).ZeitErsterLauf = 0;
    }
    u.form.UpdateAlgeS4LaufNummer(lauf);

    // "No" keeps the order.
    u.klicken("StartfolgeAusStartlisteButton");
    QCOMPARE(u.dialoge.fragen().size(), 1);
    QCOMPARE(u.auswahl("StartNummernListeComboBox").size(), 100);

    u.dialoge.zuruecksetzen();
    u.dialoge.antworteFrage(true);
    u.klicken("StartfolgeAusStartlisteButton");
    QCOMPARE(u.w<QPushButton>("StartfolgeAusStartlisteButton")->text(), u"Startfolge aus Startliste"_s);
    QCOMPARE(u.auswahl("StartNummernListeComboBox"), folge);
    QCOMPARE(u.amStart(), folge.first());
    QCOMPARE(u.dialoge.nachrichten().size(), 1);
    QVERIFY2(u.dialoge.nachrichten()[0].startsWith(u"%1 Starter übernommen"_s.arg(folge.size())),
             qPrintable(u.dialoge.nachrichten()[0]));
    u.start("10:00:00.000");
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList{folge.first() + u" -> 10:00:00,000"_s});
}

// Taken while competitors are on course: their marks stay, they count as started.
void TestS4Bedienung::startfolgeAusStartlisteBehaeltDieStrecke() {
    S4Umgebung u(4);
    u.start("10:00:00.000"); // 1
    u.start("10:00:20.000"); // 2
    u.ziel("10:00:50.000");
    QCOMPARE(u.laufZeit(), u"1 -> 0:50,000"_s);
    u.starter(3).ZeitErsterLauf = 61000;

    u.dialoge.antworteFrage(true);
    u.klicken("StartfolgeAusStartlisteButton");
    QCOMPARE(u.auswahl("StartNummernListeComboBox"), QStringList{u"4"_s});
    QCOMPARE(u.amStart(), u"4"_s);
    QCOMPARE(u.liste("StartZeitenListBox"), (QStringList{u"1 -> 10:00:00,000"_s, u"2 -> 10:00:20,000"_s}));
    QCOMPARE(u.laufZeit(), u"1 -> 0:50,000"_s);
    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(1).ZeitErsterLauf, 50000);

    // Nobody left without a time: the order stays as it is, and that is said.
    u.starter(4).ZeitErsterLauf = 62000;
    u.starter(2).ZeitErsterLauf = 63000;
    u.dialoge.zuruecksetzen();
    u.dialoge.antworteFrage(true);
    u.klicken("StartfolgeAusStartlisteButton");
    QCOMPARE(u.dialoge.nachrichten(),
             QStringList{u"Alle Starter der Startliste haben im 1. Lauf bereits eine Zeit."_s});
    QCOMPARE(u.auswahl("StartNummernListeComboBox"), QStringList{u"4"_s});
}

// Starts of 1 (10:00:00) and 2 (10:00:20); a false finish impulse at 10:00:30
// before the real ones at 10:01:00 and 10:01:10.
void TestS4Bedienung::zielimpulsVerwerfen_data() {
    QTest::addColumn<int>("zeile"); // the chosen row, -1 for none
    QTest::addColumn<QString>("frage");
    QTest::addColumn<QStringList>("ziele");
    QTest::addColumn<QString>("laufZeit");

    QTest::newRow("the first, chosen")
        << 0 << u"Soll die gewählte Zielzeit 10:00:30,000 verworfen werden (z.B. wegen Fehlimpuls)?"_s
        << QStringList{u"? 10:01:00,000"_s, u"? 10:01:10,000"_s} << u"1 -> 1:00,000"_s;
    QTest::newRow("one in the middle, chosen")
        << 1 << u"Soll die gewählte Zielzeit 10:01:00,000 verworfen werden (z.B. wegen Fehlimpuls)?"_s
        << QStringList{u"? 10:00:30,000"_s, u"? 10:01:10,000"_s} << u"1 -> 0:30,000"_s;
    QTest::newRow("none chosen: the last")
        << -1 << u"Soll die letzte Zielzeit verworfen werden (z.B. wegen Fehlimpuls)?"_s
        << QStringList{u"? 10:00:30,000"_s, u"? 10:01:00,000"_s} << u"1 -> 0:30,000"_s;
}

void TestS4Bedienung::zielimpulsVerwerfen() {
    QFETCH(int, zeile);
    QFETCH(QString, frage);
    QFETCH(QStringList, ziele);
    QFETCH(QString, laufZeit);

    S4Umgebung u;
    u.start("10:00:00.000");
    u.start("10:00:20.000");
    u.ziel("10:00:30.000");
    u.ziel("10:01:00.000");
    u.ziel("10:01:10.000");
    QCOMPARE(u.laufZeit(), u"1 -> 0:30,000"_s);
    if (zeile >= 0)
        zeileWaehlen(u, "ZielZeitenListBox", zeile);

    u.klicken("FehlimpulsStopButton"); // "No" changes nothing
    QCOMPARE(u.liste("ZielZeitenListBox").size(), 3);
    u.dialoge.antworteFrage(true);
    u.klicken("FehlimpulsStopButton");
    QCOMPARE(u.dialoge.fragen(), (QStringList{frage, frage}));
    QCOMPARE(u.dialoge.protokoll().at(1).caption, u"Stopimpuls verwerfen"_s);
    QCOMPARE(u.liste("ZielZeitenListBox"), ziele);
    QCOMPARE(u.laufZeit(), laufZeit);
}

// The choice is of a mark, not of a row: impulses that refill the list
// between the choice and "X" never shift it onto another mark.
void TestS4Bedienung::gewaehlteZielzeitUeberstehtNeueImpulse() {
    S4Umgebung u;
    u.start("10:00:00.000");
    u.ziel("10:00:30.000");
    u.ziel("10:01:00.000");
    zeileWaehlen(u, "ZielZeitenListBox", 0);
    u.start("10:01:01.000");
    u.ziel("10:01:02.000");
    u.dialoge.antworteFrage(true);
    u.klicken("FehlimpulsStopButton");
    QCOMPARE(u.liste("ZielZeitenListBox"), (QStringList{u"? 10:01:00,000"_s, u"? 10:01:02,000"_s}));
    QCOMPARE(u.laufZeit(), u"1 -> 1:00,000"_s);
    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(1).ZeitErsterLauf, 60000);
}

void TestS4Bedienung::portAuswahlZeigtHinweis() {
    S4Umgebung u;
    auto* box = u.w<QComboBox>("ComPortComboBox");
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(box->lineEdit()->placeholderText(), u"COM Port auswählen!"_s);
    QCOMPARE(u.form.verbindung().gewaehlterPort(), QString());
}

PISTORA_TEST_MAIN(TestS4Bedienung)
#include "tst_s4bedienung.moc"
