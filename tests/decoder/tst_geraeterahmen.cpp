// The frames the simulator sends, read back by the program's own decoder:
// what the simulator writes is what the windows understand.

#include "support/testmain.h"
#include "timing/decoder/geraeterahmen.h"
#include "timing/decoder/telegramm.h"

using namespace Qt::StringLiterals;

// The frames built by GeraeteRahmen, as the simulator sends them, are decoded here by
// TelegrammAuswerten, the same decoder the program uses.
class TestGeraeteRahmen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void zielzeiten_data();
    void zielzeiten();
    void laufendeZeiten_data();
    void laufendeZeiten();
    void feste();
};

namespace {
// The frame without its terminator, checking the terminator on the way.
QByteArray ohneEnde(const QByteArray& rahmen, const QByteArray& ende) {
    // A frame with the wrong terminator gives an empty array, so the length check fails instead of
    // accepting the frame.
    if (!rahmen.endsWith(ende))
        return {};
    return rahmen.chopped(ende.size());
}
} // namespace

// ms is the run time expected after decoding, and befehl is the expected command, where 0 means
// none.
void TestGeraeteRahmen::zielzeiten_data() {
    QTest::addColumn<int>("instrument");
    QTest::addColumn<QByteArray>("rahmen");
    QTest::addColumn<QByteArray>("ende");
    QTest::addColumn<int>("laenge");
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("befehl");
    using namespace GeraeteRahmen;
    using namespace Instrument;
    QTest::newRow("RACETIME 2") << RaceTime2 << raceTime2Ziel(12, 83456) << QByteArray("\r") << 22 << u" 12"_s
                                << 83456 << 0;
    QTest::newRow("RACETIME 2 unter einer Minute")
        << RaceTime2 << raceTime2Ziel(7, 5120) << QByteArray("\r") << 22 << u"  7"_s << 5120 << 0;
    // For these instruments decoding keeps only tens of milliseconds: 61239 reads as 61230, 65379
    // as 65370 and 59769 as 59760. RACETIME 2 keeps 83456 whole.
    QTest::newRow("REI 2") << Rei2 << rei2Ziel(123, 61239) << QByteArray("\r\n") << 31 << u"  123"_s << 61230
                           << 0;
    QTest::newRow("TDC Anzeigetafel")
        << TdcDisplayBoard << tdcAnzeigeZiel(42, 65379) << QByteArray("\r") << 22 << u" 42"_s << 65370 << 0;
    QTest::newRow("TDC RS232") << TdcRs232 << tdcRs232Laufzeit(1, 59769) << QByteArray("\r") << 26
                               << u"0001"_s << 59760 << 0;
    // 3723040 ms is 1 h 2 min 3.04 s, so the hours field must be read and not only minutes and
    // seconds.
    QTest::newRow("TDC RS232 ueber eine Stunde")
        << TdcRs232 << tdcRs232Laufzeit(9, 3723040) << QByteArray("\r") << 26 << u"0009"_s << 3723040 << 0;
    // The 'd' flag in the frame decodes to the Disqualifizieren command, while the time still
    // reads normally.
    QTest::newRow("TDC RS232 disqualifiziert")
        << TdcRs232 << tdcRs232Laufzeit(43, 66100, 'd') << QByteArray("\r") << 26 << u"0043"_s << 66100
        << int(ZeitBefehl::Disqualifizieren);
}

void TestGeraeteRahmen::zielzeiten() {
    QFETCH(int, instrument);
    QFETCH(QByteArray, rahmen);
    QFETCH(QByteArray, ende);
    QFETCH(int, laenge);
    QFETCH(QString, nummer);
    QFETCH(int, ms);
    QFETCH(int, befehl);
    const QByteArray daten = ohneEnde(rahmen, ende);
    QCOMPARE(daten.size(), laenge);
    // After the terminator is removed, no CR or LF may be left inside the data for the decoder to
    // trip over.
    QVERIFY(!daten.contains('\r') && !daten.contains('\n'));
    const Telegramm t = TelegrammAuswerten(instrument, daten);
    QCOMPARE(int(t.art), int(TelegrammArt::Zielzeit));
    QCOMPARE(t.startNummerFeld, nummer);
    // ZielzeitLaufzeit gives an optional, so the comparison also fails when no time is decoded at
    // all.
    QCOMPARE(ZielzeitLaufzeit(t), std::optional<std::int32_t>(ms));
    QCOMPARE(t.befehl, befehl);
}

