// Run times: texts in the three accuracy modes, parsing, composing.

#include "model/laufzeit.h"
#include "support/testmain.h"

// The accuracy mode is process-wide state that the rows change; init and cleanup put it back to
// Abschneiden so each test, above all genauigkeitWechseln, starts from that mode.
class TestLaufzeit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }
    void cleanup() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }
    void laufzeitText_data();
    void laufzeitText();
    void laufzeitAusText_data();
    void laufzeitAusText();
    void sekundenTextExakt_data();
    void sekundenTextExakt();
    void zusammensetzenUndZerlegen();
    void uhrzeitText();
    void genauigkeitWechseln();
};

void TestLaufzeit::laufzeitText_data() {
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("modus");
    QTest::addColumn<QString>("text");
    // The modes go into the rows as int and are cast back to std::uint8_t when the row runs.
    const int runden = Genauigkeit::Runden, ab = Genauigkeit::Abschneiden, an = Genauigkeit::Anzeigen;
    // 83456 ms is 1 min 23.456 s: cut to ,45, rounded to ,46, or shown with all three digits.
    QTest::newRow("1:23,456 abschneiden") << 83456 << ab << QStringLiteral("1:23,45");
    QTest::newRow("1:23,456 runden") << 83456 << runden << QStringLiteral("1:23,46");
    QTest::newRow("1:23,456 anzeigen") << 83456 << an << QStringLiteral("1:23,456");
    QTest::newRow("5 s") << 5000 << ab << QStringLiteral("0:05,00");
    QTest::newRow("5 s anzeigen") << 5000 << an << QStringLiteral("0:05,000");
    QTest::newRow("10 min") << 600000 << ab << QStringLiteral("10:00,00");
    // Minutes are not carried into hours.
    QTest::newRow("75 min, keine Obergrenze") << 75 * 60000 << ab << QStringLiteral("75:00,00");
    QTest::newRow("null") << 0 << ab << QStringLiteral("0:00,00");
    QTest::newRow("null anzeigen") << 0 << an << QStringLiteral("0:00,000");
    QTest::newRow("60000") << 60000 << runden << QStringLiteral("1:00,00");
    QTest::newRow("59999 abschneiden") << 59999 << ab << QStringLiteral("0:59,99");
    QTest::newRow("59999 anzeigen") << 59999 << an << QStringLiteral("0:59,999");
    QTest::newRow("12345 abschneiden") << 12345 << ab << QStringLiteral("0:12,34");
    // 12345 is 1234.5 hundredths; the half goes to the even 1234. For 12355 it goes to 1236.
    QTest::newRow("12345 runden, Haelfte zur geraden") << 12345 << runden << QStringLiteral("0:12,34");
    QTest::newRow("12355 runden, Haelfte zur geraden") << 12355 << runden << QStringLiteral("0:12,36");
    QTest::newRow("12345 anzeigen") << 12345 << an << QStringLiteral("0:12,345");
    QTest::newRow("9995 runden: Fuehrungsnull nach dem Runden")
        << 9995 << runden << QStringLiteral("0:10,00");
    QTest::newRow("9996 runden") << 9996 << runden << QStringLiteral("0:10,00");
    QTest::newRow("9996 abschneiden") << 9996 << ab << QStringLiteral("0:09,99");
    QTest::newRow("59996 runden: Uebertrag in die Minute") << 59996 << runden << QStringLiteral("1:00,00");
    // 59995 is 5999.5 hundredths; rounding to 6000 carries into the minutes.
    QTest::newRow("59995 runden: Uebertrag") << 59995 << runden << QStringLiteral("1:00,00");
    QTest::newRow("119996 runden") << 119996 << runden << QStringLiteral("2:00,00");
    QTest::newRow("59994 runden") << 59994 << runden << QStringLiteral("0:59,99");
    // 35791 × 60000 = 2147460000, plus 23647 gives 2147483647, the largest int.
    QTest::newRow("groesste Zeit") << 2147483647 << an << QStringLiteral("35791:23,647");
    // The sign goes before the minutes; the digits are those of 1500 ms.
    QTest::newRow("negativ") << -1500 << ab << QStringLiteral("-0:01,50");
    // The smallest int is one larger in magnitude than the largest, and its text still shows every
    // digit.
    QTest::newRow("kleinste Zeit") << int(-2147483647 - 1) << an << QStringLiteral("-35791:23,648");
}

void TestLaufzeit::laufzeitText() {
    QFETCH(int, ms);
    QFETCH(int, modus);
    QFETCH(QString, text);
    GenauigkeitsmodusSetzen(std::uint8_t(modus));
    QCOMPARE(LaufzeitText(ms), text);
}

void TestLaufzeit::laufzeitAusText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms");
    QTest::newRow("Minuten und Sekunden") << QStringLiteral("1:23,45") << 83450;
    QTest::newRow("nur Sekunden") << QStringLiteral("23,45") << 23450;
    QTest::newRow("Tausendstel exakt") << QStringLiteral("12,345") << 12345;
    QTest::newRow("ganze Sekunden") << QStringLiteral("2:05") << 125000;
    QTest::newRow("0:0") << QStringLiteral("0:0") << 0;
    // 0 is the result both for "0:0" and for every text that cannot be read.
    QTest::newRow("leer") << QString() << 0;
    QTest::newRow("1:xx") << QStringLiteral("1:xx") << 0;
    QTest::newRow("a:12,00") << QStringLiteral("a:12,00") << 0;
    // Only a comma separates the fraction.
    QTest::newRow("Punkt statt Komma") << QStringLiteral("12.34") << 0;
    QTest::newRow("-1 Minuten") << QStringLiteral("-1:10,00") << 0;
    QTest::newRow("zu gross") << QStringLiteral("99999999:00") << 0;
    // "0,0125" is 12.5 ms; the half goes to the even 12, while 12.51 goes up to 13.
    QTest::newRow("Zehntausendstel, halb zur geraden") << QStringLiteral("0,0125") << 12;
    QTest::newRow("Zehntausendstel, mehr als halb") << QStringLiteral("0,01251") << 13;
}

