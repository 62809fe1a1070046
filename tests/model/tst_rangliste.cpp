// Rankings by run, class and scoring.

#include "model/rangliste.h"
#include "model/startliste.h"
#include "support/startnummern.h"
#include "support/testmain.h"

namespace {
// Builds a starter for the ranking tests. Times are in milliseconds, as the file's comments read
// them (63000 is 1:03,00). A time of 0 stands for no run, and the defaults give a man ("m")
// without Sonderwertung.
TStarter s(int nummer, const char* klasse, int zeit1, int zeit2 = 0, bool disq1 = false, bool disq2 = false,
           const char* kategorie = "m", std::uint8_t sonderwertung = 0) {
    TStarter t;
    t.StartNummer = nummer;
    t.Wettkampfklasse = KurzText<>(klasse);
    t.ZeitErsterLauf = zeit1;
    t.ZeitZweiterLauf = zeit2;
    t.DisqalifikationErsterLauf = disq1;
    t.DisqalifikationZweiterLauf = disq2;
    t.Kategorie = KurzText<1>(kategorie);
    t.Sonderwertung = sonderwertung;
    return t;
}

} // namespace

// Each slot builds its own start list or ranking, so the slots share no state and can run in any
// order.
class TestRangliste : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rangliste_data();
    void rangliste();
    void besteLaufzeit_data();
    void besteLaufzeit();
    void rangUndRueckstand();
    void zweiterLaufMitEinerDisqualifikation_data();
    void zweiterLaufMitEinerDisqualifikation();
    void rueckstandBeiBesteremLaufDesFuehrendenDisqualifiziert();
    void zweiterAufrufErsetztDieListe();
    void disqualifizierte();
    void stabilBeiVielenGleichenZeiten();
};

// One start list, many rankings: the start list order is A=1, B=2, C=3, D=4, ...
void TestRangliste::rangliste_data() {
    // modus 0 ranks run 2 by the sum of both runs and 1 by the better run. maske picks a
    // Sonderwertung bit, or with 16 and 32 the women's or men's ranking over all classes. The rows
    // pass an empty and a meaningless class there to show the class is not used.
    QTest::addColumn<int>("lauf");
    QTest::addColumn<QByteArray>("klasse");
    QTest::addColumn<int>("modus");
    QTest::addColumn<int>("maske");
    QTest::addColumn<QList<int>>("erwartet");

    // 2 (59500) leads. 1 and 3 tie at 61000 and keep start list order. 4 is missing because it is
    // disqualified in run 1, despite its faster 50000.
    QTest::newRow("Lauf 1: schnellste vorn, gleiche in Startlistenfolge, disq. fehlt")
        << 1 << QByteArray("U12") << 0 << 0 << QList<int>{2, 1, 3};
    // Only 11 has two valid times. 10 lacks run 2, and 12 and 13 each carry a disqualification.
    QTest::newRow("Lauf 2 Summe: nur mit beiden Zeiten")
        << 2 << QByteArray("U14") << 0 << 0 << QList<int>{11};
    // 11 and 12 tie on 58000, with 11 first by start list order, then 10 with 60000. 13,
    // disqualified in both runs, stays out.
    QTest::newRow("Lauf 2 Bester: ein disq. Lauf schliesst nicht aus")
        << 2 << QByteArray("U14") << 1 << 0 << QList<int>{11, 12, 10};
    // Only 20 has bit 1 in its Sonderwertung (1 | 4 = 5); 21 carries 2.
    QTest::newRow("Sonderwertung 1 innerhalb der Klasse")
        << 1 << QByteArray("U16") << 0 << 1 << QList<int>{20};
    // 22 without category and 23 with upper-case M count as women here, and both appear in the
    // men's row below as well.
    QTest::newRow("Damen ueber alle Klassen") << 1 << QByteArray() << 0 << 16 << QList<int>{21, 22, 23};
    // Every starter with a valid run-1 time except the woman 21, sorted by time. 10 and 11 tie at
    // 60000, and 1 and 3 at 61000. 4, 12 and 13 are out as disqualified in run 1.
    QTest::newRow("Herren ueber alle Klassen")
        << 1 << QByteArray("egal") << 0 << 32 << QList<int>{2, 10, 11, 1, 3, 20, 22, 23};
    // Run 3 and class U99 match nothing, so both give an empty ranking rather than a failure.
    QTest::newRow("unbekannter Lauf") << 3 << QByteArray("U12") << 0 << 0 << QList<int>{};
    QTest::newRow("unbekannte Klasse") << 1 << QByteArray("U99") << 0 << 0 << QList<int>{};
}

