// Windows-1252 bytes of the records and the toolkit's Unicode text.

#include "platform/codepage/codepage.h"
#include "support/testmain.h"

class TestCodepage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jedesByteKommtUnveraendertZurueck();
    void zeichen_data();
    void zeichen();
    void fremdeZeichenWerdenFragezeichen();
    void textDatei_data();
    void textDatei();
};

void TestCodepage::jedesByteKommtUnveraendertZurueck() {
    std::string alle;
    for (int b = 0; b < 256; ++b)
        alle.push_back(char(b));
    const QString text = fromAnsi(alle);
    QCOMPARE(text.size(), 256);
    QCOMPARE(toAnsi(text), alle);
    // Every byte has its own character.
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
}

void TestCodepage::zeichen_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("A") << 0x41 << 0x41;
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
    QCOMPARE(toAnsi(QStringLiteral("M\u00fcller \u4e2d \u0141")), std::string("M\xFCller ? ?"));
}

// One file is decoded as a whole: its bytes decide between UTF-8 and Windows-1252.
void TestCodepage::textDatei_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("text");
    QTest::newRow("leer") << QByteArray() << QString();
    QTest::newRow("reines ASCII") << QByteArray("U12\tm\r\n") << QStringLiteral("U12\tm\r\n");
    QTest::newRow("UTF-8 mit BOM") << QByteArray("\xEF\xBB\xBFSch\xC3\xBCler \xE2\x82\xAC")
                                   << QStringLiteral("Sch\u00fcler \u20ac");
    QTest::newRow("nur BOM und ASCII") << QByteArray("\xEF\xBB\xBFU12") << QStringLiteral("U12");
    QTest::newRow("UTF-8 mit Mehrbytefolgen")
        << QByteArray("\xC3\x84nnchen M\xC3\xBCller") << QStringLiteral("\u00c4nnchen M\u00fcller");
    QTest::newRow("Windows-1252") << QByteArray("\xC4nnchen M\xFCller \x80 \x84")
                                  << QStringLiteral("\u00c4nnchen M\u00fcller \u20ac \u201e");
    // One byte that is no UTF-8 makes the whole file Windows-1252, also the
    // part before it that would have been valid UTF-8.
    QTest::newRow("gemischt wird Windows-1252")
        << QByteArray("\xC3\xBC \xFC") << QStringLiteral("\u00c3\u00bc \u00fc");
    // A file cut in the middle of a character is no valid UTF-8.
    // Spreadsheet programs save "Unicode text" as UTF-16 with its mark.
    QTest::newRow("UTF-16 LE mit BOM")
        << QByteArray("\xFF\xFEN\0r\0;\0\xFC\0\xAC\x20\n\0", 14) << QStringLiteral("Nr;\u00fc\u20ac\n");
    QTest::newRow("UTF-16 BE mit BOM")
        << QByteArray("\xFE\xFF\0N\0r\0;\0\xFC\x20\xAC\0\n", 14) << QStringLiteral("Nr;\u00fc\u20ac\n");
    QTest::newRow("abgeschnittene Folge") << QByteArray("M\xC3") << QStringLiteral("M\u00c3");
}

void TestCodepage::textDatei() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, text);
    QCOMPARE(textDateiDekodieren(inhalt), text);
}

PISTORA_TEST_MAIN(TestCodepage)
#include "tst_codepage.moc"
