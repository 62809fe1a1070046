// The S4 window driven through its controls and through device lines: pairing
// of start and finish impulses, the operator's corrections, the automatic
// take-over on the test's clock, and what a take-over stores.

#include "s4umgebung.h"

#include "model/laufzeit.h"
#include "model/rennendatei.h"
#include "platform/sicherungsstatus.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestAlgeS4OnlineForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Anzeigen); }
    void anfangszustand();
    void startUndZielWerdenGepaartUndUebernommen();
    void zweiZieleVorDerUebernahme();
    void intervallWechselStartetVerzoegerungNeu();
    void zielNichtNachDemStart();
    void andereNummerImZielSchaltetAutoAus();
    void dnsDesLetztenWartenden();
    void dnsUndDnfOhneNummer_data();
    void dnsUndDnfOhneNummer();
    void dnsUndDnfWerdenFuerDenLaufVermerkt();
    void startimpulsVerwerfen();
    void zielimpulsVerwerfen();
    void doppelterStart();
    void dnfDesGepaartenStartersRechnetNeu();
    void unvollstaendigeZeilenWerdenNurProtokolliert();
    void handtastenNutzenDieUhr();
    void nummerNichtInDerStartliste();
    void sicherungskopieNichtSchreibbar();
    void zweiterLauf();
};

void TestAlgeS4OnlineForm::anfangszustand() {
    S4Umgebung u;
    QCOMPARE(u.form.windowTitle(), u"ALGE Timer S4"_s);
    QCOMPARE(u.amStart(), u"1"_s);
    QCOMPARE(u.imZiel(), u"?"_s);
    QStringList eins_bis_hundert;
    for (int i = 1; i <= 100; ++i)
        eins_bis_hundert << QString::number(i);
    QCOMPARE(u.auswahl("StartNummernListeComboBox"), eins_bis_hundert);
    QCOMPARE(u.w<QComboBox>("StartNummernListeComboBox")->currentText(), QString());
    QCOMPARE(u.w<QComboBox>("StartNummernListeComboBox")->placeholderText(), u"andere Nr."_s);
    QCOMPARE(u.w<QComboBox>("UebernahmeIntervalComboBox")->currentText(), u"5s"_s);
    QCOMPARE(u.w<QComboBox>("UebernahmeIntervalComboBox")->count(), 9);
    QVERIFY(!u.w<QCheckBox>("AutoUebernahmeCheckBox")->isChecked());
    QVERIFY(!u.w<QPushButton>("StartButton")->isEnabled());
    QVERIFY(!u.w<QPushButton>("StopButton")->isEnabled());
    QCOMPARE(u.w<QPushButton>("VerbindenButton")->text(), u"Verbinden"_s);
    QCOMPARE(u.w<QLabel>("LaufNummerLabel")->text(), u"1. Lauf"_s);
    for (const char* name :
         {"ComPortComboBox", "ImportButton", "TestCheckBox", "DNSButton", "FehlimpulsStartButton",
          "DNFButton", "FehlimpulsStopButton", "UebernehmenButton", "ComMemo", "UebernahmeTimer"})
        QVERIFY2(u.form.findChild<QObject*>(QString::fromLatin1(name)), name);
}

