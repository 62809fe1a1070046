// Lines of the ALGE Timer S4: which impulse a line is, its time text, what is
// logged, and the time of day in milliseconds.

#include "support/testmain.h"
#include "timing/decoder/s4zeile.h"

#include <QTest>

// Registering the metatype lets S4Impuls be used as a test data column and compared with QTEST.
Q_DECLARE_METATYPE(S4Impuls)

class TestS4Zeile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void zeilen_data();
    void zeilen();
    void uhrzeit_data();
    void uhrzeit();
    void gebauteZeileWirdGelesen();
};

// abgeschlossen is passed to the decoder, vollstaendig is the expected result, and text is what
// gets logged.
void TestS4Zeile::zeilen_data() {
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<bool>("abgeschlossen");
    QTest::addColumn<bool>("vollstaendig");
    QTest::addColumn<S4Impuls>("impuls");
    QTest::addColumn<QString>("zeitText");
    QTest::addColumn<QString>("text");

    // The helper adds a row for a well-formed, closed line that must decode as complete.
    const auto zeile = [](const char* name, const char* daten, S4Impuls impuls, const char* zeit,
                          const char* text) {
        QTest::newRow(name) << QByteArray(daten) << true << true << impuls << QString::fromLatin1(zeit)
                            << QString::fromLatin1(text);
    };
    zeile("start SZ_", "0001 SZ  10:04:55.651", S4Impuls::Start, "10:04:55,651", "0001 SZ  10:04:55,651");
    zeile("start _SZ", "0002  SZ 10:04:55.651", S4Impuls::Start, "10:04:55,651", "0002  SZ 10:04:55,651");
    zeile("ziel K01", "0003 K01 10:05:40.007", S4Impuls::Ziel, "10:05:40,007", "0003 K01 10:05:40,007");
    zeile("ziel K1_", "0004 K1  10:05:40.007", S4Impuls::Ziel, "10:05:40,007", "0004 K1  10:05:40,007");
    zeile("ziel _K1", "????  K1 10:05:40,007", S4Impuls::Ziel, "10:05:40,007", "????  K1 10:05:40,007");
    // The separator is replaced whatever it was.
    zeile("separator x", "0005 SZ  08:00:00x125", S4Impuls::Start, "08:00:00,125", "0005 SZ  08:00:00,125");
    // Codes that look alike but are none of the five.
    zeile("lower case", "0006 sz  10:04:55.651", S4Impuls::Andere, "10:04:55,651", "0006 sz  10:04:55,651");
    zeile("K2", "0007 K2  10:04:55.651", S4Impuls::Andere, "10:04:55,651", "0007 K2  10:04:55,651");
    // With the code moved out of its columns, K1 is not recognised, so the code's position is
    // fixed.
    zeile("K1 shifted", "0008   K110:04:55.651", S4Impuls::Andere, "10:04:55,651", "0008   K110:04:55,651");

    // Damaged lines are only logged: too short, too long (noise in front),
    // a partial frame dropped by the framing.
    QTest::newRow("short") << QByteArray("0009 SZ  10:04:55.6") << true << false << S4Impuls::Andere
                           << QString() << QStringLiteral("0009 SZ  10:04:55,6");
    // The leading byte shifts every column by one. The separator is still replaced at the same
    // fixed byte, which now holds a 5, giving 10:04:5,.651. The 22 bytes make the line incomplete.
    QTest::newRow("noise in front") << QByteArray("\x7f"
                                                  "0010 SZ  10:04:55.651")
                                    << true << false << S4Impuls::Andere << QString()
                                    << QStringLiteral("\x7f"
                                                      "0010 SZ  10:04:5,.651");
    // A line that was not closed is never complete, even when its content is well-formed.
    QTest::newRow("dropped partial") << QByteArray("0011 K1  10:04:55.651") << false << false
                                     << S4Impuls::Andere << QString()
                                     << QStringLiteral("0011 K1  10:04:55,651");
    // The line is too short to reach the separator's byte, so its text is logged unchanged.
    QTest::newRow("too short for the separator") << QByteArray("0012 K1") << true << false << S4Impuls::Andere
                                                 << QString() << QStringLiteral("0012 K1");
    QTest::newRow("empty") << QByteArray() << false << false << S4Impuls::Andere << QString() << QString();
    // Bytes above 127 are characters of the same code.
    QTest::newRow("high bytes") << QByteArray("\xe4\xf6\xfc\xdf\xff"
                                              "SZ  10:04:55.651")
                                << true << true << S4Impuls::Start << QStringLiteral("10:04:55,651")
                                << QStringLiteral(u"\u00e4\u00f6\u00fc\u00df\u00ffSZ  10:04:55,651");
}

