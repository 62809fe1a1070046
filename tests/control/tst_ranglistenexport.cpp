// The ranking export: the file byte for byte against hand-checked golden
// files, and the same bytes from the menu and from `pistora export`.

#include "rennumgebung.h"
#include "support/ergebnisrennen.h"
#include "support/testmain.h"

#include "model/startliste.h"
#include "reports/ranglistenexport.h"

#include <QProcess>
#include <QtTest>

using namespace ergebnisrennen;

namespace {

// Builds the path from PISTORA_TESTDATA plus "/export/". If the open fails it only warns, and
// readAll on the unopened QFile then gives an empty array, so the caller's isEmpty check is what
// stops a test that has no golden file.
QByteArray golden(const QString& name) {
    QFile datei(qEnvironmentVariable("PISTORA_TESTDATA") + QStringLiteral("/export/") + name);
    if (!datei.open(QIODevice::ReadOnly))
        qWarning("golden file %s missing", qPrintable(name));
    return datei.readAll();
}

// Gives an empty array when the file cannot be opened. A missing output file then fails the
// comparison against a non-empty golden file instead of aborting the test.
QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// The first differing line, to read a failure at a glance.
QByteArray ersterUnterschied(const QByteArray& ist, const QByteArray& soll) {
    // Splitting on '\n' alone leaves any '\r' at the end of each piece, so a wrong line ending
    // shows up in the message as %0D and is not hidden.
    const QList<QByteArray> a = ist.split('\n');
    const QList<QByteArray> b = soll.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i);
        const QByteArray y = b.value(i);
        // Spaces and tabs stay literal so the columns stay readable, while every other byte
        // outside the unreserved set, such as '\r' or non-ASCII, is shown as %XX.
        if (x != y)
            return "line " + QByteArray::number(i + 1) + ": '" + x.toPercentEncoding(" \t") +
                   "' instead of '" + y.toPercentEncoding(" \t") + "'";
    }
    // An empty result only happens when the arrays are equal, and callers use it only as the
    // failure text.
    return {};
}

} // namespace

class TestRanglistenExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row. Each export then starts from truncation,
    // whatever an earlier test such as genauigkeit() left set in the process.
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    void dateiInhalt_data() {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("datei");
        // Both run-1 rows share one golden file, so for run 1 the ranking mode must not change a
        // single byte; only run 2 has separate files for sum and best.
        QTest::newRow("Lauf 1") << 1 << int(RanglistenModusWert::Addition) << QStringLiteral("lauf1.txt");
        QTest::newRow("Lauf 1 bei bestem Lauf")
            << 1 << int(RanglistenModusWert::Bester) << QStringLiteral("lauf1.txt");
        QTest::newRow("Lauf 2 Summe")
            << 2 << int(RanglistenModusWert::Addition) << QStringLiteral("lauf2-summe.txt");
        QTest::newRow("Lauf 2 bester")
            << 2 << int(RanglistenModusWert::Bester) << QStringLiteral("lauf2-bester.txt");
    }
    // Run 1 and run 2 in both modes, scorings 1 and 3 shown, equal times,
    // disqualifications and umlauts, each against its golden file; the same
    // bytes come from the menu of the control window and from the command.
    void dateiInhalt() {
        QFETCH(int, lauf);
        QFETCH(int, modus);
        QFETCH(QString, datei);
        FesteUhr uhr;
        // The golden file is read before anything is exported, so a missing file fails here with
        // its own warning rather than as a content mismatch.
        const QByteArray soll = golden(datei);
        QVERIFY(!soll.isEmpty());

        // Builds the export in memory from the run, the competition (with the row's mode as its
        // byte), the list and the timestamp. The menu and the command must both match these same
        // bytes.
        const QByteArray abbild =
            RanglistenExportAbbild(lauf, wettkampf(std::uint8_t(modus)), liste(), zeitpunkt());
        QVERIFY2(abbild == soll, ersterUnterschied(abbild, soll).constData());

        // The menu, on the list loaded as backup copy.
        Rennumgebung renn(liste(), wettkampf(std::uint8_t(modus)));
        // The export uses the run chosen in the control window, so it is chosen before the menu
        // entry is triggered.
        renn.laufWaehlen(lauf);
        const QString ausMenu = renn.verzeichnis.pfad(QStringLiteral("menu.txt"));
        // The answer to the save dialog is queued before the menu opens it; the dialog then writes
        // to menu.txt without user input.
        renn.dialoge.antworteDatei(ausMenu);
        QVERIFY(renn.menu(QStringLiteral("Ranglisten/exportieren")));
        // Exactly one interaction is recorded: the file dialog. An error or success message box
        // would raise the count.
        QCOMPARE(renn.dialoge.protokoll().size(), 1);
        QCOMPARE(renn.dialoge.protokoll()[0].caption, QStringLiteral("Ranglisten (*.txt)|*.txt"));
        // The dialog's extra text is the proposed file name, which carries the run number chosen
        // above.
        QCOMPARE(renn.dialoge.protokoll()[0].extra,
                 QStringLiteral("Ranglisten Lauf %1 Vereinsmeisterschaft").arg(lauf));
        QVERIFY2(lesen(ausMenu) == soll, ersterUnterschied(lesen(ausMenu), soll).constData());

        // The command, on the same list as a file; the mode from the file.
        const QString rennen = renn.verzeichnis.pfad(QStringLiteral("rennen.stlst"));
        // 0 means the list was written. The command below gets no --modus, so it must take the
        // mode from this file to produce the golden bytes.
        QCOMPARE(StartListeSchreiben(rennen, wettkampf(std::uint8_t(modus)), liste()), 0);
        const QString ausBefehl = renn.verzeichnis.pfad(QStringLiteral("befehl.txt"));
        // Options come first, then the start list to read, then the output file to write.
        QCOMPARE(RanglistenExportBefehl({QStringLiteral("--lauf"), QString::number(lauf), rennen, ausBefehl}),
                 0);
        QVERIFY2(lesen(ausBefehl) == soll, ersterUnterschied(lesen(ausBefehl), soll).constData());

        // --modus overrides the file's mode.
        const QString anders =
            modus == RanglistenModusWert::Bester ? QStringLiteral("summe") : QStringLiteral("bester");
        // Uses the "--modus=value" form, while befehlFehler uses "--modus value"; the run
        // overwrites befehl.txt from the step before.
        QCOMPARE(RanglistenExportBefehl({QStringLiteral("--modus=") + anders, QStringLiteral("--lauf"),
                                         QString::number(lauf), rennen, ausBefehl}),
                 0);
        // The expected bytes are built with mode byte 0 or 1, the opposite of the row's mode, to
        // match the name passed with --modus. The comparison is against this in-memory image and
        // not a golden file, because run 1 has no separate golden file per mode.
        const QByteArray gegenteil = RanglistenExportAbbild(
            lauf, wettkampf(std::uint8_t(modus == RanglistenModusWert::Bester ? 0 : 1)), liste(),
            zeitpunkt());
        QCOMPARE(lesen(ausBefehl), gegenteil);
    }

    // The display accuracy in force writes the times; the command sets it
    // from --genauigkeit and otherwise cuts the thousandths, whatever the
    // process had set before.
    void genauigkeit() {
        FesteUhr uhr;
        TemporaeresArbeitsverzeichnis verzeichnis;
        QCOMPARE(StartListeSchreiben(QStringLiteral("r.stlst"), wettkampf(), liste()), 0);
        // Returns the first exported line that starts with the fields 1 and 5, or an empty array
        // if there is none, so a missing line fails the comparison instead of matching by
        // accident.
        const auto zeileVonOeztuerk = [](const QString& datei) {
            for (const QByteArray& z : lesen(datei).split('\n'))
                if (z.startsWith("1\t5\t"))
                    return z;
            return QByteArray();
        };
        // The process is set to show full accuracy before a command with no --genauigkeit. The
        // two-decimal result below shows that the command cuts the thousandths on its own.
        GenauigkeitsmodusSetzen(Genauigkeit::Anzeigen);
        QCOMPARE(RanglistenExportBefehl({QStringLiteral("--lauf"), QStringLiteral("1"),
                                         QStringLiteral("r.stlst"), QStringLiteral("a.txt")}),
                 0);
        // With the default cut, a time whose thousandths digit is 1 (1:10,001 in b.txt) is written
        // as 1:10,00.
        QCOMPARE(zeileVonOeztuerk(QStringLiteral("a.txt")),
                 QByteArray("1\t5\t\xd6zt\xfcrk Ali\tSV Au\t1:10,00\t0:00,00\t\r"));
        // The command must leave the process-wide accuracy as it found it; otherwise later exports
        // in the same process would change.
        QCOMPARE(Genauigkeitsmodus(), Genauigkeit::Anzeigen);
        QCOMPARE(RanglistenExportBefehl({QStringLiteral("--genauigkeit"), QStringLiteral("anzeigen"),
                                         QStringLiteral("--lauf"), QStringLiteral("1"),
                                         QStringLiteral("r.stlst"), QStringLiteral("b.txt")}),
                 0);
        // With "anzeigen" all three decimals are written: 1:10,001 and 0:00,000.
        QCOMPARE(zeileVonOeztuerk(QStringLiteral("b.txt")),
                 QByteArray("1\t5\t\xd6zt\xfcrk Ali\tSV Au\t1:10,001\t0:00,000\t\r"));
        // Run 2 with rounding: the line has both run times and their sum. Each 1:10,001 rounds to
        // 1:10,00, and the sum is 2:20,00.
        QCOMPARE(RanglistenExportBefehl({QStringLiteral("--genauigkeit"), QStringLiteral("runden"),
                                         QStringLiteral("--lauf"), QStringLiteral("2"),
                                         QStringLiteral("r.stlst"), QStringLiteral("c.txt")}),
                 0);
        QCOMPARE(zeileVonOeztuerk(QStringLiteral("c.txt")),
                 QByteArray("1\t5\t\xd6zt\xfcrk Ali\tSV Au\t1:10,00\t1:10,00\t2:20,00\t0:00,00\t\r"));
    }

    void befehlFehler_data() {
        // Status 2 is expected for bad arguments and 1 for files that cannot be read or written,
        // as the rows below show.
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("status");
        const QString r = QStringLiteral("r.stlst");
        const QString aus = QStringLiteral("aus.txt");
        const QString l = QStringLiteral("--lauf");
        QTest::newRow("ohne Lauf") << QStringList{r, aus} << 2;
        // Only runs 1 and 2 exist, so 3 is a usage error like a missing --lauf.
        QTest::newRow("Lauf 3") << QStringList{l, QStringLiteral("3"), r, aus} << 2;
        // --lauf as the last argument has no value to take and must not consume a file name.
        QTest::newRow("Lauf ohne Wert") << QStringList{r, aus, l} << 2;
        // "beste" is close to "bester" but is refused, not matched by its prefix.
        QTest::newRow("falscher Modus")
            << QStringList{l, QStringLiteral("1"), QStringLiteral("--modus"), QStringLiteral("beste"), r, aus}
            << 2;
        QTest::newRow("falsche Genauigkeit")
            << QStringList{l, QStringLiteral("1"), QStringLiteral("--genauigkeit=genau"), r, aus} << 2;
        QTest::newRow("unbekannte Option")
            << QStringList{l, QStringLiteral("1"), QStringLiteral("--laut"), r, aus} << 2;
        // Exactly two positional files are needed: the input list and the output.
        QTest::newRow("eine Datei") << QStringList{l, QStringLiteral("1"), r} << 2;
        QTest::newRow("drei Dateien")
            << QStringList{l, QStringLiteral("1"), r, aus, QStringLiteral("x.txt")} << 2;
        // "./r.stlst" names the same file as "r.stlst" in another spelling and is still refused,
        // so the start list is never overwritten by its own export.
        QTest::newRow("Ausgabe ist die Startliste")
            << QStringList{l, QStringLiteral("1"), r, QStringLiteral("./r.stlst")} << 2;
        QTest::newRow("Startliste fehlt")
            << QStringList{l, QStringLiteral("1"), QStringLiteral("fehlt.stlst"), aus} << 1;
        QTest::newRow("keine Startliste")
            << QStringList{l, QStringLiteral("1"), QStringLiteral("kaputt.stlst"), aus} << 1;
        // An empty list is a readable file (it is written with status 0 in the test) but is still
        // refused, with status 1.
        QTest::newRow("leere Startliste")
            << QStringList{l, QStringLiteral("1"), QStringLiteral("leer.stlst"), aus} << 1;
        // The output folder does not exist, so opening the output fails.
        QTest::newRow("Ausgabe nicht schreibbar")
            << QStringList{l, QStringLiteral("1"), r, QStringLiteral("fehlt/aus.txt")} << 1;
    }
    // Bad arguments and unreadable files give their exit status and write nothing.
    void befehlFehler() {
        QFETCH(QStringList, argumente);
        QFETCH(int, status);
        // A fresh directory per row, so the output files checked below cannot come from an earlier
        // row.
        TemporaeresArbeitsverzeichnis verzeichnis;
        QCOMPARE(StartListeSchreiben(QStringLiteral("r.stlst"), wettkampf(), liste()), 0);
        QCOMPARE(StartListeSchreiben(QStringLiteral("leer.stlst"), wettkampf(), {}), 0);
        // A file with text that is not a start list, for the "keine Startliste" row.
        QFile kaputt(QStringLiteral("kaputt.stlst"));
        QVERIFY(kaputt.open(QIODevice::WriteOnly));
        kaputt.write("kein Rennen");
        kaputt.close();
        // A copy of the input taken before the command runs. It proves that no row, including the
        // one that names the input as output, changes the start list.
        const QByteArray vorher = lesen(QStringLiteral("r.stlst"));

        QCOMPARE(RanglistenExportBefehl(argumente), status);
        // A failing command leaves no output file at all, not even an empty or partial one.
        QVERIFY(!QFile::exists(QStringLiteral("aus.txt")));
        QVERIFY(!QFile::exists(QStringLiteral("x.txt")));
        QCOMPARE(lesen(QStringLiteral("r.stlst")), vorher);
    }

    // The menu on an empty list only says so; a cancelled dialog writes nothing.
    void menuOhneDatei() {
        Rennumgebung leer;
        QVERIFY(leer.menu(QStringLiteral("Ranglisten/exportieren")));
        QCOMPARE(leer.dialoge.nachrichten(),
                 QStringList{QStringLiteral("Startliste enthält keine Einträge")});
        // The message is the only interaction, so on an empty list no file dialog is opened.
        QCOMPARE(leer.dialoge.protokoll().size(), 1);

        Rennumgebung renn(liste(), wettkampf());
        // An empty path is how the scripted dialog answers "cancelled": no message and no file
        // follow.
        renn.dialoge.antworteDatei(QString());
        QVERIFY(renn.menu(QStringLiteral("Ranglisten/exportieren")));
        QVERIFY(renn.dialoge.nachrichten().isEmpty());
        QCOMPARE(QDir(renn.verzeichnis.pfad()).entryList({QStringLiteral("*.txt")}), QStringList());

        // A path inside a folder that does not exist: the export fails and a single error message
        // is shown.
        renn.dialoge.antworteDatei(renn.verzeichnis.pfad(QStringLiteral("fehlt/aus.txt")));
        QVERIFY(renn.menu(QStringLiteral("Ranglisten/exportieren")));
        QCOMPARE(renn.dialoge.nachrichten().size(), 1);
        QVERIFY(renn.dialoge.nachrichten()[0].startsWith(QStringLiteral("Fehler beim generieren der Datei")));
    }

    // The program itself dispatches the command; the decimal separator
    // follows the locale of the environment.
    void programm() {
        const QString pistora = qEnvironmentVariable("PISTORA_PROGRAMM");
        // The test of the built program runs only when the environment names its executable;
        // otherwise it is skipped, not failed.
        if (pistora.isEmpty())
            QSKIP("PISTORA_PROGRAMM not set");
        TemporaeresArbeitsverzeichnis verzeichnis;
        QCOMPARE(StartListeSchreiben(QStringLiteral("r.stlst"), wettkampf(), liste()), 0);
        QProcess hilfe;
        // --help must succeed and list the --genauigkeit option.
        hilfe.start(pistora, {QStringLiteral("export"), QStringLiteral("--help")});
        QVERIFY(hilfe.waitForFinished(30000));
        QCOMPARE(hilfe.exitCode(), 0);
        QVERIFY(hilfe.readAllStandardOutput().contains("--genauigkeit"));

        // Without a number format (C, POSIX) German's comma.
        for (const auto& [sprache, zeit] :
             {std::pair{"de_DE.UTF-8", QByteArray("\t0:59,99\t")},
              std::pair{"en_US.UTF-8", QByteArray("\t0:59.99\t")}, std::pair{"C", QByteArray("\t0:59,99\t")},
              std::pair{"POSIX", QByteArray("\t0:59,99\t")}}) {
            QProcess prozess;
            QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
            umgebung.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(sprache));
            prozess.setProcessEnvironment(umgebung);
            prozess.start(pistora, {QStringLiteral("export"), QStringLiteral("--lauf"), QStringLiteral("1"),
                                    QStringLiteral("r.stlst"), QStringLiteral("aus.txt")});
            QVERIFY(prozess.waitForFinished(30000));
            QCOMPARE(prozess.exitCode(), 0);
            // The locale name is the failure message, so a failing case names its locale.
            QVERIFY2(lesen(QStringLiteral("aus.txt")).contains(zeit), sprache);
        }
        QProcess falsch;
        // Without --lauf the program exits with 2 and names the missing option on standard error.
        falsch.start(pistora, {QStringLiteral("export"), QStringLiteral("r.stlst")});
        QVERIFY(falsch.waitForFinished(30000));
        QCOMPARE(falsch.exitCode(), 2);
        QVERIFY(falsch.readAllStandardError().contains("--lauf"));
    }
};

PISTORA_TEST_MAIN(TestRanglistenExport)
#include "tst_ranglistenexport.moc"
