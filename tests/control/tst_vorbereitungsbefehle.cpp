// The control window's commands that prepare the start list: the import from
// a text file and the renumbering by classes, with what follows them.

#include "rennumgebung.h"
#include "support/testmain.h"

#include "model/rennendatei.h"
#include "platform/codepage.h"
#include "preparation/startlistenimport.h"

#include <QComboBox>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {
// Menu path of the text import; every import test opens it through `r.menu`, and the scripted
// answers must be queued before that call.
const QString ImportMenu = u"Startliste/aus DSV Textdatei importieren"_s;

// Converts each starter's name with `fromAnsi`, keeping list order, so whole lists can be compared
// with `QStringList` literals.
QStringList namen(const TStartListe& l) {
    QStringList n;
    for (const TStarter& s : l)
        n << fromAnsi(s.Name.view());
    return n;
}

// The list an import has to replace: numbers 1 and 2, both names marked "Alt", so a surviving old
// starter shows up at once in `namen`.
TStartListe zweiStarter() {
    TStartListe l;
    l.push_back(starter(1, "Alt Anna"));
    l.push_back(starter(2, "Alt Bea"));
    return l;
}

// Two classes: "U12 m" for category m, years 2013 to 2014, and "U14 w" for w, 2011 to 2012. The
// by-year tests expect Nina (w, 2012) in "U14 w" and Otto and Paul (2013, 2014) in "U12 m".
TWettkampf mitKlassen() {
    TWettkampf w;
    w.KlassenListe.push_back({KurzText<>("U12 m"), u'm', 2013, 2014});
    w.KlassenListe.push_back({KurzText<>("U14 w"), u'w', 2011, 2012});
    return w;
}

// Writes the bytes to "meldungen.txt" in the test's own directory and returns that path whether or
// not the write succeeded. Calling it again in one environment overwrites the same file.
QString textDatei(const TemporaeresArbeitsverzeichnis& ort, const QByteArray& inhalt) {
    const QString pfad = ort.pfad(u"meldungen.txt"_s);
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
    return pfad;
}

// Four data rows under a header: row 2 has start number 0 and is the one faulty line, so three
// starters remain (12, 14, 15). Otto's category is an upper-case "M", and the class column lists
// U14 before U12.
const QByteArray Meldeliste = "Nr\tStNr\tName\tKat\tJg\tVerein\tNat\tZ1\tZ2\tKlasse\n"
                              "1\t12\tNeu Nina\tw\t2012\tSC Au\t\t\t\tU14\n"
                              "2\t0\tFalsch\tw\t2012\tSC Au\t\t\t\tU14\n"
                              "3\t14\tNeu Otto\tM\t2013\tSV Tal\t\t\t\tU12\n"
                              "4\t15\tNeu Paul\tm\t2014\tSV Tal\t\t\t\tU12\n";

// The import layout dialog confirmed with "Importieren".
void layoutBestaetigen(QWidget* dialog) {
    // The button is looked up by object name; a dialog without it is left open, and the watcher
    // then closes it.
    if (auto* knopf = dialog->findChild<QPushButton*>(u"ImportierenButton"_s))
        QTest::mouseClick(knopf, Qt::LeftButton);
}

// Types into the edits of the layout dialog ("StartnummerPosEdit" → "1", ...)
// and confirms it; what the dialog showed is kept for the test.
struct LayoutEingabe {
    // Pairs of line-edit object name and the text to type into it, applied in list order.
    QList<QPair<QString, QString>> felder;
    // Filled in by the action with the separator combo box's text, read before anything is typed.
    QString trennzeichen;
    // Filled in with the cells of preview row 1, which in the semicolon test holds the first data
    // row rather than the header.
    QStringList ersteZeile;
    // The returned lambda captures `this`, so the `LayoutEingabe` must outlive the
    // `ModalAufpasser` that runs it, as it does in both tests using it.
    std::function<void(QWidget*)> aktion() {
        // Separator and preview are read first, so they record what the dialog chose from the file
        // on its own. Only then are the positions typed and the dialog confirmed.
        return [this](QWidget* dialog) {
            if (auto* box = dialog->findChild<QComboBox*>(u"TrennzeichenComboBox"_s))
                trennzeichen = box->currentText();
            // With fewer than two preview rows the loop body never runs and `ersteZeile` stays
            // empty; an empty cell adds an empty string, so the column count is kept.
            if (auto* vorschau = dialog->findChild<QTableWidget*>(u"VorschauTableWidget"_s))
                for (int i = 0; vorschau->rowCount() > 1 && i < vorschau->columnCount(); ++i)
                    ersteZeile << (vorschau->item(1, i) ? vorschau->item(1, i)->text() : QString());
            // Edits that are not found are skipped without a failure; the comparisons after the
            // import then show the difference.
            for (const auto& [name, wert] : felder)
                if (auto* edit = dialog->findChild<QLineEdit*>(name))
                    eintippen(edit, wert);
            // Confirms only after all fields are typed; typing after the click would no longer
            // reach the dialog's result.
            layoutBestaetigen(dialog);
        };
    }
};
// Menu path of the renumbering command; it asks for the code, the first number and the count of
// free numbers, in that order.
const QString NummernMenu = u"Startliste/Startnummern neu vergeben"_s;