void TestAlgeS4OnlineForm::startUndZielWerdenGepaartUndUebernommen() {
    S4Umgebung u;
    u.start("10:00:00.000");
    QCOMPARE(u.amStart(), u"2"_s);
    QCOMPARE(u.imZiel(), u"1"_s);
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList{u"1 -> 10:00:00,000"_s});
    QVERIFY(!u.auswahl("StartNummernListeComboBox").contains(u"1"_s));
    u.start("10:00:30.000");
    QCOMPARE(u.auswahl("ZielNummernComboBox"), (QStringList{u"1"_s, u"2"_s}));

    u.ziel("10:01:02.345");
    QCOMPARE(u.liste("ZielZeitenListBox"), QStringList{u"? 10:01:02,345"_s});
    QCOMPARE(u.laufZeit(), u"1 -> 1:02,345"_s);
    QCOMPARE(u.starter(1).ZeitErsterLauf, 0); // nothing stored before the take-over

    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(1).ZeitErsterLauf, 62345);
    QCOMPARE(u.starter(1).StartIndexErsterLauf, 1);
    QCOMPARE(u.laufZeit(), QString());
    QCOMPARE(u.imZiel(), u"2"_s);
    QCOMPARE(u.liste("ZielZeitenListBox"), QStringList());
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList{u"2 -> 10:00:30,000"_s});
    QCOMPARE(u.anzeige.aufrufe,
             (std::vector<AnzeigeProtokoll::Aufruf>{{AnzeigeArt::LaufenderWettkampf, 1, 1}}));

    // The backup copy on disk holds the time.
    RaceDocument gelesen;
    sicherungAbwarten();
    QCOMPARE(StartListeLesen(SicherungskopieDateiName, gelesen.wettkampf, gelesen.startListe), 0);
    QCOMPARE(StarterMitNummer(1, gelesen.startListe)->ZeitErsterLauf, 62345);

    // A second click finds nothing pending: a time is never taken over twice.
    u.klicken("UebernehmenButton");
    QCOMPARE(u.anzeige.aufrufe.size(), std::size_t(1));
    QCOMPARE(u.starter(2).ZeitErsterLauf, 0);
    QCOMPARE(u.dialoge.protokoll().size(), 0);
}

void TestAlgeS4OnlineForm::zweiZieleVorDerUebernahme() {
    S4Umgebung u;
    u.klicken("AutoUebernahmeCheckBox");
    u.start("10:00:00.000");
    u.start("10:00:20.000");
    u.ziel("10:01:00.000");
    QCOMPARE(u.laufZeit(), u"1 -> 1:00,000"_s);
    QVERIFY(u.w<QTimer>("UebernahmeTimer")->isActive());

    // The second finish 3 s later does not restart the delay: it runs out 5 s
    // after the first.
    u.uhr.weiter(3000);
    u.ziel("10:01:03.000");
    QCOMPARE(u.laufZeit(), u"1 -> 1:00,000"_s); // still the first finish with the first on course
    u.uhr.weiter(1900);
    QTest::qWait(250);
    QCOMPARE(u.starter(1).ZeitErsterLauf, 0);
    u.uhr.weiter(100);
    QTRY_COMPARE(u.starter(1).ZeitErsterLauf, 60000);

    // The second finish waits; nothing is pending until a choice or a further impulse.
    QCOMPARE(u.liste("ZielZeitenListBox"), QStringList{u"? 10:01:03,000"_s});
    QCOMPARE(u.imZiel(), u"2"_s);
    QCOMPARE(u.laufZeit(), QString());
    QVERIFY(!u.w<QTimer>("UebernahmeTimer")->isActive());
    u.uhr.weiter(10000);
    QTest::qWait(250);
    QCOMPARE(u.starter(2).ZeitErsterLauf, 0);

    // Choosing the number at the finish computes it (and switches "Auto" off).
    u.waehlen("ZielNummernComboBox", u"2"_s);
    QCOMPARE(u.laufZeit(), u"2 -> 0:43,000"_s);
    QVERIFY(!u.w<QCheckBox>("AutoUebernahmeCheckBox")->isChecked());
    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(2).ZeitErsterLauf, 43000);
    QCOMPARE(u.starter(2).StartIndexErsterLauf, 2);
}

