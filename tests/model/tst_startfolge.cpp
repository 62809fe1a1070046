// Putting the start list into start order: the letter and year sorts, the
// grouping by classes, the numbering and the start order of run 2.

#include "model/startfolge.h"
#include "model/startliste.h"
#include "support/startnummern.h"
#include "support/testmain.h"

#include <QList>
#include <QStringList>

namespace {
TStarter s(int nummer, const char* name, int jahrgang = 2010, const char* klasse = "U12") {
    TStarter t;
    t.StartNummer = nummer;
    t.Name = KurzText<>(name);
    t.Jahrgang = jahrgang;
    t.Wettkampfklasse = KurzText<>(klasse);
    return t;
}

// The addresses of the records, in list order.
QList<const TStarter*> adressen(const TStartListe& l) {
    QList<const TStarter*> a;
    for (const TStarter& t : l)
        a << &t;
    return a;
}

// Ranks from `von` down to `bis`, as start numbers 100 + rank.
QList<int> absteigend(int von, int bis) {
    QList<int> n;
    for (int r = von; r >= bis; --r)
        n << 100 + r;
    return n;
}
} // namespace

class TestStartfolge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // b, A, Ä, ä, Z sort as A, b, Z, ä, Ä; all umlaut buckets after Z in the
    // order ä Ä ü Ü ö Ö; equal first letters keep their order.
    void alphabetisch() {
        TStartListe l{s(1, "berta"), s(2, "Anton"),    s(3, "\xC4rmel"), s(4, "\xE4tsch"),
                      s(5, "Zora"),  s(6, "\xD6hler"), s(7, "\xF6tzi"),  s(8, "\xDC"),
                      s(9, "\xFC"),  s(10, "anna"),    s(11, "Bert")};
        const QList<const TStarter*> vorher = adressen(l);
        const TStarter* anton = &*std::next(l.begin());
        QCOMPARE(AlphabetischSortieren(l), 0);
        QCOMPARE(nummern(l), (QList<int>{2, 10, 1, 11, 5, 4, 3, 9, 8, 7, 6}));
        // Relinked, not copied: every record is where it was.
        QList<const TStarter*> nachher = adressen(l);
        std::sort(nachher.begin(), nachher.end());
        QList<const TStarter*> sortiertVorher = vorher;
        std::sort(sortiertVorher.begin(), sortiertVorher.end());
        QCOMPARE(nachher, sortiertVorher);
        QCOMPARE(anton->StartNummer, 2);
        QCOMPARE(&l.front(), anton);
    }

    // Nothing changes when one competitor does not fit or has a start index.
    void alphabetischVerweigert_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("index1");
        QTest::addColumn<int>("index2");
        QTest::addColumn<int>("code");
        QTest::newRow("Ziffer") << QByteArray("1A") << 0 << 0 << 2;
        QTest::newRow("leer") << QByteArray() << 0 << 0 << 2;
        QTest::newRow("Leerzeichen") << QByteArray(" Anna") << 0 << 0 << 2;
        QTest::newRow("sz") << QByteArray("\xDF") << 0 << 0 << 2;
        QTest::newRow("Startindex Lauf 1") << QByteArray("Anna") << 1 << 0 << 1;
        QTest::newRow("Startindex Lauf 2") << QByteArray("Anna") << 0 << 3 << 1;
    }
    void alphabetischVerweigert() {
        QFETCH(QByteArray, name);
        QFETCH(int, index1);
        QFETCH(int, index2);
        QFETCH(int, code);
        TStartListe l{s(1, "Zora"), s(2, name.constData()), s(3, "Anna")};
        std::next(l.begin())->StartIndexErsterLauf = index1;
        std::next(l.begin())->StartIndexZweiterLauf = index2;
        const TStartListe vorher = l;
        QCOMPARE(AlphabetischSortieren(l), code);
        QCOMPARE(l, vorher);
        if (code == 1) {
            QCOMPARE(NachJahrgangSortieren(l, 3), 1);
            QCOMPARE(KlassenGruppieren(l, {"U12"}), 1);
            QCOMPARE(l, vorher);
        }
    }

    // Years 2010, 2008, 2010, 2009 after the letter sort: oldest first gives
    // 2008, 2009, 2010, 2010 with the 2010s in letter order; youngest first
    // the reverse of the years, the 2010s still in letter order.
    void nachJahrgang_data() {
        QTest::addColumn<int>("richtung");
        QTest::addColumn<QList<int>>("erwartet");
        QTest::newRow("aeltester zuerst") << 3 << QList<int>{2, 4, 3, 1};
        QTest::newRow("juengster zuerst") << 2 << QList<int>{3, 1, 4, 2};
        QTest::newRow("andere Richtung wie 2") << 0 << QList<int>{3, 1, 4, 2};
    }
    void nachJahrgang() {
        QFETCH(int, richtung);
        QFETCH(QList<int>, erwartet);
        TStartListe l{s(1, "Zora", 2010), s(2, "Max", 2008), s(3, "Bea", 2010), s(4, "Carl", 2009)};
        QCOMPARE(AlphabetischSortieren(l), 0);
        QCOMPARE(NachJahrgangSortieren(l, richtung), 0);
        QCOMPARE(nummern(l), erwartet);
    }

    void klassenGruppieren() {
        TStartListe l{s(1, "A", 2010, "U12"), s(2, "B", 2010, "u12"), s(3, "C", 2010, "U14"),
                      s(4, "D", 2010, "U12"), s(5, "E", 2010, "U14")};
        // Names differing only in case are different classes.
        QCOMPARE(KlassenGruppieren(l, {"U14", "u12", "U12"}), 0);
        QCOMPARE(nummern(l), (QList<int>{3, 5, 2, 1, 4}));
        const TStartListe vorher = l;
        QCOMPARE(KlassenGruppieren(l, {"U14", "U12"}), 3);
        QCOMPARE(l, vorher);
    }

    // Five free numbers: a class of three gets 1, 2, 3, the next starts at 9.
    void startNummern_data() {
        QTest::addColumn<int>("erste");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QList<int>>("erwartet");
        QTest::newRow("5 frei") << 1 << 6 << QList<int>{1, 2, 3, 9, 10, 16};
        QTest::newRow("keine frei") << 1 << 1 << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("ab 100, 2 frei") << 100 << 3 << QList<int>{100, 101, 102, 105, 106, 109};
    }
    void startNummern() {
        QFETCH(int, erste);
        QFETCH(int, schritt);
        QFETCH(QList<int>, erwartet);
        TStartListe l{s(0, "A", 2010, "U12"), s(0, "B", 2010, "U12"), s(0, "C", 2010, "U12"),
                      s(0, "D", 2010, "U14"), s(0, "E", 2010, "U14"), s(0, "F", 2010, "u14")};
        StartNummernVergeben(l, erste, schritt);
        QCOMPARE(nummern(l), erwartet);
    }

    // Ranked starters in blocks of 15 ranks, each reversed.
    void zweiterLaufInBloecken_data() {
        QTest::addColumn<int>("gewertet");
        QTest::addColumn<QList<int>>("erwartet");
        QTest::newRow("14") << 14 << absteigend(14, 1);
        QTest::newRow("15") << 15 << absteigend(15, 1);
        QTest::newRow("16") << 16 << absteigend(15, 1) + absteigend(16, 16);
        QTest::newRow("30") << 30 << absteigend(15, 1) + absteigend(30, 16);
        QTest::newRow("35") << 35 << absteigend(15, 1) + absteigend(30, 16) + absteigend(35, 31);
    }
    void zweiterLaufInBloecken() {
        QFETCH(int, gewertet);
        QFETCH(QList<int>, erwartet);
        // Listed with the slowest first, so that only the times make the ranks.
        TStartListe l;
        for (int rang = gewertet; rang >= 1; --rang) {
            TStarter t = s(100 + rang, "X");
            t.ZeitErsterLauf = 60000 + rang * 10;
            l.push_back(t);
        }
        QCOMPARE(nummern(StartfolgeZweiterLauf(l, 0)), erwartet);
    }

    // Equal times at the 15th place: the earlier in the start list takes rank
    // 15 and starts first; the later one opens the second block.
    void zweiterLaufGleicheZeitAmFuenfzehnten() {
        TStartListe l;
        for (int rang = 1; rang <= 14; ++rang) {
            TStarter t = s(100 + rang, "X");
            t.ZeitErsterLauf = 60000 + rang * 10;
            l.push_back(t);
        }
        TStarter frueher = s(215, "X");
        frueher.ZeitErsterLauf = 70000;
        TStarter spaeter = s(216, "X");
        spaeter.ZeitErsterLauf = 70000;
        l.push_front(spaeter);
        l.push_back(frueher);
        // In list order 216 comes first: it takes the 15th place.
        QCOMPARE(nummern(StartfolgeZweiterLauf(l, 0)), QList<int>{216} + absteigend(14, 1) + QList<int>{215});
    }

    // Disqualified in run 1: after the ranked ones of their class, in list
    // order, whatever their time. Neither time nor disqualification: missing.
    // Classes in order of first appearance; a class of only disqualified ones
    // contributes them, one without either nothing.
    void zweiterLaufDisqualifizierteUndOhneZeit() {
        const auto mit = [](int nummer, const char* klasse, int zeit, bool disq) {
            TStarter t = s(nummer, "X", 2010, klasse);
            t.ZeitErsterLauf = zeit;
            t.DisqalifikationErsterLauf = disq;
            return t;
        };
        TStartListe l{mit(1, "U14", 0, true),  mit(2, "U12", 50000, false), mit(3, "U12", 40000, true),
                      mit(4, "U12", 0, false), mit(5, "U12", 45000, false), mit(6, "U16", 0, false),
                      mit(7, "U12", 0, true),  mit(8, "U14", 0, true),      mit(9, "U12", 48000, false)};
        QCOMPARE(nummern(StartfolgeZweiterLauf(l, 0)), (QList<int>{1, 8, 2, 9, 5, 3, 7}));
        // Before any result of run 1 only the disqualified start.
        TStartListe ohne{mit(1, "U12", 0, false), mit(2, "U12", 0, true)};
        QCOMPARE(nummern(StartfolgeZweiterLauf(ohne, 1)), QList<int>{2});
    }
};

PISTORA_TEST_MAIN(TestStartfolge)
#include "tst_startfolge.moc"