// A starter with number 0, a birth year and a class; `ungeordnet` numbers them afterwards, while
// `nummernKlassenfolge` keeps the 0 for "Udo".
TStarter mit(const char* name, int jahrgang, const char* klasse) {
    TStarter s = starter(0, name);
    s.Jahrgang = jahrgang;
    s.Wettkampfklasse = KurzText<>(klasse);
    return s;
}

// Entered in no useful order: two classes, mixed letters and years.
TStartListe ungeordnet() {
    // Entry order: U12 holds Zora, Bea, Carl; U14 holds Max, Änne, anton. One lower-case name and
    // one with a non-ASCII first letter test the name sort.
    TStartListe l;
    l.push_back(mit("Zora", 2010, "U12"));
    l.push_back(mit("Max", 2008, "U14"));
    l.push_back(mit("Bea", 2010, "U12"));
    l.push_back(mit("Carl", 2009, "U12"));
    l.push_back(mit("\xC4nne", 2008, "U14"));
    l.push_back(mit("anton", 2007, "U14"));
    // Numbers 1 to 6 in entry order, so Zora is 1 and Bea is 3, the number other tests type to
    // make Bea current.
    int nummer = 0;
    for (TStarter& s : l)
        s.StartNummer = ++nummer;
    return l;
}

// Moves the named classes, in this order, to the start order and presses the
// button; what the dialog offered is kept in `angeboten`.
std::function<void(QWidget*)> klassenOrdnen(QStringList folge, const char* knopf = "OKButton",
                                            QStringList* angeboten = nullptr) {
    // `folge` and `knopf` are copied into the lambda; `angeboten` is a pointer and must stay valid
    // until the dialog has run.
    return [folge, knopf, angeboten](QWidget* dialog) {
        // A dialog without the unsorted list box is left alone, so the same watcher does nothing
        // to other modal dialogs that may open.
        auto* links = dialog->findChild<QListWidget*>(u"UnsortiertListBox"_s);
        if (!links)
            return;
        // The offered classes are recorded before any are moved, so `angeboten` holds the dialog's
        // full initial order.
        if (angeboten)
            for (int i = 0; i < links->count(); ++i)
                *angeboten << links->item(i)->text();
        // Each wanted class is selected and moved in turn, which makes `folge` the start order; a
        // name not on the list is skipped without a move.
        for (int n = 0; n < folge.size(); ++n) {
            for (int i = 0; i < links->count(); ++i)
                if (links->item(i)->data(Qt::UserRole).toByteArray() == folge[n].toLatin1()) {
                    links->setCurrentRow(i);
                    QTest::mouseClick(dialog->findChild<QPushButton*>(u"ZurSortierungButton"_s),
                                      Qt::LeftButton);
                    break;
                }
        }
        // Pressing "AbbrechenButton" instead of "OKButton" tests the path that numbers the list as
        // it stands.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(knopf)), Qt::LeftButton);
    };
}

// Queues the three input answers in the order the command asks for them. An empty optional stands
// for a cancelled input, and the defaults 1 and 5 give first number 1 with five free numbers
// between classes.
void nummernAntworten(ScriptedInteraction& d, const QString& code, std::optional<QString> erste = u"1"_s,
                      std::optional<QString> frei = u"5"_s) {
    d.antworteEingabe(code);
    d.antworteEingabe(erste);
    d.antworteEingabe(frei);
}
} // namespace