void TestAlgeS4OnlineForm::intervallWechselStartetVerzoegerungNeu() {
    S4Umgebung u;
    u.klicken("AutoUebernahmeCheckBox");
    u.start("10:00:00.000");
    u.start("10:00:10.000");
    u.ziel("10:01:00.000");
    // "2s": a finish with the changed interval starts the delay anew.
    auto* intervall = u.w<QComboBox>("UebernahmeIntervalComboBox");
    intervall->setCurrentIndex(1);
    Q_EMIT intervall->activated(1);
    u.uhr.weiter(4000);
    u.ziel("10:01:04.000");
    u.uhr.weiter(1500);
    QTest::qWait(250);
    QCOMPARE(u.starter(1).ZeitErsterLauf, 0);
    u.uhr.weiter(500);
    QTRY_COMPARE(u.starter(1).ZeitErsterLauf, 60000);

    // Switching "Auto" off stops a running delay.
    u.ziel("10:01:10.000");
    u.klicken("AutoUebernahmeCheckBox");
    u.klicken("AutoUebernahmeCheckBox");
    u.ziel("10:01:11.000"); // starts the delay again
    u.klicken("AutoUebernahmeCheckBox");
    u.uhr.weiter(10000);
    QTest::qWait(250);
    QCOMPARE(u.starter(2).ZeitErsterLauf, 0);
    QCOMPARE(u.laufZeit(), u"2 -> 0:54,000"_s);
}

void TestAlgeS4OnlineForm::zielNichtNachDemStart() {
    S4Umgebung u;
    u.start("23:59:50.000");
    u.ziel("00:00:40.000"); // across midnight
    QCOMPARE(u.laufZeit(), QString());
    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(1).ZeitErsterLauf, 0);
    // Both marks are still there for the operator.
    QCOMPARE(u.liste("StartZeitenListBox").size(), 1);
    QCOMPARE(u.liste("ZielZeitenListBox").size(), 1);
    QCOMPARE(u.anzeige.aufrufe.size(), std::size_t(0));

    S4Umgebung gleich;
    gleich.start("10:00:00.000");
    gleich.ziel("10:00:00.000");
    QCOMPARE(gleich.laufZeit(), QString());
}

void TestAlgeS4OnlineForm::andereNummerImZielSchaltetAutoAus() {
    S4Umgebung u;
    u.klicken("AutoUebernahmeCheckBox");
    u.start("10:00:00.000");
    u.start("10:00:15.000");
    u.ziel("10:01:00.000");
    QVERIFY(u.w<QTimer>("UebernahmeTimer")->isActive());
    u.waehlen("ZielNummernComboBox", u"2"_s);
    QCOMPARE(u.imZiel(), u"2"_s);
    QCOMPARE(u.laufZeit(), u"2 -> 0:45,000"_s);
    QVERIFY(!u.w<QCheckBox>("AutoUebernahmeCheckBox")->isChecked());
    QVERIFY(!u.w<QTimer>("UebernahmeTimer")->isActive());
    QCOMPARE(u.w<QComboBox>("ZielNummernComboBox")->currentIndex(), -1); // shows "andere Nr." again
    // Impulses arriving before the take-over leave the operator's choice and its time.
    u.start("10:01:01.000");
    u.ziel("10:01:02.000");
    QCOMPARE(u.imZiel(), u"2"_s);
    QCOMPARE(u.laufZeit(), u"2 -> 0:45,000"_s);
    u.uhr.weiter(60000);
    QTest::qWait(250);
    QCOMPARE(u.starter(2).ZeitErsterLauf, 0);
    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(2).ZeitErsterLauf, 45000);
    QCOMPARE(u.starter(1).ZeitErsterLauf, 0);
    QCOMPARE(u.imZiel(), u"1"_s);
    QCOMPARE(u.liste("ZielZeitenListBox"), QStringList{u"? 10:01:02,000"_s});
}

