// The start order import of the S4 window: the file cases as a table, the
// line and column dialog, and every way of leaving it without a change.

#include "s4umgebung.h"

#include "support/testmain.h"

#include <QFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Builds the expected summary message from the count of imported starters and the count of lines
// without a valid start number, e.g. meldung(2, 1) for the file "5\n12\nabc\n".
QString meldung(int importiert, int ungueltig) {
    return u"%1 Starter importiert, %2 Zeilen enthielten keine gültige Startnummer!"_s.arg(importiert)
        .arg(ungueltig);
}

// Writes the content to startfolge.txt in the test's own directory and returns its path; if the
// file cannot be opened, nothing is written but the path is still returned.
QString schreiben(S4Umgebung& u, const QByteArray& inhalt) {
    const QString pfad = u.verzeichnis.pfad(u"startfolge.txt"_s);
    QFile datei(pfad);
    if (datei.open(QIODevice::WriteOnly))
        datei.write(inhalt);
    return pfad;
}

// Runs `bedienen` in the modal loop of the dialog, then leaves it by `knopf`
// unless it is closed already.
void imDialog(TImportStartFolgeDialog& dialog, std::function<void()> bedienen,
              const char* knopf = "OKButton") {
    // A zero-delay timer runs only once the dialog's modal loop is spinning, so the lambda can
    // read and type into the open dialog; the dialog is captured by reference and must outlive
    // that call.
    QTimer::singleShot(0, &dialog, [&dialog, bedienen = std::move(bedienen), knopf] {
        QVERIFY(dialog.isVisible());
        bedienen();
        // The button is only clicked if the dialog is still open after `bedienen`, so a step that
        // closed it itself is not clicked twice.
        if (dialog.isVisible())
            QTest::mouseClick(kind<QPushButton>(&dialog, knopf), Qt::LeftButton);
    });
}

// Queues the answers in the order the import asks for them: the confirmation question, then the
// line and column dialog, then the file chooser; then it clicks the import button that starts that
// sequence.
void importieren(S4Umgebung& u, const QByteArray& inhalt, int zeile, int spalte) {
    u.dialoge.antworteFrage(true);
    u.dialoge.antworteDatei(schreiben(u, inhalt));
    imDialog(u.importDialog, [&u, zeile, spalte] {
        eintippen(kind<QLineEdit>(&u.importDialog, "ZeileEdit"), QString::number(zeile));
        eintippen(kind<QLineEdit>(&u.importDialog, "SpalteEdit"), QString::number(spalte));
    });
    u.klicken("ImportButton");
}
} // namespace

class TestImportStartFolge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateien_data();
    void dateien();
    void mehrAls999Nummern();
    void eingabenImDialog_data();
    void eingabenImDialog();
    void dialogBehaeltDieLetztenWerte();
    void abbrechenAendertNichts_data();
    void abbrechenAendertNichts();
};