// Exercises the import and the renumbering end to end through the control window's menu, with
// scripted dialog answers and modal-dialog watchers.
class TestVorbereitungsBefehle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The new list replaces the old one whole, with everything that follows a
    // replaced list: nobody current, fields empty, backup, grid, displays.
    void importErsetztDieStartliste() {
        // Starting from two starters and the two loaded classes, so both the replaced list and the
        // replaced class list can be checked.
        Rennumgebung r(zweiStarter(), mitKlassen());
        // Typing number 2 makes Bea current; the import must clear that.
        r.nummerEintippen(u"2"_s);
        QVERIFY((r.form().aktuellerStarter() != nullptr));
        // Opens the start list window so its grid exists and its row count can be checked after
        // the import.
        QVERIFY(r.menu(u"Startliste/Startliste anzeigen"_s));
        const QString datei = textDatei(r.verzeichnis, Meldeliste);

        // Answer queue in order: yes to "open anyway", the file, yes to classes from the file.
        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(datei);
        r.dialoge.antworteFrage(true); // classes from the file
        {
            ModalAufpasser aufpasser(layoutBestaetigen);
            QVERIFY(r.menu(ImportMenu));
            QCOMPARE(aufpasser.geoeffnet, 1);
        }
        const auto& protokoll = r.dialoge.protokoll();
        // Exactly four entries: overwrite question, file dialog, class question, closing message.
        // One more dialog would fail here.
        QCOMPARE(protokoll.size(), 4);
        QCOMPARE(protokoll[0].caption, u"Startliste öffnen"_s);
        QCOMPARE(protokoll[0].text,
                 u"Die aktuelle Startliste ist evtl. noch nicht gespeichert! Trotzdem öffnen?"_s);
        QCOMPARE(protokoll[1].caption, u"DSV Textdateien (*.txt *.csv)|*.txt;*.csv"_s);
        QCOMPARE(protokoll[2].caption, u"Zuordnung der Wertungsklassen"_s);
        QCOMPARE(protokoll[2].text,
                 u"Wertungsklassen aus Datei verwenden? (andernfalls erfolgt die Zuordnung "
                 u"entsprechend der unter \"Wettkampf\" geladenen Einteilung)"_s);
        // Three starters from four rows: the row with start number 0 is the one faulty line.
        QCOMPARE(protokoll[3].text, u"3 Starter importiert, 1 fehlerhafte Zeilen"_s);
        QCOMPARE(r.dialoge.unbeantwortet(), 0);

        QCOMPARE(namen(r.liste()), (QStringList{u"Neu Nina"_s, u"Neu Otto"_s, u"Neu Paul"_s}));
        QCOMPARE(nummern(r.liste()), (QList<int>{12, 14, 15}));
        QCOMPARE(r.wettkampf().KlassenListe.size(), 2u);
        // With classes taken from the file, the class list is rebuilt in the file's order of first
        // appearance: U14 (Nina) before U12.
        QCOMPARE(r.wettkampf().KlassenListe[0].Klasse, "U14");
        QCOMPARE(r.wettkampf().KlassenListe[1].Klasse, "U12");
        QCOMPARE(r.sicherungskopie(), std::optional(r.liste()));
        QVERIFY(!(r.form().aktuellerStarter() != nullptr));
        QCOMPARE(r.text("StartNummerEdit"), QString());
        QCOMPARE(r.text("StarterNameEdit"), QString());
        QCOMPARE(r.anzeige.listeGeaendert, 1);
        auto* gitter = kind<QTableView>(&r.programm->startListenForm(), "StarterStringGrid");
        QCOMPARE(gitter->model()->rowCount(), 3);
        // The confirmed layout is stored as a file, which `ersteBedienungSemikolonDatei` reads
        // back with `ImportFilterLesen`.
        QVERIFY(QFile::exists(ImportFilterDateiName));
    }

    // The imported list replaces the competitors, and with them their
    // federation additions; the race's own federation data stay.
    void importVerwirftDieZusaetzeDerStarter() {
        Rennumgebung r(zweiStarter(), mitKlassen());
        TVerbandsdaten& daten = r.form().dokument().verbandsdaten;
        // Additions for two old starters: starter 1 marked as not started, starter 2 with a code.
        // All of these must go with the old list.
        NichtAngetretenSetzen(daten, 1, 1, true);
        daten.Starter[2].DsvCode = u"30002"_s;
        // Race-level data, which the import must leave alone.
        daten.Rennen.RennId = u"8123MUSL"_s;
        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(textDatei(r.verzeichnis, Meldeliste));
        r.dialoge.antworteFrage(true);
        {
            ModalAufpasser aufpasser(layoutBestaetigen);
            QVERIFY(r.menu(ImportMenu));
        }
        QCOMPARE(nummern(r.liste()), (QList<int>{12, 14, 15}));
        // Keyed by start number, so keeping old entries would attach them to new starters with the
        // same numbers; the map is emptied instead.
        QVERIFY(daten.Starter.empty());
        QCOMPARE(daten.Rennen.RennId, u"8123MUSL"_s);
    }

    // New numbers: the additions follow their competitors, into the backup
    // copy's companion too; additions of a number nobody had stay where they are.
    void nummernNehmenDieZusaetzeMit() {
        // Each starter's name is stored as its own code, so after renumbering every code must
        // still match the name of the starter holding it.
        Rennumgebung r(ungeordnet());
        TVerbandsdaten& daten = r.form().dokument().verbandsdaten;
        for (const TStarter& s : r.liste())
            daten.Starter[s.StartNummer].DsvCode = fromAnsi(s.Name.view());
        NichtAngetretenSetzen(daten, 1, 1, true); // Zora
        // An entry for number 99, which no starter has; it must neither move nor be dropped.
        daten.Starter[99].DsvCode = u"niemand"_s;
        // Code 54321 keeps entry order; first number 9, free numbers 5 by default.
        nummernAntworten(r.dialoge, u"54321"_s, u"9"_s);
        {
            ModalAufpasser aufpasser(klassenOrdnen({u"U14"_s, u"U12"_s}));
            QVERIFY(r.menu(NummernMenu));
        }
        // U14 first: Max, Änne, anton get 9, 10, 11; five free numbers (12 to 16) follow; U12 gets
        // 17, 18, 19.
        QCOMPARE(nummern(r.liste()), (QList<int>{9, 10, 11, 17, 18, 19}));
        for (const TStarter& s : r.liste())
            QCOMPARE(daten.StarterDaten(s.StartNummer).DsvCode, fromAnsi(s.Name.view()));
        // Zora was number 1 and comes first in U12 by entry order, so her not-started mark moves
        // to 17.
        QVERIFY(daten.StarterDaten(17).NichtAngetreten[0]);
        QCOMPARE(daten.StarterDaten(99).DsvCode, u"niemand"_s);
        // Six starters plus the untouched entry for 99.
        QCOMPARE(daten.Starter.size(), 7u);
        sicherungAbwarten();
        TVerbandsdaten sicherung;
        // The companion file written next to the backup copy must hold the same renumbered
        // additions.
        QVERIFY(BegleitdateiLesen(SicherungskopieDateiName, sicherung));
        QCOMPARE(sicherung, daten);
    }

    // "No" to the class question: classes by year from the loaded ones, which stay.
    void importKlassenNachJahrgang() {
        // An empty environment, so the import's first question still comes and is answered yes.
        Rennumgebung r;
        r.wettkampf().KlassenListe = mitKlassen().KlassenListe;
        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(textDatei(r.verzeichnis, Meldeliste));
        // No to the class question: classes are assigned by year and category from the loaded
        // list, which stays unchanged.
        r.dialoge.antworteFrage(false);
        ModalAufpasser aufpasser(layoutBestaetigen);
        QVERIFY(r.menu(ImportMenu));
        QStringList klassen;
        for (const TStarter& s : r.liste())
            klassen << fromAnsi(s.Wettkampfklasse.view());
        // Nina (w, 2012) in "U14 w"; Otto (upper-case "M", 2013) and Paul (m, 2014) in "U12 m", so
        // the category is matched regardless of case.
        QCOMPARE(klassen, (QStringList{u"U14 w"_s, u"U12 m"_s, u"U12 m"_s}));
        QCOMPARE(r.wettkampf().KlassenListe, mitKlassen().KlassenListe);
    }

    // Every way out before the list is replaced leaves it as it was; a file
    // that cannot be opened or fails while it is read says so.
    void importAbbruecheLassenDieListe_data() {
        // `schritt` is the step at which the command ends: 0 first question, 1 file dialog, 2
        // layout dialog, 3 reading the file.
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("erste Frage nein") << 0 << QString() << QString();
        // No file answer is queued, which the script treats as a cancelled file dialog.
        QTest::newRow("Dateiauswahl abgebrochen") << 1 << QString() << QString();
        QTest::newRow("Layout geschlossen") << 2 << u"meldungen.txt"_s << QString();
        QTest::newRow("Datei fehlt") << 3 << u"fehlt.txt"_s << u"Fehler beim Öffnen der DSV Textdatei"_s;
        // This path exists but fails when read, which is what the row needs.
        QTest::newRow("Lesefehler") << 3 << u"/proc/self/mem"_s << u"Fehler beim Lesen der DSV Textdatei"_s;
    }
    void importAbbruecheLassenDieListe() {
        QFETCH(int, schritt);
        QFETCH(QString, datei);
        QFETCH(QString, meldung);
        // Where the path does not exist, this row would test a missing file again, so it is
        // skipped.
        if (datei.startsWith(u"/proc"_s) && !QFile::exists(datei))
            QSKIP("no file here fails on reading");
        Rennumgebung r(zweiStarter(), mitKlassen());
        r.nummerEintippen(u"2"_s);
        const TStartListe vorher = r.liste();
        const TStarter* aktuell = r.form().aktuellerStarter();
        // Only at step 0 is the first question answered no.
        r.dialoge.antworteFrage(schritt > 0);
        if (schritt == 2)
            r.dialoge.antworteDatei(textDatei(r.verzeichnis, Meldeliste));
        else if (schritt > 2)
            r.dialoge.antworteDatei(datei.startsWith(u'/') ? datei : r.verzeichnis.pfad(datei));
        // Queued for the class question even where the command ends earlier; unused answers are
        // not checked in this test.
        r.dialoge.antworteFrage(true);
        // The layout dialog, where it opens, is closed by its close box.
        ModalAufpasser aufpasser;
        QVERIFY(r.menu(ImportMenu));
        // The layout dialog opens only at step 2; at step 3 it is not reached, since the file
        // fails first.
        QCOMPARE(aufpasser.geoeffnet, schritt == 2 ? 1 : 0);
        QCOMPARE(r.liste(), vorher);
        QCOMPARE(r.form().aktuellerStarter(), aktuell);
        QCOMPARE(r.dialoge.nachrichten(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        QCOMPARE(r.anzeige.listeGeaendert, 0);
        // No backup copy: nothing was changed that needed saving.
        QVERIFY(!r.sicherungskopie());
    }

    // A first-time operator's file: a registration export, semicolons, UTF-8
    // with its mark, last and first name in two columns, a club holding a
    // semicolon in quotes, and a footer line. The dialog shows the separator
    // and the columns; with the positions typed in, it imports right.
    void ersteBedienungSemikolonDatei() {
        // The file bytes: the mark, a CRLF header, three UTF-8 rows, a blank line and a footer
        // line. The quoted club holds the separator.
        Rennumgebung r(zweiStarter(), mitKlassen());
        const QByteArray datei = "\xEF\xBB\xBF"
                                 "Startnummer;Nachname;Vorname;Geschlecht;Jahrgang;Verein;Klasse\r\n" +
                                 u"1;Müller;Anna;w;2012;SC Oberau;U14\r\n"_s.toUtf8() +
                                 u"2;Öztürk;Ali;m;2013;\"TSV Au; Abt. Ski\";U12\r\n"_s.toUtf8() +
                                 u"3;Weiß;Jörg;m;2014;SV Tal;U12\r\n"_s.toUtf8() +
                                 "\r\nAnzahl Teilnehmer: 3\r\n";
        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(textDatei(r.verzeichnis, datei));
        r.dialoge.antworteFrage(true); // classes from the file
        // Positions count from 1, with first name in its own column 3; the remaining two brace
        // pairs start separator and first row empty.
        LayoutEingabe layout{{{u"StartnummerPosEdit"_s, u"1"_s},
                              {u"StarternamePosEdit"_s, u"2"_s},
                              {u"VornamePosEdit"_s, u"3"_s},
                              {u"KategoriePosEdit"_s, u"4"_s},
                              {u"JahrgangPosEdit"_s, u"5"_s},
                              {u"VereinPosEdit"_s, u"6"_s},
                              {u"WertungsklassePosEdit"_s, u"7"_s}},
                             {},
                             {}};
        {
            ModalAufpasser aufpasser(layout.aktion());
            QVERIFY(r.menu(ImportMenu));
            QCOMPARE(aufpasser.geoeffnet, 1);
        }
        // The separator is detected from the file before anything is typed.
        QCOMPARE(layout.trennzeichen, u"Semikolon"_s);
        // Preview row 1 is the first data row, already decoded from UTF-8 and without the mark.
        QCOMPARE(layout.ersteZeile,
                 (QStringList{u"1"_s, u"Müller"_s, u"Anna"_s, u"w"_s, u"2012"_s, u"SC Oberau"_s, u"U14"_s}));
        // Of the blank and footer lines at the end, exactly one is counted as faulty.
        QCOMPARE(r.dialoge.nachrichten(), QStringList{u"3 Starter importiert, 1 fehlerhafte Zeilen"_s});
        // Last and first name are joined with a space into one name.
        QCOMPARE(namen(r.liste()), (QStringList{u"Müller Anna"_s, u"Öztürk Ali"_s, u"Weiß Jörg"_s}));
        QCOMPARE(nummern(r.liste()), (QList<int>{1, 2, 3}));
        const std::vector<TStarter> s(r.liste().begin(), r.liste().end());
        // The quoted field keeps its semicolon as part of the club name.
        QCOMPARE(fromAnsi(s[1].Verein.view()), u"TSV Au; Abt. Ski"_s);
        QCOMPARE(s[2].Jahrgang, 2014);
        QCOMPARE(s[2].Kategorie, "m");
        QCOMPARE(s[0].Wettkampfklasse, "U14");
        QCOMPARE(r.sicherungskopie(), std::optional(r.liste()));
        // The layout is remembered with its first-name column.
        QCOMPARE(ImportFilterLesen().value_or(TImportFilter{}).VornamePos, 3);
    }

    // A read that does not look like a start list keeps the old one and says
    // why; on a clear "Yes" the operator takes it all the same.
    void zweifelhafterImport_data() {
        // `uebernehmen` answers the doubt question; `grund` is a part the question must contain.
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("uebernehmen");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<QString>("grund");
        const QByteArray semikolon = "Startnummer;Name;Kategorie;Jahrgang\n"
                                     "12;Neu Nina;w;2012\n"
                                     "14;Neu Otto;m;2013\n";
        // One valid row against two faulty ones: start number "x" and category "q".
        const QByteArray meistFalsch = "Nr\tStNr\tName\tKat\tJg\n"
                                       "1\t12\tNeu Nina\tw\t2012\n"
                                       "2\tx\tFalsch\tw\t2012\n"
                                       "3\t14\tFalsch\tq\t2013\n";
        const QStringList alt{u"Alt Anna"_s, u"Alt Bea"_s};
        QTest::newRow("falsche Spalten, kein Starter")
            << semikolon << false << alt
            << u"Die Datei ergab keinen gültigen Starter (0 Starter, 2 fehlerhafte Zeilen, erste fehlerhafte "
               u"Zeile: 2).\nBitte Trennzeichen (Semikolon) und Spalten im Import-Format prüfen."_s;
        // A header alone gives 0 starters and 0 faulty lines, and still counts as doubtful.
        QTest::newRow("nur Kopfzeile")
            << QByteArray("Nr\tStNr\tName\n") << false << alt
            << u"Die Datei ergab keinen gültigen Starter (0 Starter, 0 fehlerhafte "
               u"Zeilen).\nBitte Trennzeichen (Tabulator)"_s;
        QTest::newRow("mehr fehlerhafte als gültige")
            << meistFalsch << false << alt
            << u"Die Datei ergab mehr fehlerhafte Zeilen als gültige "
               u"Starter (1 Starter, 2 fehlerhafte Zeilen"_s;
        // The same file taken on "Yes": only Nina survives, and the list is replaced.
        QTest::newRow("trotzdem übernommen")
            << meistFalsch << true << QStringList{u"Neu Nina"_s} << u"mehr fehlerhafte Zeilen"_s;
    }
    void zweifelhafterImport() {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, uebernehmen);
        QFETCH(QStringList, erwartet);
        QFETCH(QString, grund);
        Rennumgebung r(zweiStarter(), mitKlassen());
        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(textDatei(r.verzeichnis, inhalt));
        r.dialoge.antworteFrage(false); // classes by year
        // Fourth answer: the doubt question, which comes after the two usual questions.
        r.dialoge.antworteFrage(uebernehmen);
        ModalAufpasser aufpasser(layoutBestaetigen);
        QVERIFY(r.menu(ImportMenu));
        const QStringList fragen = r.dialoge.fragen();
        // Three questions: overwrite, classes, doubt.
        QCOMPARE(fragen.size(), 3);
        QVERIFY2(fragen[2].contains(grund), qPrintable(fragen[2]));
        QVERIFY(fragen[2].endsWith(u"Die aktuelle Startliste bleibt erhalten. Trotzdem die aktuelle "
                                   u"Startliste durch die gelesenen Starter ersetzen?"_s));
        QCOMPARE(r.dialoge.protokoll()[3].caption, u"Startliste importieren"_s);
        QCOMPARE(namen(r.liste()), erwartet);
        // A backup copy and the closing message exist only when the list was replaced.
        QCOMPARE(r.sicherungskopie().has_value(), uebernehmen);
        QCOMPARE(r.dialoge.nachrichten().size(), uebernehmen ? 1 : 0);
    }

    // The closing message names the start numbers given twice.
    void doppelteStartnummernGemeldet() {
        // Starting empty, so the six imported starters are the whole list.
        Rennumgebung r;
        r.dialoge.antworteFrage(true);
        // Three more rows reuse 14 once and 12 twice; all six are imported, and the message names
        // each repeated number once, in ascending order.
        r.dialoge.antworteDatei(textDatei(r.verzeichnis, Meldeliste + "5\t14\tZwei Otto\tm\t2013\n" +
                                                             "6\t12\tZwei Nina\tw\t2012\n" +
                                                             "7\t12\tDrei Nina\tw\t2012\n"));
        r.dialoge.antworteFrage(true);
        ModalAufpasser aufpasser(layoutBestaetigen);
        QVERIFY(r.menu(ImportMenu));
        QCOMPARE(r.dialoge.nachrichten(),
                 QStringList{u"6 Starter importiert, 1 fehlerhafte Zeilen\n\nDoppelt vergebene Startnummern: "
                             u"12, 14"_s});
    }

    // Without a class column the classes come from year and category; the
    // question about classes from the file is not asked, the loaded classes stay.
    void ohneKlassenspalteNachJahrgang() {
        Rennumgebung r;
        r.wettkampf().KlassenListe = mitKlassen().KlassenListe;
        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(textDatei(r.verzeichnis, Meldeliste));
        // Position 0 means no class column; the other positions come from the stored layout.
        LayoutEingabe layout{{{u"WertungsklassePosEdit"_s, u"0"_s}}, {}, {}};
        ModalAufpasser aufpasser(layout.aktion());
        QVERIFY(r.menu(ImportMenu));
        // Only the overwrite question is asked; with no class column the class question is
        // skipped, and no answer is left over.
        QCOMPARE(r.dialoge.fragen().size(), 1);
        QCOMPARE(r.dialoge.unbeantwortet(), 0);
        QStringList klassen;
        for (const TStarter& s : r.liste())
            klassen << fromAnsi(s.Wettkampfklasse.view());
        // Same by-year result as `importKlassenNachJahrgang`.
        QCOMPARE(klassen, (QStringList{u"U14 w"_s, u"U12 m"_s, u"U12 m"_s}));
        QCOMPARE(r.wettkampf().KlassenListe, mitKlassen().KlassenListe);
    }

    // Each code sorts as it says, the classes follow the chosen order, and the
    // list ends like after every change: backup, nobody current, refreshed.
    void nummernJeCode_data() {
        // The expected list holds number and name in list order after renumbering, with first
        // number 9 and five free numbers.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("erwartet");
        // Oldest first: anton 2007, then Max and Änne, both 2008; in U12, Carl 2009 before Bea and
        // Zora, both 2010. Starters of one year come in name order in these rows.
        QTest::newRow("12345 Aeltester zuerst")
            << u"12345"_s
            << QStringList{u"9 anton"_s, u"10 Max"_s, u"11 Änne"_s, u"17 Carl"_s, u"18 Bea"_s, u"19 Zora"_s};
        // Youngest first reverses the years: in U12 Bea and Zora (2010) come before Carl (2009).
        QTest::newRow("67890 Juengster zuerst")
            << u"67890"_s
            << QStringList{u"9 Max"_s, u"10 Änne"_s, u"11 anton"_s, u"17 Bea"_s, u"18 Zora"_s, u"19 Carl"_s};
        // Alphabetical ignores case, so "anton" comes first, and puts Änne after Max.
        QTest::newRow("09876 alphabetisch")
            << u"09876"_s
            << QStringList{u"9 anton"_s, u"10 Max"_s, u"11 Änne"_s, u"17 Bea"_s, u"18 Carl"_s, u"19 Zora"_s};
        // Entry order within each class: Max, Änne, anton, then Zora, Bea, Carl.
        QTest::newRow("54321 Eingabefolge")
            << u"54321"_s
            << QStringList{u"9 Max"_s, u"10 Änne"_s, u"11 anton"_s, u"17 Zora"_s, u"18 Bea"_s, u"19 Carl"_s};
    }
    void nummernJeCode() {
        QFETCH(QString, code);
        QFETCH(QStringList, erwartet);
        Rennumgebung r(ungeordnet());
        // Makes Bea current, so the clearing of the current starter can be checked.
        r.nummerEintippen(u"3"_s);
        QVERIFY(r.form().aktuellerStarter());
        nummernAntworten(r.dialoge, code, u"9"_s);
        QStringList angeboten;
        {
            ModalAufpasser aufpasser(klassenOrdnen({u"U14"_s, u"U12"_s}, "OKButton", &angeboten));
            QVERIFY(r.menu(NummernMenu));
            QCOMPARE(aufpasser.geoeffnet, 1);
        }
        QStringList ergebnis;
        for (const TStarter& s : r.liste())
            ergebnis << QString::number(s.StartNummer) + u' ' + fromAnsi(s.Name.view());
        QCOMPARE(ergebnis, erwartet);
        // Two classes offered, U12 and U14, neither left out nor doubled.
        QCOMPARE(angeboten.size(), 2);
        QVERIFY(r.dialoge.nachrichten().isEmpty());
        QCOMPARE(r.sicherungskopie(), std::optional(r.liste()));
        QVERIFY(!r.form().aktuellerStarter());
        QCOMPARE(r.text("StartNummerEdit"), QString());
        QCOMPARE(r.anzeige.listeGeaendert, 1);

        const auto& eingaben = r.dialoge.protokoll();
        // Three inputs and no message: code, first number, free numbers.
        QCOMPARE(eingaben.size(), 3);
        QCOMPARE(eingaben[0].caption, u"Sicherheitsabfrage"_s);
        // The prompt uses carriage returns as line breaks.
        QCOMPARE(eingaben[0].text,
                 u"ACHTUNG!\rStartliste darf noch keine Zeiten enthalten!\rStartnummern dürfen noch nicht "
                 u"ausgegeben sein!\r\rNummerierung in der Wertungsklasse:\rbeginnt mit Ältestem -> 12345 "
                 u"eingeben\rbeginnt mit Jüngstem -> 67890 eingeben\rerfolgt alphabetisch -> 09876 "
                 u"eingeben\rnach Eingabefolge -> 54321 eingeben\r"_s);
        QCOMPARE(eingaben[1].caption, u"Startnummernvergabe"_s);
        QCOMPARE(eingaben[1].text, u"Beginnend mit Startnummer:"_s);
        QCOMPARE(eingaben[2].text, u"Anzahl freier Startnummern zwischen den Klassen:"_s);
    }

    // Anything but one of the four codes ends the command without a word.
    void nummernFalscherCode_data() {
        QTest::addColumn<std::optional<QString>>("antwort");
        // One digit off from a valid code.
        QTest::newRow("12346") << std::optional(u"12346"_s);
        // A leading space makes the code invalid; the input is not trimmed.
        QTest::newRow("mit Leerzeichen") << std::optional(u" 12345"_s);
        QTest::newRow("leer") << std::optional(QString());
        // An empty optional is a cancelled input.
        QTest::newRow("abgebrochen") << std::optional<QString>();
    }
    void nummernFalscherCode() {
        QFETCH(std::optional<QString>, antwort);
        Rennumgebung r(ungeordnet());
        r.nummerEintippen(u"3"_s);
        r.dialoge.antworteEingabe(antwort);
        ModalAufpasser aufpasser;
        QVERIFY(r.menu(NummernMenu));
        // Compared with a fresh `ungeordnet()`, which builds the same numbers and names again.
        QCOMPARE(r.liste(), ungeordnet());
        // Only the code is asked; the command ends before the number questions.
        QCOMPARE(r.dialoge.protokoll().size(), 1);
        QCOMPARE(aufpasser.geoeffnet, 0);
        QCOMPARE(r.anzeige.listeGeaendert, 0);
        QVERIFY(!r.sicherungskopie());
        // Bea, made current by number 3, is still shown.
        QCOMPARE(r.text("StarterNameEdit"), u"Bea"_s);
    }

    // First number and free numbers as typed; what is no number, or cancelled,
    // takes the offered value.
    void nummernErsteUndFreie_data() {
        QTest::addColumn<std::optional<QString>>("erste");
        QTest::addColumn<std::optional<QString>>("frei");
        QTest::addColumn<QList<int>>("erwartet");
        QTest::newRow("erste 0 wird 1")
            << std::optional(u"0"_s) << std::optional(u"5"_s) << QList<int>{1, 2, 3, 9, 10, 11};
        QTest::newRow("erste keine Zahl")
            << std::optional(u"x"_s) << std::optional(u"2"_s) << QList<int>{1, 2, 3, 6, 7, 8};
        QTest::newRow("frei -1") << std::optional(u"20"_s) << std::optional(u"-1"_s)
                                 << QList<int>{20, 21, 22, 23, 24, 25};
        QTest::newRow("frei 0") << std::optional(u"20"_s) << std::optional(u"0"_s)
                                << QList<int>{20, 21, 22, 23, 24, 25};
        // Both inputs cancelled: the offered 1 and 5 are taken.
        QTest::newRow("abgebrochen") << std::optional<QString>() << std::optional<QString>()
                                     << QList<int>{1, 2, 3, 9, 10, 11};
    }
    void nummernErsteUndFreie() {
        QFETCH(std::optional<QString>, erste);
        QFETCH(std::optional<QString>, frei);
        QFETCH(QList<int>, erwartet);
        Rennumgebung r(ungeordnet());
        nummernAntworten(r.dialoge, u"54321"_s, erste, frei);
        ModalAufpasser aufpasser(klassenOrdnen({u"U12"_s, u"U14"_s}));
        QVERIFY(r.menu(NummernMenu));
        QCOMPARE(nummern(r.liste()), erwartet);
    }

    // "Abbrechen" numbers the list as it stands, with a gap wherever the class
    // changes; two of three classes is refused after the sort, which stays.
    void nummernKlassenfolge() {
        {
            Rennumgebung r(ungeordnet());
            nummernAntworten(r.dialoge, u"54321"_s);
            ModalAufpasser aufpasser(klassenOrdnen({u"U14"_s}, "AbbrechenButton"));
            QVERIFY(r.menu(NummernMenu));
            // List order as entered: Zora 1, then each class change skips five numbers. Max gets
            // 7, Bea 13, Carl 14 in the same class, Änne 20, anton 21.
            QCOMPARE(nummern(r.liste()), (QList<int>{1, 7, 13, 14, 20, 21}));
            QVERIFY(r.dialoge.nachrichten().isEmpty());
        }
        {
            // A third class, U10, of which only U14 and U10 are moved, so the dialog ends with U12
            // unplaced.
            TStartListe drei = ungeordnet();
            drei.push_back(mit("Udo", 2012, "U10"));
            Rennumgebung r(drei);
            nummernAntworten(r.dialoge, u"09876"_s);
            ModalAufpasser aufpasser(klassenOrdnen({u"U14"_s, u"U10"_s}));
            QVERIFY(r.menu(NummernMenu));
            QCOMPARE(r.dialoge.nachrichten(),
                     QStringList{u"Aktion abgebrochen, bitte ALLE vorhandenen Wertungsklassen in gewünschte "
                                 u"Reihenfolge setzen!"_s});
            QStringList namenFolge = namen(r.liste());
            // The alphabetical sort was applied before the refusal and stays: case is ignored, and
            // Änne is last.
            QCOMPARE(namenFolge, (QStringList{u"anton"_s, u"Bea"_s, u"Carl"_s, u"Max"_s, u"Udo"_s, u"Zora"_s,
                                              u"Änne"_s}));
            // Numbers unchanged from before; Udo keeps the 0 given by `mit`.
            QCOMPARE(nummern(r.liste()), (QList<int>{6, 3, 4, 2, 0, 1, 5}));
            // No number changed: the backup copy stays as it was.
            QVERIFY(!r.sicherungskopie());
        }
    }

    // Classes that differ only in case are offered and kept apart.
    void nummernKlassenNurGrossKlein() {
        TStartListe l;
        // Four spellings in two cases and one trailing space: "u12", "U12" and "U12 " are three
        // distinct classes.
        l.push_back(mit("A", 2010, "u12"));
        l.push_back(mit("B", 2010, "U12"));
        l.push_back(mit("C", 2010, "u12"));
        l.push_back(mit("D", 2010, "U12 "));
        Rennumgebung r(l);
        // First number 1 and no free numbers, though only the order is checked.
        nummernAntworten(r.dialoge, u"54321"_s, u"1"_s, u"0"_s);
        QStringList angeboten;
        ModalAufpasser aufpasser(klassenOrdnen({u"U12"_s, u"U12 "_s, u"u12"_s}, "OKButton", &angeboten));
        QVERIFY(r.menu(NummernMenu));
        // Offered in order of first appearance in the list.
        QCOMPARE(angeboten, (QStringList{u"u12"_s, u"U12"_s, u"U12 "_s}));
        // In chosen order: U12 (B), "U12 " (D), then u12 (A, C in entry order).
        QCOMPARE(namen(r.liste()), (QStringList{u"B"_s, u"D"_s, u"A"_s, u"C"_s}));
        QVERIFY(r.dialoge.nachrichten().isEmpty());
    }

    // Refusals of the sorts, reported; the list stays as it was.
    void nummernVerweigert_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<QString>("meldung");
        // Refusal when any starter already has a start index or times.
        const QString index =
            u"Aktion abgebrochen, Startliste enthält bereits Zeiteinträge oder Startindizes!"_s;
        // Refusal when a starter does not fit the sort, such as a name beginning with a digit or
        // an empty name.
        const QString kriterium =
            u"Aktion abgebrochen, nicht alle Starter entsprechen den notwendigen Sortierkriterien!"_s;
        QTest::newRow("Startindex, alphabetisch") << u"09876"_s << QByteArray("Ida") << 1 << index;
        QTest::newRow("Startindex, Eingabefolge") << u"54321"_s << QByteArray("Ida") << 1 << index;
        QTest::newRow("Ziffer") << u"09876"_s << QByteArray("3D") << 0 << kriterium;
        QTest::newRow("leerer Name") << u"12345"_s << QByteArray() << 0 << kriterium;
    }
    void nummernVerweigert() {
        QFETCH(QString, code);
        QFETCH(QByteArray, name);
        QFETCH(int, startIndex);
        QFETCH(QString, meldung);
        TStartListe l = ungeordnet();
        // One extra U12 starter holding the condition each row tests; a null `QByteArray` gives an
        // empty name.
        TStarter besonders = mit(name.constData(), 2010, "U12");
        besonders.StartIndexZweiterLauf = startIndex;
        l.push_back(besonders);
        Rennumgebung r(l);
        nummernAntworten(r.dialoge, code);
        ModalAufpasser aufpasser(klassenOrdnen({u"U12"_s, u"U14"_s}));
        QVERIFY(r.menu(NummernMenu));
        // The whole list, order and numbers included, is left exactly as given.
        QCOMPARE(r.liste(), l);
        QCOMPARE(r.dialoge.nachrichten(), QStringList{meldung});
    }
};

// Expands to the test executable's entry point, running this class's slots.
PISTORA_TEST_MAIN(TestVorbereitungsBefehle)
#include "tst_vorbereitungsbefehle.moc"