void TestAlgeS4OnlineForm::dnsDesLetztenWartenden() {
    S4Umgebung u;
    u.dialoge.antworteFrage(true);
    u.klicken("DNSButton");
    QCOMPARE(u.dialoge.protokoll().at(0).text, u"Startnummer 1 nicht am Start?"_s);
    QCOMPARE(u.dialoge.protokoll().at(0).caption, u"Starter nicht am Start"_s);
    QCOMPARE(u.amStart(), u"2"_s);
    QVERIFY(!u.auswahl("StartNummernListeComboBox").contains(u"1"_s));

    // "No" changes nothing.
    u.dialoge.antworteFrage(false);
    u.klicken("DNSButton");
    QCOMPARE(u.amStart(), u"2"_s);

    // Only 100 waits: after a choice of it and its d.n.s. nobody waits any more.
    for (int n = 2; n <= 99; ++n)
        u.form.ZeileEmpfangen(s4Zeile(S4Impuls::Start, "10:00:00.000"), true);
    QCOMPARE(u.amStart(), u"100"_s);
    u.dialoge.antworteFrage(true);
    u.klicken("DNSButton");
    // The competitor who did not start is not shown as the next starter, so a
    // later impulse can never be stored for him.
    QCOMPARE(u.amStart(), u"?"_s);
    QCOMPARE(u.auswahl("StartNummernListeComboBox"), QStringList());
    const int aufDerStrecke = u.liste("StartZeitenListBox").size();
    u.start("10:30:00.000");
    QCOMPARE(u.liste("StartZeitenListBox").size(), aufDerStrecke);
    QVERIFY(u.w<QPlainTextEdit>("ComMemo")->toPlainText().endsWith(u"SZ  10:30:00,000"_s));

    // A number skipped with "andere Nr." still waits: after a d.n.s. of the
    // last one in the order it is the next starter.
    S4Umgebung v;
    v.waehlen("StartNummernListeComboBox", u"100"_s);
    QCOMPARE(v.amStart(), u"100"_s);
    v.dialoge.antworteFrage(true);
    v.klicken("DNSButton");
    QCOMPARE(v.amStart(), u"1"_s);
}

void TestAlgeS4OnlineForm::dnsUndDnfOhneNummer_data() {
    QTest::addColumn<QString>("knopf");
    QTest::newRow("d.n.s.") << u"DNSButton"_s;
    QTest::newRow("d.n.f.") << u"DNFButton"_s;
}

void TestAlgeS4OnlineForm::dnsUndDnfOhneNummer() {
    QFETCH(QString, knopf);
    S4Umgebung u;
    if (knopf == u"DNSButton"_s) {
        for (int n = 1; n <= 100; ++n) // nobody waits any more
            u.start("10:00:00.000");
        QCOMPARE(u.amStart(), u"?"_s);
    } else {
        QCOMPARE(u.imZiel(), u"?"_s); // nobody on course
    }
    const QStringList vorher = u.liste("StartZeitenListBox");
    u.dialoge.antworteFrage(true);
    u.klicken(knopf.toLatin1().constData());
    QCOMPARE(u.dialoge.nachrichten(), QStringList{u"Keine Startnummer ausgewählt!"_s});
    QCOMPARE(u.dialoge.fragen(), QStringList());
    QCOMPARE(u.liste("StartZeitenListBox"), vorher);
    QCOMPARE(u.amStart(), knopf == u"DNSButton"_s ? u"?"_s : u"1"_s);
}

// The buttons record in the race what the pairing passes over, for the
// current run, and the backup copy's companion holds it; a competitor who has
// a time in the run keeps it and gets nothing recorded.
void TestAlgeS4OnlineForm::dnsUndDnfWerdenFuerDenLaufVermerkt() {
    S4Umgebung u;
    u.form.UpdateAlgeS4LaufNummer(2);
    u.starter(3).ZeitZweiterLauf = 50000;
    for (int i = 0; i < 3; ++i)
        u.dialoge.antworteFrage(true);
    u.klicken("DNSButton");  // 1 did not start
    u.start("10:00:00.000"); // 2 and 3 on course
    u.start("10:00:20.000");
    u.klicken("DNFButton"); // 2 did not finish
    QCOMPARE(u.imZiel(), u"3"_s);
    u.klicken("DNFButton"); // 3 has a time in run 2: the pairing passes him, the record stays clean
    QCOMPARE(u.dialoge.unbeantwortet(), 0);

    const TVerbandsdaten& daten = u.dokument.verbandsdaten;
    QCOMPARE(daten.StarterDaten(1).NichtAngetreten, (std::array<bool, 2>{false, true}));
    QCOMPARE(daten.StarterDaten(2).NichtImZiel, (std::array<bool, 2>{false, true}));
    QVERIFY(daten.StarterDaten(2).NichtAngetreten == (std::array<bool, 2>{}));
    QVERIFY(daten.StarterDaten(3).leer());
    QCOMPARE(u.starter(3).ZeitZweiterLauf, 50000);
    // The board goes on with the race; the backup copy has the records.
    QVERIFY(u.anzeige.aufrufe.empty());

    sicherungAbwarten();
    TVerbandsdaten gesichert;
    QVERIFY(BegleitdateiLesen(SicherungskopieDateiName, gesichert));
    QCOMPARE(gesichert.StarterDaten(1).NichtAngetreten[1], true);
    QCOMPARE(gesichert.StarterDaten(2).NichtImZiel[1], true);
}