void TestImportStartFolge::dateien_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QStringList>("folge");
    QTest::addColumn<int>("ungueltig");

    // Turns a list of C strings into the QStringList the rows compare against the start number
    // combo box.
    const auto n = [](std::initializer_list<const char*> nummern) {
        QStringList l;
        for (const char* s : nummern)
            l << QString::fromLatin1(s);
        return l;
    };
    QTest::newRow("two numbers and a word") << QByteArray("5\n12\nabc\n") << 1 << 1 << n({"5", "12"}) << 1;
    QTest::newRow("header skipped with line 2")
        << QByteArray("StNr\tName\n5\tHuber\n6\tMaier\n") << 2 << 1 << n({"5", "6"}) << 0;
    // "Meier" in column 2 is not a number, so the one line counts as invalid and nothing is
    // imported.
    QTest::newRow("column 2 holds the name") << QByteArray("7\tMeier\n") << 1 << 2 << QStringList() << 1;
    QTest::newRow("column 1 holds the number") << QByteArray("7\tMeier\n") << 1 << 1 << n({"7"}) << 0;
    // The second line has no second column and is counted invalid rather than skipped.
    QTest::newRow("fewer columns than chosen") << QByteArray("1\t2\n3\n") << 1 << 2 << n({"2"}) << 1;
    QTest::newRow("third column, last of the line")
        << QByteArray("a\tb\t21\nc\td\t22\textra\n") << 1 << 3 << n({"21", "22"}) << 0;
    // An empty line counts as invalid, but the numbers on either side are still imported.
    QTest::newRow("empty line") << QByteArray("4\n\n5\n") << 1 << 1 << n({"4", "5"}) << 1;
    QTest::newRow("no valid number at all") << QByteArray("a\nb\n") << 1 << 1 << QStringList() << 2;
    // Only positive numbers are valid: both 0 and -3 are counted as invalid.
    QTest::newRow("zero and negative") << QByteArray("0\n-3\n8\n") << 1 << 1 << n({"8"}) << 2;
    QTest::newRow("duplicates kept") << QByteArray("9\n9\n") << 1 << 1 << n({"9", "9"}) << 0;
    // The CR before the LF is dropped, and the last line is read even without a line end.
    QTest::newRow("CR LF, no line end at the end") << QByteArray("3\r\n4") << 1 << 1 << n({"3", "4"}) << 0;
    QTest::newRow("blanks around a number") << QByteArray(" 21 \t x\n") << 1 << 1 << n({"21"}) << 0;
    // The UTF-8 byte-order mark does not stop the first line from being read as 11.
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                              "11\n12\n")
                                                << 1 << 1 << n({"11", "12"}) << 0;
    QTest::newRow("Windows-1252 header")
        << QByteArray("Startnummer\tN\xE4me\n15\tX\n") << 2 << 1 << n({"15"}) << 0;
    // A first line past the end reads nothing, so there are no invalid lines either and the
    // message reports 0 and 0.
    QTest::newRow("first line beyond the end") << QByteArray("1\n2\n") << 5 << 1 << QStringList() << 0;
    QTest::newRow("empty file") << QByteArray() << 1 << 1 << QStringList() << 0;
}

void TestImportStartFolge::dateien() {
    QFETCH(QByteArray, inhalt);
    QFETCH(int, zeile);
    QFETCH(int, spalte);
    QFETCH(QStringList, folge);
    QFETCH(int, ungueltig);

    S4Umgebung u;
    // Marks on course and at the finish go with the old order.
    u.start("10:00:00.000");
    // These start and finish marks must be gone after the import, as the checks below show.
    u.ziel("10:01:00.000");
    importieren(u, inhalt, zeile, spalte);

    QCOMPARE(u.dialoge.fragen(),
             QStringList{u"Die aktuelle Startfolge geht verloren! Trotzdem importieren?"_s});
    QCOMPARE(u.dialoge.protokoll().at(0).caption, u"Startfolge importieren"_s);
    // The caption is compared exactly as the window passes it, spelling included.
    QCOMPARE(u.dialoge.protokoll().at(1).caption, u"beliegebige Textdateien (*.*)|*.*"_s);
    QCOMPARE(u.dialoge.nachrichten(), QStringList{meldung(int(folge.size()), ungueltig)});
    QCOMPARE(u.auswahl("StartNummernListeComboBox"), folge);
    QCOMPARE(u.form.zeitnahme().startfolge().AnzahlStarts, folge.size());
    // After the import the competitor at the start is the first imported number, or "?" if the
    // order is empty.
    QCOMPARE(u.amStart(), folge.isEmpty() ? u"?"_s : folge.first());
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList());
    QCOMPARE(u.liste("ZielZeitenListBox"), QStringList());
    QCOMPARE(u.imZiel(), u"?"_s);
    QCOMPARE(u.laufZeit(), QString());

    // The first impulse starts the first imported number; without one it is not stored.
    u.start("10:05:00.000");
    // With an empty order the impulse has no number to start, so no start time is listed.
    if (folge.isEmpty()) {
        QCOMPARE(u.liste("StartZeitenListBox"), QStringList());
    } else {
        QCOMPARE(u.liste("StartZeitenListBox"), QStringList{folge.first() + u" -> 10:05:00,000"_s});
        // Every entry of that number up to the next other one counts as started.
        QString naechster = u"?"_s;
        // Finds the first number that differs from the first one; for the row {"9", "9"} both
        // entries are started by one impulse and the next at the start stays "?".
        for (const QString& nummer : folge)
            if (nummer != folge.first()) {
                naechster = nummer;
                break;
            }
        QCOMPARE(u.amStart(), naechster);
    }
}