void TestRangliste::rangliste() {
    QFETCH(int, lauf);
    QFETCH(QByteArray, klasse);
    QFETCH(int, modus);
    QFETCH(int, maske);
    QFETCH(QList<int>, erwartet);
    const TStartListe liste = {
        s(1, "U12", 61000),
        s(2, "U12", 59500),
        s(3, "U12", 61000),
        s(4, "U12", 50000, 0, true),
        s(10, "U14", 60000, 0),                 // no run 2: ranked only by the better run
        s(11, "U14", 60000, 58000),             // sum 1:58,00
        s(12, "U14", 0, 58000, true, false),    // disqualified in run 1, run 2 counts for "best"
        s(13, "U14", 50000, 50000, true, true), // disqualified in both
        s(20, "U16", 70000, 0, false, false, "m", 1 | 4),
        s(21, "U16", 65000, 0, false, false, "w", 2),
        s(22, "U16", 71000, 0, false, false, "", 0),  // no category: in both overall rankings
        s(23, "U16", 72000, 0, false, false, "M", 0), // upper case is not "m"
    };
    TRangliste r;
    // modus and maske are narrowed to std::uint8_t; every row value fits.
    RanglisteErstellen(lauf, klasse.toStdString(), std::uint8_t(modus), std::uint8_t(maske), liste, r);
    // r is filled only by RanglisteErstellen, so comparing its start numbers checks both the
    // selection and the order.
    QCOMPARE(nummern(r), erwartet);
}

// lauf is the expected return value, the run whose time counts (0 for none), and zeit is the time
// written to the out parameter.
void TestRangliste::besteLaufzeit_data() {
    QTest::addColumn<int>("zeit1");
    QTest::addColumn<int>("zeit2");
    QTest::addColumn<bool>("disq1");
    QTest::addColumn<bool>("disq2");
    QTest::addColumn<int>("lauf");
    QTest::addColumn<int>("zeit");
    // On equal times run 1 wins, so run 2 must be strictly faster to be chosen.
    QTest::newRow("gleich: Lauf 1 bleibt") << 60000 << 60000 << false << false << 1 << 60000;
    QTest::newRow("nur Lauf 2") << 0 << 59000 << false << false << 2 << 59000;
    QTest::newRow("Lauf 2 schneller") << 60000 << 59000 << false << false << 2 << 59000;
    QTest::newRow("Lauf 2 disqualifiziert") << 60000 << 59000 << false << true << 1 << 60000;
    QTest::newRow("beide disqualifiziert") << 60000 << 59000 << true << true << 0 << 0;
    // A time of 0 counts as no run, so with both zero nothing is chosen, the same as with two
    // disqualifications.
    QTest::newRow("keine Zeiten") << 0 << 0 << false << false << 0 << 0;
}

void TestRangliste::besteLaufzeit() {
    QFETCH(int, zeit1);
    QFETCH(int, zeit2);
    QFETCH(bool, disq1);
    QFETCH(bool, disq2);
    QFETCH(int, lauf);
    QFETCH(int, zeit);
    const TStarter t = s(1, "K", zeit1, zeit2, disq1, disq2);
    // Preset to -1 so the rows expecting 0 prove that BesteLaufzeit writes the out value, also for
    // the nullptr call below.
    std::int32_t ergebnis = -1;
    QCOMPARE(BesteLaufzeit(&t, ergebnis), lauf);
    QCOMPARE(ergebnis, zeit);
    QCOMPARE(BesteLaufzeit(nullptr, ergebnis), 0);
    QCOMPARE(ergebnis, 0);
}