void TestS4Zeile::zeilen() {
    QFETCH(QByteArray, daten);
    QFETCH(bool, abgeschlossen);
    const S4Zeile zeile = S4ZeileDekodieren(daten, abgeschlossen);
    QTEST(zeile.vollstaendig, "vollstaendig");
    QTEST(zeile.impuls, "impuls");
    QTEST(zeile.zeitText, "zeitText");
    QTEST(zeile.text, "text");
}

void TestS4Zeile::uhrzeit_data() {
    QTest::addColumn<QString>("zeitText");
    QTest::addColumn<int>("ms"); // -1: invalid

    // 10 × 3600000 + 4 × 60000 + 55651 = 36295651.
    QTest::newRow("morning") << QStringLiteral("10:04:55,651") << 36295651;
    QTest::newRow("midnight") << QStringLiteral("00:00:00,000") << 0;
    QTest::newRow("last ms of the day") << QStringLiteral("23:59:59,999") << 86399999;
    // A trailing blank ends the fraction, and ",25" counts as 250 ms.
    QTest::newRow("two decimals") << QStringLiteral("10:00:01,25 ") << 36001250;
    QTest::newRow("no decimals") << QStringLiteral("10:00:01    ") << 36001000;
    // Rounded to the nearest millisecond, never cut by binary fractions.
    QTest::newRow("0,001") << QStringLiteral("00:00:00,001") << 1;
    QTest::newRow("56,789") << QStringLiteral("00:00:56,789") << 56789;
    QTest::newRow("hours not a number") << QStringLiteral("1x:00:00,000") << -1;
    QTest::newRow("minutes not a number") << QStringLiteral("10:-1:00,000") << -1;
    QTest::newRow("seconds not a number") << QStringLiteral("10:00:ab,cde") << -1;
    QTest::newRow("two commas") << QStringLiteral("10:00:01,2,3") << -1;
    // Only a comma is accepted here, unlike S4ZeileDekodieren, which replaces whatever separator
    // it finds.
    QTest::newRow("point instead of comma") << QStringLiteral("10:00:01.234") << -1;
    QTest::newRow("exponent") << QStringLiteral("10:00:1e1   ") << -1;
    QTest::newRow("blank seconds") << QStringLiteral("10:00:      ") << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestS4Zeile::uhrzeit() {
    QFETCH(QString, zeitText);
    QFETCH(int, ms);
    const std::optional<std::int32_t> wert = S4UhrzeitInMs(zeitText);
    if (ms < 0) {
        // On failure the message shows the value that was wrongly accepted.
        QVERIFY2(!wert, qPrintable(QString::number(wert.value_or(0))));
    } else {
        QVERIFY(wert);
        QCOMPARE(*wert, ms);
    }
}

void TestS4Zeile::gebauteZeileWirdGelesen() {
    const QTime zeit(9, 7, 5, 30);
    const QByteArray start = S4ZeileBauen(S4Impuls::Start, zeit, 12);
    // The built line is 22 bytes, including its closing CR, the same length as the other S4 lines
    // in these tests.
    QCOMPARE(start.size(), 22);
    QCOMPARE(start.back(), '\r');
    const S4Zeile s = S4ZeileDekodieren(start.chopped(1));
    QVERIFY(s.vollstaendig);
    QCOMPARE(s.impuls, S4Impuls::Start);
    QCOMPARE(s.zeitText, QStringLiteral("09:07:05,030"));
    // 9 × 3600000 + 7 × 60000 + 5030 = 32825030.
    QCOMPARE(S4UhrzeitInMs(s.zeitText), std::optional<std::int32_t>(32825030));

    // Number 10013 comes out as 0013, so only its last four digits are written.
    const S4Zeile z = S4ZeileDekodieren(S4ZeileBauen(S4Impuls::Ziel, zeit, 10013).chopped(1));
    QCOMPARE(z.impuls, S4Impuls::Ziel);
    QVERIFY(z.text.startsWith(u"0013 "));
}

PISTORA_TEST_MAIN(TestS4Zeile)
#include "tst_s4zeile.moc"