void TestImportStartFolge::mehrAls999Nummern() {
    S4Umgebung u;
    QByteArray inhalt = "Startnummer\n";
    // A blank line follows each hundredth number, i.e. after 100, 200, ..., 1000: ten blank lines
    // in all.
    for (int n = 1; n <= 1005; ++n)
        inhalt += QByteArray::number(n) + (n % 100 == 0 ? "\n\n" : "\n");
    importieren(u, inhalt, 1, 1);
    // The order is cut at 999 entries even though 1005 valid numbers are in the file.
    QCOMPARE(u.form.zeitnahme().startfolge().AnzahlStarts, 999);
    const QStringList folge = u.auswahl("StartNummernListeComboBox");
    QCOMPARE(folge.size(), 999);
    QCOMPARE(folge.first(), u"1"_s);
    QCOMPARE(folge.last(), u"999"_s);
    // The header and ten empty lines are invalid; 1000 to 1005 were dropped.
    QCOMPARE(
        u.dialoge.nachrichten(),
        QStringList{
            meldung(999, 11) +
            u"\n6 weitere Startnummern wurden nicht übernommen: die Startfolge fasst höchstens 999 Starter."_s});
}

// `wert` is the value the dialog must hand back for the edited field; an empty `meldung` means the
// input is accepted without a message.
void TestImportStartFolge::eingabenImDialog_data() {
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("meldung"); // empty: none
    QTest::addColumn<int>("wert");

    QTest::newRow("line 0") << QByteArray("ZeileEdit") << u"0"_s << u"Ungültige Zeilenauswahl!"_s << 1;
    QTest::newRow("line -4") << QByteArray("ZeileEdit") << u"-4"_s << u"Ungültige Zeilenauswahl!"_s << 1;
    QTest::newRow("line x") << QByteArray("ZeileEdit") << u"x"_s << u"Ungültige Zeilenauswahl!"_s << 1;
    QTest::newRow("line 1") << QByteArray("ZeileEdit") << u"1"_s << QString() << 1;
    QTest::newRow("line 12") << QByteArray("ZeileEdit") << u"12"_s << QString() << 12;
    QTest::newRow("column 0") << QByteArray("SpalteEdit") << u"0"_s << u"Ungültige Spaltenauswahl!"_s << 1;
    QTest::newRow("column -1") << QByteArray("SpalteEdit") << u"-1"_s << u"Ungültige Spaltenauswahl!"_s << 1;
    QTest::newRow("column a") << QByteArray("SpalteEdit") << u"a"_s << u"Ungültige Spaltenauswahl!"_s << 1;
    QTest::newRow("column 1") << QByteArray("SpalteEdit") << u"1"_s << QString() << 1;
    QTest::newRow("column 3") << QByteArray("SpalteEdit") << u"3"_s << QString() << 3;
}