void TestAlgeS4OnlineForm::startimpulsVerwerfen() {
    S4Umgebung u;
    u.start("10:00:00.000");
    u.start("10:00:20.000");
    u.waehlen("StartNummernListeComboBox", u"7"_s);
    QCOMPARE(u.amStart(), u"7"_s);

    u.dialoge.antworteFrage(true);
    u.klicken("FehlimpulsStartButton");
    QCOMPARE(u.dialoge.fragen(),
             QStringList{u"Soll die letzte Startzeit verworfen werden (z.B. wegen Fehlimpuls)?"_s});
    QCOMPARE(u.dialoge.protokoll().at(0).caption, u"Startimpuls verwerfen"_s);
    // 2 is the next starter again, although 7 was shown.
    QCOMPARE(u.amStart(), u"2"_s);
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList{u"1 -> 10:00:00,000"_s});
    QCOMPARE(u.auswahl("StartNummernListeComboBox").value(0), u"2"_s);

    u.klicken("FehlimpulsStartButton"); // unanswered: No
    u.dialoge.antworteFrage(true);
    u.klicken("FehlimpulsStartButton");
    QCOMPARE(u.amStart(), u"1"_s);
    QCOMPARE(u.imZiel(), u"?"_s);
    u.dialoge.antworteFrage(true);
    u.klicken("FehlimpulsStartButton"); // an empty list: "?"
    QCOMPARE(u.amStart(), u"?"_s);
}

void TestAlgeS4OnlineForm::zielimpulsVerwerfen() {
    S4Umgebung u;
    u.start("10:00:00.000");
    u.ziel("10:01:00.000");
    u.ziel("10:01:00.500"); // a bounce of the photocell
    u.dialoge.antworteFrage(true);
    u.klicken("FehlimpulsStopButton");
    QCOMPARE(u.dialoge.protokoll().at(0).caption, u"Stopimpuls verwerfen"_s);
    QCOMPARE(u.liste("ZielZeitenListBox"), QStringList{u"? 10:01:00,000"_s});
    QCOMPARE(u.laufZeit(), u"1 -> 1:00,000"_s); // refers to the first finish mark

    // Discarding the finish the pending time was computed from leaves nothing to take over.
    u.dialoge.antworteFrage(true);
    u.klicken("FehlimpulsStopButton");
    QCOMPARE(u.laufZeit(), QString());
    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(1).ZeitErsterLauf, 0);
    QCOMPARE(u.imZiel(), u"1"_s);
}

