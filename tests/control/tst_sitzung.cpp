// The session file: written as the desk is, read back into the same state; a
// file that is no session is refused, values out of range are kept in range.

#include "control/sitzung.h"

#include "support/testmain.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TstSitzung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every field is set away from its default, so a field that SitzungsText leaves out or
    // SitzungAusText fails to read breaks one of the comparisons below.
    void hinUndZurueck() {
        Sitzungsstand s;
        s.lauf = 2;
        s.ansicht = 1;
        s.onlineOffen = true;
        s.onlineInstrument = 4;
        s.onlinePort = u"/dev/ttyUSB0"_s;
        s.s4Offen = true;
        s.s4Port = u"COM4"_s;
        s.s4Auto = true;
        s.s4Intervall = 3000;
        s.s4Startfolge.AnzahlStarts = 3;
        s.s4Startfolge.Starter[0] = {12, 1};
        s.s4Startfolge.Starter[1] = {7, 2};
        // A status of 0 is stored; a count of 3 read back shows that such an entry is not dropped.
        s.s4Startfolge.Starter[2] = {30, 0};
        s.ledOffen = true;
        s.ledPort = u"/dev/ttyS1"_s;
        s.livePort = 8081;
        const std::optional<Sitzungsstand> l = SitzungAusText(SitzungsText(s));
        QVERIFY(l);
        QCOMPARE(l->lauf, 2);
        QCOMPARE(l->ansicht, 1);
        QVERIFY(l->onlineOffen);
        QCOMPARE(l->onlineInstrument, 4);
        QCOMPARE(l->onlinePort, u"/dev/ttyUSB0"_s);
        QVERIFY(l->s4Offen);
        QCOMPARE(l->s4Port, u"COM4"_s);
        QVERIFY(l->s4Auto);
        QCOMPARE(l->s4Intervall, 3000);
        QCOMPARE(l->s4Startfolge.AnzahlStarts, 3);
        QCOMPARE(l->s4Startfolge.Starter[0].StartNummer, 12);
        QCOMPARE(l->s4Startfolge.Starter[0].StartStatus, 1);
        QCOMPARE(l->s4Startfolge.Starter[1].StartStatus, 2);
        QCOMPARE(l->s4Startfolge.Starter[2].StartNummer, 30);
        QVERIFY(l->ledOffen);
        QCOMPARE(l->ledPort, u"/dev/ttyS1"_s);
        QCOMPARE(l->livePort, 8081);
    }

    // An empty text, a JSON text cut off in the middle, and valid JSON that is an array rather
    // than an object must all give no session.
    void fremdeDateien_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("torn") << QByteArray("{\"lauf\": 2, \"ansi");
        QTest::newRow("array") << QByteArray("[1, 2]");
    }
    void fremdeDateien() {
        QFETCH(QByteArray, text);
        QVERIFY(!SitzungAusText(text));
    }

    // Hand-made: wrong values come back in range, bad order entries are skipped.
    void werteImBereich() {
        // Worked values: lauf 7 becomes 1, ansicht 9 becomes 3, intervall 50 becomes 1000, port
        // 99999 becomes 65535. Of the order entries, [5,0] and [8,1] are kept while [-1,0] and
        // [6,9] are skipped, which gives a count of 2 with 8 in the second place.
        const std::optional<Sitzungsstand> l = SitzungAusText(
            R"({"lauf": 7, "ansicht": 9, "s4": {"intervall": 50, "startfolge": [[5, 0], [-1, 0], [6, 9], [8, 1]]},
                "live": {"port": 99999}})");
        QVERIFY(l);
        QCOMPARE(l->lauf, 1);
        QCOMPARE(l->ansicht, 3);
        QCOMPARE(l->s4Intervall, 1000);
        QCOMPARE(l->s4Startfolge.AnzahlStarts, 2);
        QCOMPARE(l->s4Startfolge.Starter[1].StartNummer, 8);
        QCOMPARE(l->livePort, 65535);
        // Keys the text leaves out keep their defaults, so the online window stays closed.
        QVERIFY(!l->onlineOffen);
    }
};

PISTORA_TEST_MAIN(TstSitzung)
#include "tst_sitzung.moc"
