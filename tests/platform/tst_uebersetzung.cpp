// The program speaks German on any system: the toolkit's standard dialogs and
// the date texts; only the decimal separator follows the system's numbers.

#include "platform/interaction.h"
#include "platform/uebersetzung.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

class TestUebersetzung : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the system locale and the decimal separator found in the environment. The
    // result is always German. Its decimal point is the given separator, or a comma when none was
    // found.
    void programmSprache_data() {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<std::optional<QString>>("trenner");
        QTest::addColumn<QString>("dezimal");
        QTest::addColumn<QString>("name"); // empty: any German one
        const std::optional<QString> keiner;
        // The C locale with no number format falls back to the comma.
        QTest::newRow("C, no number format") << QLocale::c() << keiner << u","_s << QString();
        QTest::newRow("C messages, German numbers")
            << QLocale::c() << std::optional(u","_s) << u","_s << QString();
        QTest::newRow("English system")
            << QLocale(u"en_US"_s) << std::optional(u"."_s) << u"."_s << QString();
        QTest::newRow("French system") << QLocale(u"fr_FR"_s) << std::optional(u","_s) << u","_s << QString();
        // A German-speaking system keeps its country variant, so its name is checked exactly.
        QTest::newRow("Austrian system stays")
            << QLocale(u"de_AT"_s) << std::optional(u","_s) << u","_s << u"de_AT"_s;
        QTest::newRow("Swiss system stays")
            << QLocale(u"de_CH"_s) << std::optional(u"."_s) << u"."_s << u"de_CH"_s;
        // With no separator found, even a Swiss system gets the comma. The name is left unchecked
        // because it need not stay de_CH.
        QTest::newRow("German texts, numbers not set")
            << QLocale(u"de_CH"_s) << keiner << u","_s << QString();
    }
    void programmSprache() {
        QFETCH(QLocale, system);
        QFETCH(std::optional<QString>, trenner);
        QFETCH(QString, dezimal);
        QFETCH(QString, name);
        // The global function is named explicitly because the test slot of the same name would
        // hide it.
        const QLocale sprache = ::programmSprache(system, trenner);
        QCOMPARE(sprache.language(), QLocale::German);
        QCOMPARE(sprache.decimalPoint(), dezimal);
        if (!name.isEmpty())
            QCOMPARE(sprache.name(), name);
        // The long format's exact surroundings may vary, so only the German day, month and year
        // are required. The actual text is printed on failure.
        QVERIFY2(sprache.toString(QDate(2026, 12, 13), QLocale::LongFormat).contains(u"13. Dezember 2026"_s),
                 qPrintable(sprache.toString(QDate(2026, 12, 13), QLocale::LongFormat)));
        // Abbreviated weekday and month names must be the German ones, with their dots.
        QCOMPARE(sprache.toString(QDate(2026, 12, 13), u"ddd d. MMM"_s), u"So. 13. Dez."_s);
    }

    // The environment as the C library reads it: LC_ALL before LC_NUMERIC before LANG.
    void systemDezimaltrenner_data() {
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcNumeric");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<std::optional<QString>>("trenner");
        const std::optional<QString> keiner;
        // Each row gives LC_ALL, LC_NUMERIC and LANG, with empty meaning unset, and the separator
        // expected. C, C.UTF-8 and POSIX give none.
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << keiner;
        QTest::newRow("LANG=C") << QByteArray() << QByteArray() << QByteArray("C") << keiner;
        QTest::newRow("LANG=C.UTF-8") << QByteArray() << QByteArray() << QByteArray("C.UTF-8") << keiner;
        // LC_ALL wins even over German LC_NUMERIC and LANG, so POSIX here means no separator.
        QTest::newRow("LC_ALL=POSIX")
            << QByteArray("POSIX") << QByteArray("de_DE.UTF-8") << QByteArray("de_DE.UTF-8") << keiner;
        QTest::newRow("LANG=en_US") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8")
                                    << std::optional(u"."_s);
        QTest::newRow("LC_NUMERIC=de_DE over LANG=C")
            << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray("C") << std::optional(u","_s);
        QTest::newRow("LC_NUMERIC=C over LANG=de_DE")
            << QByteArray() << QByteArray("C") << QByteArray("de_DE.UTF-8") << keiner;
        // A locale name with an @ modifier is still read as German and gives the comma.
        QTest::newRow("LANG=de_DE@euro")
            << QByteArray() << QByteArray() << QByteArray("de_DE@euro") << std::optional(u","_s);
    }
    void systemDezimaltrenner() {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcNumeric);
        QFETCH(QByteArray, lang);
        QFETCH(std::optional<QString>, trenner);
        // Saved so the process environment is the same for later rows and tests.
        const QByteArray alt[] = {qgetenv("LC_ALL"), qgetenv("LC_NUMERIC"), qgetenv("LANG")};
        const char* namen[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
        const QByteArray neu[] = {lcAll, lcNumeric, lang};
        // Empty values are unset rather than set to empty, so "nothing set" really has none of the
        // three.
        for (int i = 0; i < 3; ++i)
            neu[i].isEmpty() ? qunsetenv(namen[i]) : qputenv(namen[i], neu[i]);
        // Explicitly global for the same reason as programmSprache above.
        const std::optional<QString> ergebnis = ::systemDezimaltrenner();
        // Restored before comparing, because a failed QCOMPARE returns at once and would leave the
        // row's environment behind.
        for (int i = 0; i < 3; ++i)
            alt[i].isEmpty() ? qunsetenv(namen[i]) : qputenv(namen[i], alt[i]);
        QCOMPARE(ergebnis, trenner);
    }

    // A system in the C locale: the real question box and file dialog of the
    // program speak German, dates are German, run times take the comma.
    void cLocaleSprichtDeutsch() {
        // The default locale before the change, put back at the end.
        const QLocale vorher;
        // With the C locale and no separator found, the program must still end up German with the
        // comma.
        QVERIFY(spracheEinrichten(QLocale::c(), std::nullopt));
        QCOMPARE(QLocale().decimalPoint(), u","_s);
        QCOMPARE(QLocale().toString(QDate(2026, 12, 13), u"d. MMMM yyyy"_s), u"13. Dezember 2026"_s);

        QStringList knoepfe;
        QString fenstertitel;
        // question() blocks in the message box's own event loop. This timer runs inside that loop
        // every 10 ms until a visible QMessageBox appears.
        QTimer suchen;
        suchen.setInterval(10);
        connect(&suchen, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible())
                    continue;
                suchen.stop();
                fenstertitel = box->windowTitle();
                // The '&' mnemonic markers are stripped so only the translated words are compared.
                for (const QAbstractButton* knopf : box->buttons())
                    knoepfe << knopf->text().remove(u'&');
                // Answering No closes the box and makes question() return false, which the QVERIFY
                // below expects.
                box->button(QMessageBox::No)->click();
                return;
            }
        });
        suchen.start();
        QtInteraction dialoge;
        QVERIFY(!dialoge.question(u"Startliste löschen?"_s, u"Pistora"_s, false));
        // Sorted so the check does not depend on the order in which the box lays out its buttons.
        knoepfe.sort();
        QCOMPARE(knoepfe, (QStringList{u"Ja"_s, u"Nein"_s}));
        QCOMPARE(fenstertitel, u"Pistora"_s);

        QFileDialog datei;
        // Only Qt's own dialog has the widgets looked up below; a native one would not.
        datei.setOption(QFileDialog::DontUseNativeDialog);
        datei.show();
        // The object name of the label in Qt's file dialog that shows the current folder.
        auto* suchenIn = datei.findChild<QLabel*>(u"lookInLabel"_s);
        QVERIFY(suchenIn);
        QCOMPARE(suchenIn->text().remove(u'&'), u"Suchen in:"_s);
        datei.close();
        // Only reached when every check passed; a failure leaves the German default in place.
        QLocale::setDefault(vorher);
    }
};

PISTORA_TEST_MAIN(TestUebersetzung)
#include "tst_uebersetzung.moc"