void TestImportStartFolge::eingabenImDialog() {
    QFETCH(QByteArray, edit);
    QFETCH(QString, eingabe);
    QFETCH(QString, meldung);
    QFETCH(int, wert);

    ScriptedInteraction dialoge;
    TImportStartFolgeDialog dialog;
    QCOMPARE(dialog.windowTitle(), u"Import Startfolge"_s);
    // Both outputs start at 7 so the checks show that the dialog overwrites them, the untouched
    // field with its shown 1.
    int zeile = 7;
    int spalte = 7;
    QString gezeigt;
    imDialog(dialog, [&] {
        auto* feld = kind<QLineEdit>(&dialog, edit.constData());
        // A freshly built dialog shows 1 in both fields.
        QCOMPARE(feld->text(), u"1"_s);
        eintippen(feld, eingabe);
        gezeigt = feld->text();
    });
    QVERIFY(dialog.ShowImportDialog(zeile, spalte));
    QCOMPARE(dialoge.nachrichten(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
    // `gezeigt` is read right after typing, before OK, so a rejected input has already been reset
    // to 1 by then.
    QCOMPARE(gezeigt, meldung.isEmpty() ? eingabe : u"1"_s);
    QCOMPARE(edit == "ZeileEdit" ? zeile : spalte, wert);
    QCOMPARE(edit == "ZeileEdit" ? spalte : zeile, 1);
}

void TestImportStartFolge::dialogBehaeltDieLetztenWerte() {
    ScriptedInteraction dialoge;
    TImportStartFolgeDialog dialog;
    // Both outputs start at 0, which differs from the entered 3 and 2 the dialog must return.
    int zeile = 0;
    int spalte = 0;
    imDialog(dialog, [&] {
        eintippen(kind<QLineEdit>(&dialog, "ZeileEdit"), u"3"_s);
        eintippen(kind<QLineEdit>(&dialog, "SpalteEdit"), u"2"_s);
    });
    QVERIFY(dialog.ShowImportDialog(zeile, spalte));
    QCOMPARE(zeile, 3);
    QCOMPARE(spalte, 2);

    // Shown again with 3 and 2; "Abbrechen" leaves the arguments as they were.
    int z2 = 9;
    int s2 = 9;
    imDialog(
        dialog,
        [&] {
            QCOMPARE(kind<QLineEdit>(&dialog, "ZeileEdit")->text(), u"3"_s);
            QCOMPARE(kind<QLineEdit>(&dialog, "SpalteEdit")->text(), u"2"_s);
        },
        "AbbrechenButton");
    QVERIFY(!dialog.ShowImportDialog(z2, s2));
    QCOMPARE(z2, 9);
    QCOMPARE(s2, 9);
    QCOMPARE(dialoge.nachrichten(), QStringList());
}

void TestImportStartFolge::abbrechenAendertNichts_data() {
    // Each step is one later point at which the import is left without a change.
    QTest::addColumn<int>("schritt"); // 0 question "No", 1 dialog cancelled, 2 no file chosen, 3 file missing
    QTest::newRow("question answered No") << 0;
    QTest::newRow("dialog cancelled") << 1;
    QTest::newRow("no file chosen") << 2;
    QTest::newRow("file cannot be opened") << 3;
}

void TestImportStartFolge::abbrechenAendertNichts() {
    QFETCH(int, schritt);
    S4Umgebung u;
    u.start("10:00:00.000");
    // Only step 0 answers the confirmation with No, so no dialog or file answer is queued for it.
    u.dialoge.antworteFrage(schritt > 0);
    if (schritt == 1)
        imDialog(
            u.importDialog, [] {}, "AbbrechenButton");
    // Steps 2 and 3 confirm the dialog with OK, so the import goes on to the file chooser.
    if (schritt >= 2)
        imDialog(u.importDialog, [] {});
    // An empty path is how a chooser closed without a file is answered.
    if (schritt == 2)
        u.dialoge.antworteDatei(QString());
    // The named file is never written, so opening it fails.
    if (schritt == 3)
        u.dialoge.antworteDatei(u.verzeichnis.pfad(u"fehlt.txt"_s));
    u.klicken("ImportButton");

    QCOMPARE(u.dialoge.nachrichten(), QStringList());
    // All queued answers being used up shows that each step reached exactly the point it scripted
    // and no further question came.
    QVERIFY(u.dialoge.alleAntwortenVerbraucht());
    // The order keeps its 100 starts, and the competitor at the start stays 2 because the start of
    // 1 at 10:00 is still there.
    QCOMPARE(u.form.zeitnahme().startfolge().AnzahlStarts, 100);
    QCOMPARE(u.amStart(), u"2"_s);
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList{u"1 -> 10:00:00,000"_s});
}

PISTORA_TEST_MAIN(TestImportStartFolge)
#include "tst_importstartfolge.moc"