void TestLaufzeit::laufzeitAusText() {
    QFETCH(QString, text);
    QFETCH(int, ms);
    QCOMPARE(LaufzeitAusText(text), ms);
}

void TestLaufzeit::sekundenTextExakt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<bool>("gueltig");
    // Unlike LaufzeitAusText, this parser tells a bad text apart with an empty optional.
    QTest::newRow("45,67") << QStringLiteral("45,67") << qint64(45670) << true;
    QTest::newRow("12,345") << QStringLiteral("12,345") << qint64(12345) << true;
    QTest::newRow("0,001") << QStringLiteral("0,001") << qint64(1) << true;
    // Either side of the comma may be missing, but not both.
    QTest::newRow(",5") << QStringLiteral(",5") << qint64(500) << true;
    QTest::newRow("7,") << QStringLiteral("7,") << qint64(7000) << true;
    QTest::newRow("Leerzeichen") << QStringLiteral(" 3,5 ") << qint64(3500) << true;
    QTest::newRow("leer") << QString() << qint64(0) << false;
    QTest::newRow("nur Komma") << QStringLiteral(",") << qint64(0) << false;
    QTest::newRow("zwei Kommas") << QStringLiteral("1,2,3") << qint64(0) << false;
    QTest::newRow("Minus") << QStringLiteral("-5") << qint64(0) << false;
    QTest::newRow("Buchstaben") << QStringLiteral("1e3") << qint64(0) << false;
    // Twenty digits do not fit; the result is empty rather than a wrapped number.
    QTest::newRow("riesig") << QStringLiteral("99999999999999999999") << qint64(0) << false;
}

void TestLaufzeit::sekundenTextExakt() {
    QFETCH(QString, text);
    QFETCH(qint64, ms);
    QFETCH(bool, gueltig);
    const auto ergebnis = SekundenTextInMillisekunden(text);
    QCOMPARE(ergebnis.has_value(), gueltig);
    if (gueltig)
        QCOMPARE(*ergebnis, ms);
}

void TestLaufzeit::zusammensetzenUndZerlegen() {
    // 1 × 60000 + 23450 = 83450.
    QCOMPARE(LaufzeitZusammensetzen(1, 23.45), 83450);
    QCOMPARE(LaufzeitZusammensetzen(0, 12.34), 12340);
    // 12.345 is not exact as a double, but the result is still 12345 ms.
    QCOMPARE(LaufzeitZusammensetzen(0, 12.345), 12345);
    QCOMPARE(LaufzeitZusammensetzen(999, 0.0), 999 * 60000);
    // The sum is held at the largest int.
    QCOMPARE(LaufzeitZusammensetzen(2147483647, 59.0), 2147483647); // bounded, never wraps

    // The time typed as 0 and 12,34 is 12340 ms in every mode and shows as typed.
    for (const std::uint8_t modus : {Genauigkeit::Runden, Genauigkeit::Abschneiden}) {
        // Anzeigen is left out because it would show a third digit, "0:12,340".
        GenauigkeitsmodusSetzen(modus);
        QCOMPARE(LaufzeitText(LaufzeitZusammensetzen(0, 12.34)), QStringLiteral("0:12,34"));
    }

    // Sekunden keeps the thousandths as a fraction of the seconds.
    const ZerlegteLaufzeit z = LaufzeitZerlegen(83456);
    QCOMPARE(z.Minuten, 1);
    QCOMPARE(z.Sekunden, 23.456);
    // SekundenText always writes three decimals, also for zero.
    QCOMPARE(SekundenText(23456), QStringLiteral("23,456"));
    QCOMPARE(SekundenText(0), QStringLiteral("0,000"));
    QCOMPARE(SekundenText(2345), QStringLiteral("2,345"));
}

void TestLaufzeit::uhrzeitText() {
    // Hours, minutes and seconds get two digits, milliseconds three after a comma.
    QCOMPARE(UhrzeitText(QTime(9, 5, 3, 45)), QStringLiteral("09:05:03,045"));
    QCOMPARE(UhrzeitText(QTime(23, 59, 59, 999)), QStringLiteral("23:59:59,999"));
}

// The cycle is Abschneiden, Runden, Anzeigen and back; each call returns the name of the mode it
// switched to. It relies on init having set Abschneiden.
void TestLaufzeit::genauigkeitWechseln() {
    QCOMPARE(Genauigkeitsmodus(), Genauigkeit::Abschneiden);
    QCOMPARE(AnzeigegenauigkeitWechseln(), QStringLiteral("Tausendstel runden"));
    QCOMPARE(Genauigkeitsmodus(), Genauigkeit::Runden);
    QCOMPARE(AnzeigegenauigkeitWechseln(), QStringLiteral("Tausendstel anzeigen"));
    QCOMPARE(AnzeigegenauigkeitWechseln(), QStringLiteral("Tausendstel abschneiden"));
    QCOMPARE(Genauigkeitsmodus(), Genauigkeit::Abschneiden);
}

PISTORA_TEST_MAIN(TestLaufzeit)
#include "tst_laufzeit.moc"