void TestRangliste::rangUndRueckstand() {
    // A ranking given directly in rank order, with 1 and 3 tied at 61000.
    const TRangliste r = {s(2, "U12", 59500), s(1, "U12", 61000), s(3, "U12", 61000)};
    std::int32_t zeit = -1, rueckstand = -1;
    QCOMPARE(RangUndRueckstand(1, 0, 2, r, zeit, rueckstand), 1);
    QCOMPARE(zeit, 59500);
    QCOMPARE(rueckstand, 0);
    // 3 gets rank 3, its position in the list, not a rank shared with the tied 1. Its gap is 61000
    // - 59500 = 1500.
    QCOMPARE(RangUndRueckstand(1, 0, 3, r, zeit, rueckstand), 3);
    QCOMPARE(zeit, 61000);
    QCOMPARE(rueckstand, 1500);
    // Outputs preset to 77 show that an unknown start number, which returns rank 0, leaves both
    // untouched.
    zeit = rueckstand = 77;
    QCOMPARE(RangUndRueckstand(1, 0, 9, r, zeit, rueckstand), 0);
    QCOMPARE(zeit, 77);
    QCOMPARE(rueckstand, 77);
    QCOMPARE(RangUndRueckstand(1, 0, 2, TRangliste{}, zeit, rueckstand), 0);

    // Run 2 in the sum mode counts both runs.
    const TRangliste summe = {s(5, "K", 60000, 58000), s(6, "K", 61000, 59000)};
    // 6's total is 61000 + 59000 = 120000, against leader 5's 118000, a gap of 2000.
    QCOMPARE(RangUndRueckstand(2, 0, 6, summe, zeit, rueckstand), 2);
    QCOMPARE(zeit, 120000);
    QCOMPARE(rueckstand, 2000);
}

// A competitor with times in both runs who is disqualified in one of them:
// the sum ranks nobody with a disqualification, the better run takes the
// valid one. RangUndRueckstand then finds it, or not, with that time.
void TestRangliste::zweiterLaufMitEinerDisqualifikation_data() {
    // Starter 7 runs 58000 and then 61000. The sum is 119000 and the better valid run is 58000, or
    // 61000 when run 1 is disqualified.
    QTest::addColumn<bool>("disq1");
    QTest::addColumn<bool>("disq2");
    QTest::addColumn<int>("modus");
    QTest::addColumn<int>("zeit"); // 0: not ranked

    QTest::newRow("Summe, Lauf 1 disq.") << true << false << 0 << 0;
    QTest::newRow("Summe, Lauf 2 disq.") << false << true << 0 << 0;
    QTest::newRow("Summe, beide gueltig") << false << false << 0 << 119000;
    QTest::newRow("Bester, Lauf 1 disq.") << true << false << 1 << 61000;
    QTest::newRow("Bester, Lauf 2 disq.") << false << true << 1 << 58000;
    QTest::newRow("Bester, beide gueltig") << false << false << 1 << 58000;
    QTest::newRow("Bester, beide disq.") << true << true << 1 << 0;
}

void TestRangliste::zweiterLaufMitEinerDisqualifikation() {
    QFETCH(bool, disq1);
    QFETCH(bool, disq2);
    QFETCH(int, modus);
    QFETCH(int, zeit);
    const TStartListe liste = {s(7, "U14", 58000, 61000, disq1, disq2)};
    TRangliste r;
    RanglisteErstellen(2, "U14", std::uint8_t(modus), 0, liste, r);
    QCOMPARE(nummern(r), zeit ? QList<int>{7} : QList<int>{});
    // Not ranked in run 2, it is still in run 1's ranking unless disqualified there.
    RanglisteErstellen(1, "U14", std::uint8_t(modus), 0, liste, r);
    QCOMPARE(nummern(r), disq1 ? QList<int>{} : QList<int>{7});

    std::int32_t eigeneZeit = -1, rueckstand = -1;
    // The run-2 list is rebuilt because the run-1 call above replaced r.
    RanglisteErstellen(2, "U14", std::uint8_t(modus), 0, liste, r);
    QCOMPARE(RangUndRueckstand(2, std::uint8_t(modus), 7, r, eigeneZeit, rueckstand), zeit ? 1 : 0);
    // When 7 is not ranked the outputs keep their -1, as with an unknown start number.
    QCOMPARE(eigeneZeit, zeit ? zeit : -1);
    QCOMPARE(rueckstand, zeit ? 0 : -1);
}

