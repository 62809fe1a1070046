// The lists of who did not start or did not finish, and the short texts of
// the board.

#include "federation/ausfaelle.h"
#include "support/testmain.h"
#include "support/verbandsrennen.h"

using namespace Qt::StringLiterals;

namespace {

QStringList zeilen(const std::vector<TAusfall>& liste) {
    QStringList z;
    for (const TAusfall& a : liste)
        z << u"%1 %2"_s.arg(a.Starter.StartNummer).arg(AusfallText(a));
    return z;
}

} // namespace

class TestAusfaelle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listen_data() {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<QByteArray>("klasse");
        QTest::addColumn<QStringList>("erwartet");
        // Run 1: no. 7 did not start, no. 9 did not finish; no. 6 is disqualified
        // and stands in the list of the disqualified.
        QTest::newRow("Lauf 1 Schueler")
            << 1 << QByteArray("Sch\xfcler") << QStringList{u"7 n.a.S. 1. Lauf"_s, u"9 n.i.Z. 1. Lauf"_s};
        // Run 2 adds no. 8 and no. 5, in start list order; no. 10 (disqualified
        // in run 2) stays out.
        QTest::newRow("Lauf 2 Schueler") << 2 << QByteArray("Sch\xfcler")
                                         << QStringList{u"7 n.a.S. 1. Lauf"_s, u"8 n.a.S. 2. Lauf"_s,
                                                        u"5 n.i.Z. 2. Lauf"_s, u"9 n.i.Z. 1. Lauf"_s};
        QTest::newRow("Lauf 1 Schuelerinnen")
            << 1 << QByteArray("Sch\xfclerinnen") << QStringList{u"14 n.i.Z. 1. Lauf"_s};
        QTest::newRow("andere Klasse") << 2 << QByteArray("Herren") << QStringList{};
    }
    void listen() {
        QFETCH(int, lauf);
        QFETCH(QByteArray, klasse);
        QFETCH(QStringList, erwartet);
        const TStartListe liste = verbandsrennen::startliste();
        QCOMPARE(zeilen(AusfallListe(lauf, klasse.toStdString(), 0, liste, verbandsrennen::verbandsdaten())),
                 erwartet);
    }

    void sonderwertung() {
        TStartListe liste = verbandsrennen::startliste();
        for (TStarter& s : liste)
            s.Sonderwertung = s.StartNummer == 9 ? 2 : 1;
        QCOMPARE(zeilen(AusfallListe(1, "Sch\xfcler", 2, liste, verbandsrennen::verbandsdaten())),
                 QStringList{u"9 n.i.Z. 1. Lauf"_s});
    }

    // A race without additions has nobody to list.
    void ohneZusaetze() {
        QVERIFY(AusfallListe(2, "Sch\xfcler", 0, verbandsrennen::startliste(), TVerbandsdaten{}).empty());
    }

    void kuerzel() {
        const TVerbandsdaten d = verbandsrennen::verbandsdaten();
        QCOMPARE(AusfallKuerzel(d, 7, 1), u"n.a.S."_s);
        QCOMPARE(AusfallKuerzel(d, 8, 2), u"n.a.S."_s);
        QCOMPARE(AusfallKuerzel(d, 8, 1), QString());
        QCOMPARE(AusfallKuerzel(d, 5, 2), u"n.i.Z."_s);
        QCOMPARE(AusfallKuerzel(d, 99, 1), QString());
    }
};

PISTORA_TEST_MAIN(TestAusfaelle)
#include "tst_ausfaelle.moc"