void TestGeraeteRahmen::laufendeZeiten_data() {
    QTest::addColumn<int>("instrument");
    QTest::addColumn<QByteArray>("rahmen");
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("zeit");
    using namespace GeraeteRahmen;
    using namespace Instrument;
    // chopped removes the terminator, one byte for RACETIME 2 and the TDC board and two for REI 2,
    // matching the ends of their finish frames above.
    QTest::newRow("RACETIME 2") << RaceTime2 << raceTime2Laufend(12, 41234).chopped(1) << u" 12"_s
                                << u" 0:41,2  "_s;
    QTest::newRow("REI 2") << Rei2 << rei2Laufend(5, 61234).chopped(2) << u"    5"_s << u"01:01,2"_s;
    QTest::newRow("TDC Anzeigetafel")
        << TdcDisplayBoard << tdcAnzeigeLaufend(42, 31456).chopped(1) << u" 42"_s << u" 0:31,4"_s;
}

void TestGeraeteRahmen::laufendeZeiten() {
    QFETCH(int, instrument);
    QFETCH(QByteArray, rahmen);
    QFETCH(QString, nummer);
    QFETCH(QString, zeit);
    const Telegramm t = TelegrammAuswerten(instrument, rahmen);
    QCOMPARE(int(t.art), int(TelegrammArt::LaufendeZeit));
    QCOMPARE(t.laufendeStartNummer, nummer);
    QCOMPARE(t.laufendeZeit, zeit);
}

// Lines laid out byte for byte as the devices print them.
void TestGeraeteRahmen::feste() {
    using namespace GeraeteRahmen;
    const QTime zeit(10, 4, 55, 651);
    // An impulse line carries four decimals of the time of day. A run-time line carries two
    // decimals, padded with blanks before its trailing field.
    QCOMPARE(tdcRs232Impuls(1, "C1", zeit), QByteArray(" 0001 C1  10:04:55.6510 00\r"));
    QCOMPARE(tdcRs232Laufzeit(1, 59760), QByteArray(" 0001 RT  00:00:59.76   00\r"));
    QCOMPARE(tdcRs232Naechster(2), QByteArray("n0002\r"));
    const QByteArray s4 = s4Impuls(7, "K01", zeit);
    QCOMPARE(s4, QByteArray("0007 K01 10:04:55.651\r"));
    QCOMPARE(s4.size(), 22);
    QCOMPARE(s4.at(17), '.'); // byte 18, the decimal separator
    // A two-letter code is padded to three columns, so the time always starts at the same byte.
    QCOMPARE(s4Impuls(8, "SZ", zeit).mid(5, 3), QByteArray("SZ "));
    const QByteArray kopf = raceTime2DownloadKopf();
    // The download header is 12 bytes, from a leading STX byte to a closing CR.
    QCOMPARE(kopf.size(), 12);
    QCOMPARE(kopf.front(), '\x02');
    QCOMPARE(kopf.back(), '\r');
    const QByteArray satz = raceTime2DownloadSatz(1, 12, 2, 83456);
    QCOMPARE(satz, QByteArray("0001  12  2255   1      83456\r"));
    QCOMPARE(satz.size(), 30);
    QCOMPARE(raceTime2DownloadEnde(), QByteArray("\x03"));
}

PISTORA_TEST_MAIN(TestGeraeteRahmen)
#include "tst_geraeterahmen.moc"