// The leader's faster run is disqualified: the lead is measured from its
// valid run, not from the faster time that does not count.
void TestRangliste::rueckstandBeiBesteremLaufDesFuehrendenDisqualifiziert() {
    const TStartListe liste = {
        s(1, "K", 63000, 0),                  // only run 1: 1:03,00
        s(2, "K", 62000, 50000, false, true), // 0:50,00 disqualified: 1:02,00 counts
        s(3, "K", 40000, 62500, true, false), // 0:40,00 disqualified: 1:02,50 counts
    };
    TRangliste r;
    // Counting the disqualified times, 3 (40000) and 2 (50000) would lead. The expected order 2,
    // 3, 1 follows the valid times 62000, 62500 and 63000.
    RanglisteErstellen(2, "K", RanglistenModusWert::Bester, 0, liste, r);
    QCOMPARE(nummern(r), (QList<int>{2, 3, 1}));

    std::int32_t zeit = -1, rueckstand = -1;
    QCOMPARE(RangUndRueckstand(2, RanglistenModusWert::Bester, 2, r, zeit, rueckstand), 1);
    QCOMPARE(zeit, 62000);
    QCOMPARE(rueckstand, 0);
    QCOMPARE(RangUndRueckstand(2, RanglistenModusWert::Bester, 3, r, zeit, rueckstand), 2);
    QCOMPARE(zeit, 62500);
    QCOMPARE(rueckstand, 500);
    QCOMPARE(RangUndRueckstand(2, RanglistenModusWert::Bester, 1, r, zeit, rueckstand), 3);
    QCOMPARE(zeit, 63000);
    QCOMPARE(rueckstand, 1000);
}

void TestRangliste::zweiterAufrufErsetztDieListe() {
    const TStartListe liste = {s(1, "A", 1000), s(2, "B", 2000)};
    TRangliste r;
    // The second call, for class B, must drop starter 1 left from class A.
    RanglisteErstellen(1, "A", 0, 0, liste, r);
    RanglisteErstellen(1, "B", 0, 0, liste, r);
    QCOMPARE(nummern(r), QList<int>{2});
}

void TestRangliste::disqualifizierte() {
    const TStartListe liste = {s(1, "A", 1000, 0, true, false, "m", 1), s(2, "A", 1000, 0, false, true),
                               s(3, "A", 1000), s(4, "B", 1000, 0, true)};
    // Prefilled with a stray entry to show that the call clears r before filling it.
    TRangliste r = {s(99, "x", 1)};
    DisqualifiziertenListeErstellen(1, "A", 0, liste, r);
    QCOMPARE(nummern(r), QList<int>{1});
    // Run 2's list holds 1, disqualified only in run 1, and 2, disqualified in run 2, so it covers
    // both runs. 3 has no disqualification and 4 is in class B.
    DisqualifiziertenListeErstellen(2, "A", 0, liste, r);
    QCOMPARE(nummern(r), (QList<int>{1, 2}));
    // maske 1 keeps only 1, the one starter with Sonderwertung 1.
    DisqualifiziertenListeErstellen(2, "A", 1, liste, r);
    QCOMPARE(nummern(r), QList<int>{1});
}

// The sort must keep the start list order among equal times, as the
// selection the results were once made by did.
void TestRangliste::stabilBeiVielenGleichenZeiten() {
    TStartListe liste;
    for (int i = 1; i <= 500; ++i)
        liste.push_back(s(i, "K", 60000 + (i * 7919 % 5) * 10));
    TRangliste r;
    RanglisteErstellen(1, "K", 0, 0, liste, r);
    QCOMPARE(r.size(), std::size_t(500));
    for (std::size_t i = 1; i < r.size(); ++i) {
        QVERIFY(r[i - 1].ZeitErsterLauf <= r[i].ZeitErsterLauf);
        // Numbers were pushed in ascending order, so ascending numbers within a tie mean the start
        // list order was kept.
        if (r[i - 1].ZeitErsterLauf == r[i].ZeitErsterLauf)
            QVERIFY(r[i - 1].StartNummer < r[i].StartNummer);
    }
}

PISTORA_TEST_MAIN(TestRangliste)
#include "tst_rangliste.moc"
