// Reading what the operator types into the control window.

#include "support/testmain.h"

#include "control/dateiendung.h"
#include "control/eingaben.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the helpers that turn control-window input into values, using Qt data-driven tests: each
// _data slot declares columns and rows, and QtTest runs the slot of the same name once per row
// with that row's values. Start numbers must fit a 32-bit int or give -1. Times are split into
// minute and second fields and read back. Typed times become milliseconds, and paths are checked
// against an extension.
class TestEingaben : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startNummer_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("nummer");
        QTest::newRow("7") << u"7"_s << 7;
        QTest::newRow("mit Leerzeichen") << u" 12 "_s << 12;
        QTest::newRow("größte") << u"2147483647"_s << 2147483647;
        // 2147483648 is one past the int maximum, so it must be rejected rather than wrap around.
        QTest::newRow("zu groß") << u"2147483648"_s << -1;
        QTest::newRow("elf Ziffern") << u"99999999999"_s << -1;
        QTest::newRow("leer") << QString() << -1;
        QTest::newRow("Buchstaben") << u"7a"_s << -1;
        QTest::newRow("Komma") << u"7,5"_s << -1;
        // Zero is a valid start number, distinct from the -1 failure result.
        QTest::newRow("null") << u"0"_s << 0;
    }
    void startNummer() {
        QFETCH(QString, text);
        QFETCH(int, nummer);
        QCOMPARE(StartNummerAusText(text), nummer);
    }

    void zeitFelder_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("minuten");
        QTest::addColumn<QString>("sekunden");
        // Seconds show a comma and three decimals: 62345 ms is 1 minute and 2,345 seconds.
        QTest::newRow("0") << 0 << u"0"_s << u"0,000"_s;
        QTest::newRow("1:02,345") << 62345 << u"1"_s << u"2,345"_s;
        QTest::newRow("1:23,456") << 83456 << u"1"_s << u"23,456"_s;
        // Minutes do not roll over into hours: 4500005 ms shows as 75 and 0,005.
        QTest::newRow("75 Minuten") << 75 * 60000 + 5 << u"75"_s << u"0,005"_s;
    }
    void zeitFelder() {
        QFETCH(int, ms);
        QFETCH(QString, minuten);
        QFETCH(QString, sekunden);
        const ZeitFelder felder = ZeitFelderFuer(ms);
        QCOMPARE(felder.minuten, minuten);
        QCOMPARE(felder.sekunden, sekunden);
        // What is shown is read back to the same time.
        if (ms > 0)
            QCOMPARE(LaufzeitAusEingabe(felder.minuten, felder.sekunden), std::optional<std::int32_t>(ms));
    }

    void laufzeit_data() {
        QTest::addColumn<QString>("minuten");
        QTest::addColumn<QString>("sekunden");
        QTest::addColumn<int>("ms"); // 0: no usable time
        QTest::newRow("45,67") << u"0"_s << u"45,67"_s << 45670;
        QTest::newRow("ohne Minuten") << QString() << u"45,67"_s << 45670;
        QTest::newRow("ganze Sekunden") << u"1"_s << u"5"_s << 65000;
        // 0,3 must give exactly 300 ms, which guards against a floating-point conversion yielding
        // 299.
        QTest::newRow("0,3 ohne Rundungsfehler") << u"0"_s << u"0,3"_s << 300;
        // A fourth decimal is rounded: 12,3455 s gives 12346 ms.
        QTest::newRow("vier Nachkommastellen") << u"0"_s << u"12,3455"_s << 12346;
        QTest::newRow("nur Minuten") << u"3"_s << QString() << 180000;
        QTest::newRow("Sekunden über 60") << u"0"_s << u"75,5"_s << 75500;
        // 35791 × 60000 = 2147460000 ms, and adding 23647 gives 2147483647, the int32 maximum, so
        // one more millisecond in the next row must fail.
        QTest::newRow("größte") << u"35791"_s << u"23,647"_s << 2147483647;
        QTest::newRow("eine ms zu viel") << u"35791"_s << u"23,648"_s << 0;
        QTest::newRow("riesige Minuten") << u"99999999999"_s << QString() << 0;
        QTest::newRow("beides leer") << QString() << QString() << 0;
        // A total of zero counts as no usable time.
        QTest::newRow("null") << u"0"_s << u"0"_s << 0;
        QTest::newRow("negativ") << u"-1"_s << u"90"_s << 0;
        QTest::newRow("negative Sekunden") << u"1"_s << u"-5"_s << 0;
        QTest::newRow("Punkt") << u"0"_s << u"45.67"_s << 0;
        QTest::newRow("Buchstabe") << u"o"_s << u"45"_s << 0;
        QTest::newRow("nur Komma") << u"1"_s << u","_s << 0;
    }
    void laufzeit() {
        QFETCH(QString, minuten);
        QFETCH(QString, sekunden);
        QFETCH(int, ms);
        const std::optional<std::int32_t> zeit = LaufzeitAusEingabe(minuten, sekunden);
        // Rows with ms 0 expect no value, so both the value and its presence are checked.
        QCOMPARE(zeit.value_or(0), ms);
        QCOMPARE(zeit.has_value(), ms != 0);
    }

    void endung_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("passt");
        QTest::newRow("genau") << u"/tmp/rennen.stlst"_s << true;
        // The comparison is case-sensitive, so an upper-case extension does not match.
        QTest::newRow("groß") << u"/tmp/LISTE.STLST"_s << false;
        QTest::newRow("ohne") << u"/tmp/rennen"_s << false;
        QTest::newRow("Punkt im Ordner") << u"/tmp/a.stlst/rennen"_s << false;
        QTest::newRow("doppelt") << u"/tmp/rennen.stlst.bak"_s << false;
        // Only the end of the path is compared, so a name that is just the extension still
        // matches.
        QTest::newRow("nur Endung") << u"/tmp/.stlst"_s << true;
    }
    void endung() {
        QFETCH(QString, pfad);
        QFETCH(bool, passt);
        QCOMPARE(HatEndung(pfad, u".stlst"), passt);
    }
};

PISTORA_TEST_MAIN(TestEingaben)
#include "tst_eingaben.moc"