void TestAlgeS4OnlineForm::doppelterStart() {
    S4Umgebung u;
    // An order that holds 5 twice starts it twice.
    const QString pfad = u.verzeichnis.pfad(u"folge.txt"_s);
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("5\n6\n5\n7\n");
    datei.close();
    u.dialoge.antworteFrage(true);
    u.dialoge.antworteDatei(pfad);
    QTimer::singleShot(0, &u.importDialog, [&] { kind<QPushButton>(&u.importDialog, "OKButton")->click(); });
    u.klicken("ImportButton");
    QCOMPARE(u.auswahl("StartNummernListeComboBox"), (QStringList{u"5"_s, u"6"_s, u"5"_s, u"7"_s}));

    u.start("11:00:00.000");       // 5
    u.start("11:00:10.000");       // 6
    QCOMPARE(u.amStart(), u"5"_s); // the third entry
    u.start("11:00:30.000");       // 5 again
    QCOMPARE(u.liste("StartZeitenListBox"),
             (QStringList{u"5 -> 11:00:00,000"_s, u"6 -> 11:00:10,000"_s, u"5 -> 11:00:30,000"_s}));
    QCOMPARE(u.imZiel(), u"5"_s);

    // The net time uses the last start of 5 ...
    u.ziel("11:01:30.000");
    QCOMPARE(u.laufZeit(), u"5 -> 1:00,000"_s);
    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(5).ZeitErsterLauf, 60000);
    // ... and the take-over leaves no start of 5 on course: the next finish
    // belongs to 6, never to a stale start of 5.
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList{u"6 -> 11:00:10,000"_s});
    QCOMPARE(u.imZiel(), u"6"_s);
    u.ziel("11:01:40.000");
    QCOMPARE(u.laufZeit(), u"6 -> 1:30,000"_s);
    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(6).ZeitErsterLauf, 90000);
    QCOMPARE(u.starter(5).ZeitErsterLauf, 60000);
}

void TestAlgeS4OnlineForm::dnfDesGepaartenStartersRechnetNeu() {
    S4Umgebung u;
    u.start("10:00:00.000"); // 1
    u.start("10:00:20.000"); // 2
    u.ziel("10:01:10.000");
    QCOMPARE(u.laufZeit(), u"1 -> 1:10,000"_s);
    // 1 fell; the finish impulse is 2's. The pending time follows the panel
    // and is computed from 2's start, never 1's time for 2.
    u.dialoge.antworteFrage(true);
    u.klicken("DNFButton");
    QCOMPARE(u.dialoge.fragen(), QStringList{u"Startnummer 1 nicht im Ziel?"_s});
    QCOMPARE(u.dialoge.protokoll().at(0).caption, u"Starter nicht im Ziel"_s);
    QCOMPARE(u.imZiel(), u"2"_s);
    QCOMPARE(u.laufZeit(), u"2 -> 0:50,000"_s);
    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(2).ZeitErsterLauf, 50000);
    QCOMPARE(u.starter(1).ZeitErsterLauf, 0);
    QCOMPARE(u.starter(1).StartIndexErsterLauf, 0);
    QCOMPARE(u.imZiel(), u"?"_s);
}

void TestAlgeS4OnlineForm::unvollstaendigeZeilenWerdenNurProtokolliert() {
    S4Umgebung u;
    u.form.ZeileEmpfangen("0001 SZ  10:00:0", true);
    u.form.ZeileEmpfangen(s4Zeile(S4Impuls::Start, "10:00:00.000"), false); // dropped by the framing
    u.form.ZeileEmpfangen(s4Zeile(S4Impuls::Andere, "10:00:01.000"), true);
    QCOMPARE(u.amStart(), u"1"_s);
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList());
    QCOMPARE(u.w<QPlainTextEdit>("ComMemo")->toPlainText().split(u'\n'),
             (QStringList{u"0001 SZ  10:00:0"_s, u"0000 SZ  10:00:00,000"_s, u"0000 K2  10:00:01,000"_s}));
}

void TestAlgeS4OnlineForm::handtastenNutzenDieUhr() {
    S4Umgebung u;
    u.klicken("TestCheckBox");
    QVERIFY(u.w<QPushButton>("StartButton")->isEnabled());
    QVERIFY(u.w<QPushButton>("StopButton")->isEnabled());
    u.uhr.jetzt.setTime(QTime(9, 15, 0, 250));
    u.klicken("StartButton");
    u.uhr.jetzt.setTime(QTime(9, 16, 2, 500));
    u.klicken("StopButton");
    QCOMPARE(u.laufZeit(), u"1 -> 1:02,250"_s);
    QCOMPARE(u.w<QPlainTextEdit>("ComMemo")->toPlainText().split(u'\n'),
             (QStringList{u"????  SZ 09:15:00,250"_s, u"????  K1 09:16:02,500"_s}));
    u.klicken("TestCheckBox");
    QVERIFY(!u.w<QPushButton>("StartButton")->isEnabled());
    QVERIFY(!u.w<QPushButton>("StopButton")->isEnabled());
}

