// Windows-1252 bytes of the records and the toolkit's Unicode text.

#include "platform/codepage.h"
#include "support/testmain.h"

class TestCodepage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jedesByteKommtUnveraendertZurueck();
    void zeichen_data();
    void zeichen();
    void fremdeZeichenWerdenFragezeichen();
};

void TestCodepage::jedesByteKommtUnveraendertZurueck() {
    std::string alle;
    for (int b = 0; b < 256; ++b)
        alle.push_back(char(b));
    const QString text = fromAnsi(alle);
    // Each byte becomes exactly one UTF-16 unit.
    QCOMPARE(text.size(), 256);
    // The round trip must restore every byte, including the ones Windows-1252 leaves undefined.
    QCOMPARE(toAnsi(text), alle);
    // Every byte has its own character.
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
}

void TestCodepage::zeichen_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("A") << 0x41 << 0x41;
    // The rows check both directions. Bytes 0x80 to 0x9F become typographic characters, undefined
    // bytes such as 0x81 and 0x9D keep their value as code point, and from 0xA0 byte and code
    // point agree.
    QTest::newRow("Euro") << 0x80 << 0x20AC;
    QTest::newRow("undefiniert 81") << 0x81 << 0x81;
    QTest::newRow("undefiniert 9D") << 0x9D << 0x9D;
    QTest::newRow("Anfuehrung unten") << 0x84 << 0x201E;
    QTest::newRow("S Hacek") << 0x8A << 0x0160;
    QTest::newRow("Y Trema") << 0x9F << 0x0178;
    QTest::newRow("geschuetztes Leerzeichen") << 0xA0 << 0xA0;
    QTest::newRow("ae") << 0xE4 << 0xE4;
    QTest::newRow("Ue") << 0xDC << 0xDC;
    QTest::newRow("sz") << 0xDF << 0xDF;
}

void TestCodepage::zeichen() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const std::string b(1, char(byte));
    QCOMPARE(fromAnsi(b), QString(QChar(char16_t(unicode))));
    QCOMPARE(toAnsi(QString(QChar(char16_t(unicode)))), b);
}

void TestCodepage::fremdeZeichenWerdenFragezeichen() {
    // Characters outside the code page each become one '?', while ü becomes the single byte 0xFC.
    QCOMPARE(toAnsi(QStringLiteral("M\u00fcller \u4e2d \u0141")), std::string("M\xFCller ? ?"));
}

PISTORA_TEST_MAIN(TestCodepage)
#include "tst_codepage.moc"