void TestAlgeS4OnlineForm::nummerNichtInDerStartliste() {
    S4Umgebung u(3);
    u.start("10:00:00.000"); // 1
    u.start("10:00:10.000"); // 2
    QCOMPARE(u.w<QLabel>("ImZielHinweisLabel")->text(), QString());
    // The control window removes 1 while it is on course.
    u.dokument.startListe.remove_if([](const TStarter& s) { return s.StartNummer == 1; });
    u.form.StartListeGeaendert();
    QCOMPARE(u.imZiel(), u"1"_s);
    QCOMPARE(u.w<QLabel>("ImZielHinweisLabel")->text(), u"Startnummer nicht in der Startliste!"_s);
    QCOMPARE(u.liste("StartZeitenListBox"),
             (QStringList{u"1 -> 10:00:00,000  (nicht in der Startliste)"_s, u"2 -> 10:00:10,000"_s}));

    // The take-over stores nothing and says so.
    u.ziel("10:01:00.000");
    u.klicken("UebernehmenButton");
    QCOMPARE(
        u.dialoge.nachrichten(),
        QStringList{
            u"Startnummer 1 ist nicht in der Startliste! Die Laufzeit 1:00,000 wurde nicht gespeichert."_s});
    QCOMPARE(u.anzeige.aufrufe.size(), std::size_t(0));
    sicherungAbwarten();
    QVERIFY(!QFile::exists(SicherungskopieDateiName));
    QCOMPARE(u.imZiel(), u"2"_s);
    QCOMPARE(u.w<QLabel>("ImZielHinweisLabel")->text(), QString());
    // The next starter in the default order is beyond the list: shown as such.
    QCOMPARE(u.amStart(), u"3"_s);
    u.start("10:00:20.000");
    QCOMPARE(u.amStart(), u"4"_s);
    QCOMPARE(u.w<QLabel>("AmStartHinweisLabel")->text(), u"Startnummer nicht in der Startliste!"_s);
}

void TestAlgeS4OnlineForm::sicherungskopieNichtSchreibbar() {
    Sicherungsstatus::instanz().zuruecksetzen();
    S4Umgebung u;
    QVERIFY(QDir().mkdir(SicherungskopieDateiName)); // a folder where the file belongs
    u.start("10:00:00.000");
    u.ziel("10:00:45.000");
    u.klicken("UebernehmenButton");
    sicherungAbwarten();
    QCOMPARE(u.dialoge.nachrichten().size(), 1);
    QVERIFY(u.dialoge.nachrichten()[0].startsWith(u"Startliste konnte nicht gespeichert werden!\n"_s));
    QCOMPARE(u.starter(1).ZeitErsterLauf, 45000); // kept in memory
}

void TestAlgeS4OnlineForm::zweiterLauf() {
    S4Umgebung u;
    u.starter(1).ZeitErsterLauf = 50000;
    u.starter(1).StartIndexErsterLauf = 1;
    u.starter(4).StartIndexZweiterLauf = 3;
    u.form.UpdateAlgeS4LaufNummer(2);
    QCOMPARE(u.w<QLabel>("LaufNummerLabel")->text(), u"2. Lauf"_s);
    u.start("13:00:00.000");
    u.ziel("13:00:51.000");
    u.klicken("UebernehmenButton");
    QCOMPARE(u.starter(1).ZeitZweiterLauf, 51000);
    QCOMPARE(u.starter(1).StartIndexZweiterLauf, 4);
    QCOMPARE(u.starter(1).ZeitErsterLauf, 50000);
    QCOMPARE(u.anzeige.aufrufe,
             (std::vector<AnzeigeProtokoll::Aufruf>{{AnzeigeArt::LaufenderWettkampf, 2, 1}}));
}

PISTORA_TEST_MAIN(TestAlgeS4OnlineForm)
#include "tst_alges4onlineform.moc"
