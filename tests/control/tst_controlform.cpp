// Program start and the control window: lookup, run selection, the update
// button with its four views, the backup copy and the display calls.

#include "rennumgebung.h"
#include "support/testmain.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {
// Times are stored as milliseconds, so 1:03,5 is Minute + 3500 = 63500.
constexpr std::int32_t Minute = 60000;

// A list with number 7 at 1:02,345 in run 1 (start index 2) and two others.
TStartListe dreiStarter() {
    TStartListe liste{starter(3, "Anna Berger", 59000, 1), starter(7, "Max Huber", 62345, 2),
                      starter(9, "Eva Moser")};
    // Only number 9 is in another club, so VereinEdit changes when 9 is looked up after 7.
    liste.back().Verein = KurzText<>("WSV Reit");
    return liste;
}

// Whether a cell of the start list grid shows this text.
bool gitterZeigt(TStartListenForm& gitter, const QString& text) {
    // Compares the display text of every cell exactly, so "0:45,67" does not match inside a longer
    // cell text.
    const QAbstractItemModel* modell = kind<QTableView>(&gitter, "StarterStringGrid")->model();
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile)
        for (int spalte = 0; spalte < modell->columnCount(); ++spalte)
            if (modell->index(zeile, spalte).data().toString() == text)
                return true;
    return false;
}

// Flattens a menu recursively: a separator becomes "-" and a submenu "title > entry | entry".
QStringList menuInhalt(QMenu* menu) {
    QStringList texte;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            texte << u"-"_s;
        else if (a->menu())
            texte << a->text() + u" > "_s + menuInhalt(a->menu()).join(u" | "_s);
        else
            texte << a->text();
    }
    return texte;
}
} // namespace

class TestControlForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function; the precision mode is global, so a test that changes it
    // cannot affect the next one.
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    void programmStartZeigtNurDasSteuerfenster() {
        Rennumgebung r;
        QVERIFY(r.startFragen.isEmpty()); // no backup copy, nothing to ask

        // The window order is compared exactly, and only the control window is visible after
        // start.
        const QList<QWidget*> fenster = r.programm->fenster();
        QStringList klassen;
        for (QWidget* f : fenster)
            klassen << QString::fromLatin1(f->metaObject()->className());
        QCOMPARE(klassen,
                 (QStringList{u"TControlForm"_s, u"TStarterForm"_s, u"TListenAnzeige"_s, u"TRaceTimeForm"_s,
                              u"TStartListenForm"_s, u"TUrkundenDruckForm"_s, u"TImportStartFolgeDialog"_s,
                              u"TAlgeS4OnlineForm"_s, u"TImportFilterDialog"_s, u"TSonderwertungsForm"_s,
                              u"TWettkampfdatenForm"_s, u"TRacetime2DownloadForm"_s, u"TStartfolgeForm"_s,
                              u"TStammdatenForm"_s, u"TLaufschriftForm"_s, u"TRangListenModusForm"_s}));
        for (QWidget* f : fenster) {
            QVERIFY(f->isWindow());
            QCOMPARE(f->isVisible(), f == &r.form());
        }

        TControlForm& form = r.form();
        QCOMPARE(form.windowTitle(), u"Anzeigesteuerung V2.5.2"_s);
        // Equal minimum and maximum size: the control window cannot be resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.aktuelleLaufNummer(), 1);
        QVERIFY(!form.aktuellerStarter());
        QVERIFY(r.liste().empty());
        // A fresh Wettkampf already carries the name of the first special ranking.
        QCOMPARE(r.wettkampf().Sonderwertungen.SW1Name, "Vereinswertung");
        for (const char* name :
             {"StartNummerEdit", "StarterNameEdit", "WettkampfKlasseEdit", "VereinEdit", "Lauf1MinutenEdit",
              "Lauf1SekundenEdit", "Lauf2MinutenEdit", "Lauf2SekundenEdit", "Info1Edit", "Info2Edit",
              "Info3Edit", "Info4Edit", "Info5Edit"}) {
            QVERIFY2(r.feld<QLineEdit>(name), name);
            QVERIFY2(r.text(name).isEmpty(), name);
        }
        for (const char* name : {"StarterNameEdit", "WettkampfKlasseEdit", "VereinEdit"})
            QVERIFY(r.feld<QLineEdit>(name)->isReadOnly());
        QVERIFY(r.feld<QGroupBox>("DurchgangRadioGroup"));
        // Run 1 is selected at start, so only the run-1 fields are enabled.
        QVERIFY(r.feld<QAbstractButton>("DurchgangRadioGroup1")->isChecked());
        QVERIFY(r.feld<QWidget>("Lauf1MinutenEdit")->isEnabled());
        for (const char* name : {"Lauf2MinutenEdit", "Lauf2SekundenEdit", "DisqualifikationLauf2CheckBox"})
            QVERIFY2(!r.feld<QWidget>(name)->isEnabled(), name);
        QCOMPARE(r.feld<QPushButton>("Button3")->text(), u"Anzeigetafel Aktualisieren"_s);
        QCOMPARE(r.feld<QLabel>("AnsichtLabel")->text(), u"Ansicht"_s);
        QVERIFY(r.feld<QMenuBar>("CarvoraMainMenu"));
        auto* ansicht = r.feld<QComboBox>("AnsichtComboBox");
        QCOMPARE(ansicht->currentText(), u"Willkommen"_s);
        QCOMPARE(ansicht->count(), 4);
        QCOMPARE(ansicht->itemText(3), u"Aktuelle Informationen"_s);

        // The display board first, then the LED board.
        QCOMPARE(form.anzeigen().size(), 3u);
        // Rennumgebung registers its AnzeigeProtokoll with anzeigeHinzufuegen, so the count covers
        // more than the two boards checked here.
        QCOMPARE(form.anzeigen()[0], static_cast<Anzeige*>(&r.programm->listenAnzeige()));
        QCOMPARE(form.anzeigen()[1], static_cast<Anzeige*>(&r.programm->laufschriftForm()));
    }

    void menuWieFestgelegt() {
        Rennumgebung r;
        const auto* leiste = r.feld<QMenuBar>("CarvoraMainMenu");
        QStringList oben;
        QList<QStringList> inhalte;
        // Reads each top-level action's menu; the comparisons below assume every top entry has
        // one.
        for (QAction* a : leiste->actions()) {
            oben << a->text();
            inhalte << menuInhalt(a->menu());
        }
        QCOMPARE(oben, (QStringList{u"Starter"_s, u"Wettkampf"_s, u"Startliste"_s, u"Online"_s,
                                    u"Ranglisten"_s, u"Hilfe"_s}));
        QCOMPARE(inhalte[0], (QStringList{u"zur Startliste hinzufügen"_s, u"Daten ändern"_s,
                                          u"aus Startliste entfernen"_s, u"-"_s, u"1. Lauf annullieren"_s,
                                          u"2. Lauf annullieren"_s, u"-"_s,
                                          u"Teilnehmerliste drucken > alphabetisch | nach Jahrgang sort. | "
                                          u"nach Vereinen"_s}));
        QCOMPARE(inhalte[1],
                 (QStringList{u"Protokoll-Daten"_s, u"Verbandsdaten"_s, u"Punkteliste einlesen …"_s,
                              u"Wertungsklassen"_s, u"Sonderwertungen"_s, u"-"_s,
                              u"Anzeigegenauigkeit ändern"_s, u"-"_s, u"Ranglisten-Modus ändern"_s}));
        QCOMPARE(inhalte[2],
                 (QStringList{u"Startliste öffnen"_s, u"aus DSV Textdatei importieren"_s,
                              u"Startliste speichern"_s, u"Startliste anzeigen"_s, u"Startliste rücksetzen"_s,
                              u"Neue Startliste"_s, u"-"_s, u"Startliste 1. Durchgang drucken"_s,
                              u"Startliste 2. Durchgang drucken"_s, u"-"_s, u"Startnummern neu vergeben"_s,
                              u"-"_s, u"zu Stammdaten hinzufügen"_s, u"Stammdaten aus Punkteliste …"_s}));
        QCOMPARE(inhalte[3],
                 (QStringList{u"Microgate RACETIME 2 > Zeitnahme | Download"_s, u"Microgate REI 2"_s, u"-"_s,
                              u"ALGE Timer S4"_s,
                              u"ALGE Timy/TDC > an Display Board (Laufzeit, laufende Zeit) | an RS232 "
                              u"(nur Laufzeit)"_s,
                              u"-"_s, u"LED Großanzeige"_s, u"-"_s, u"Live-Ergebnisse im Netzwerk"_s}));
        QCOMPARE(inhalte[4],
                 (QStringList{u"exportieren"_s, u"drucken"_s, u"Protokoll"_s, u"Urkunden"_s, u"-"_s,
                              u"Verbandsdatei schreiben …"_s, u"-"_s, u"Punkte-Spalte"_s}));
        QCOMPARE(inhalte[5],
                 (QStringList{u"Handbuch\tF1"_s, u"Beispieldateien"_s, u"-"_s, u"Über Pistora"_s}));

        // Every entry is named after its handler.
        QCOMPARE(menuAktion(&r.form(), u"Starter/Teilnehmerliste drucken/nach Vereinen"_s)->objectName(),
                 u"nachVereinen1Click"_s);
        QCOMPARE(menuAktion(&r.form(), u"Wettkampf/Wertungsklassen"_s)->objectName(), u"WettkapfLaden"_s);
        QCOMPARE(menuAktion(&r.form(), u"Online/LED Großanzeige"_s)->objectName(), u"LEDGroanzeigeClick"_s);
    }

    void sicherungskopieBeimStart_data() {
        QTest::addColumn<QByteArray>("datei"); // empty: there is no backup copy
        QTest::addColumn<bool>("antwortJa");
        QTest::addColumn<QList<int>>("geladen");
        QTest::addColumn<int>("aktuell");
        // The bytes StartListeSchreiben would write, so rows can use them as they are, cut them or
        // replace them.
        const QByteArray kopie = StartListeAbbild({}, dreiStarter());
        QTest::newRow("Nein") << kopie << false << QList<int>{} << 0;
        // After loading, the current starter is 7: the highest run-1 start index (2) marks the
        // last finisher.
        QTest::newRow("Ja") << kopie << true << QList<int>{3, 7, 9} << 7;
        QTest::newRow("Ja ohne Datei") << QByteArray() << true << QList<int>{} << 0;
        // An unreadable copy is passed over in silence; the program starts empty.
        QTest::newRow("Ja, Datei unlesbar")
            << QByteArray("kein Abbild einer Startliste") << true << QList<int>{} << 0;
        // Keeping only the first 100 bytes cuts the header; the file is treated as unreadable and
        // nothing is loaded.
        QTest::newRow("Ja, Kopf abgeschnitten") << kopie.left(100) << true << QList<int>{} << 0;
    }
    void sicherungskopieBeimStart() {
        QFETCH(QByteArray, datei);
        QFETCH(bool, antwortJa);
        QFETCH(QList<int>, geladen);
        QFETCH(int, aktuell);

        TemporaeresArbeitsverzeichnis verzeichnis;
        ScriptedInteraction dialoge;
        if (!datei.isEmpty()) {
            // Waits for any pending backup write so the prepared file is the one the program
            // finds.
            sicherungAbwarten();
            QFile kopie(SicherungskopieDateiName);
            QVERIFY(kopie.open(QIODevice::WriteOnly));
            QCOMPARE(kopie.write(datei), datei.size());
        }
        // Queued in every row; without a file the answer stays unused and the log stays empty.
        dialoge.antworteFrage(antwortJa);
        // No starten: the backup question is already asked while Programm is constructed.
        Programm programm;
        TControlForm& form = programm.controlForm();
        // Asked only when there is a copy to load.
        if (datei.isEmpty()) {
            QVERIFY(dialoge.protokoll().isEmpty());
        } else {
            QCOMPARE(dialoge.protokoll().size(), 1);
            QCOMPARE(dialoge.protokoll()[0].text,
                     u"Soll die Sicherheiskopie der Sartliste geladen werden?"_s);
            QCOMPARE(dialoge.protokoll()[0].caption, u"Es existiert wine Sicherheitskopie der Startliste"_s);
        }
        QCOMPARE(nummern(form.dokument().startListe), geladen);
        // 0 stands for no current starter.
        QCOMPARE(form.aktuellerStarter() ? form.aktuellerStarter()->StartNummer : 0, aktuell);
        // The fields stay empty.
        QVERIFY(kind<QLineEdit>(&form, "StarterNameEdit")->text().isEmpty());
    }

    // Answering "No" (the preselected answer) and storing a time overwrites the
    // backup copy; the one that was not loaded stays beside it.
    void nichtGeladeneSicherungskopieBleibtErhalten() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        ScriptedInteraction dialoge;
        QCOMPARE(StartListeSchreiben(SicherungskopieDateiName, {}, dreiStarter()), 0);
        dialoge.antworteFrage(false);
        Programm programm;
        TControlForm& form = programm.controlForm();
        // An update in view 1 with nothing loaded writes the backup copy of the empty list over
        // the unloaded file.
        kind<QComboBox>(&form, "AnsichtComboBox")->setCurrentIndex(1);
        QTest::mouseClick(kind<QPushButton>(&form, "Button3"), Qt::LeftButton);

        TWettkampf w;
        TStartListe ueberschrieben;
        sicherungAbwarten();
        QCOMPARE(StartListeLesen(SicherungskopieDateiName, w, ueberschrieben), 0);
        QVERIFY(ueberschrieben.empty());
        // The unloaded copy is kept under a name matching this pattern, and there is exactly one
        // such file.
        const QStringList behalten = QDir().entryList({u"Sicherungskopie vom *.stlst"_s}, QDir::Files);
        QCOMPARE(behalten.size(), 1);
        TStartListe alt;
        QCOMPARE(StartListeLesen(behalten.front(), w, alt), 0);
        QCOMPARE(nummern(alt), (QList<int>{3, 7, 9}));
    }

    // After the backup copy was loaded the last finisher is current, but the
    // window shows nobody: an update stores nothing into that record.
    void nachDemLadenWirdNichtsInDenUngezeigtenStarterGespeichert() {
        TStartListe kopie = dreiStarter();
        kopie.front().StartIndexErsterLauf = 5;         // Anna Berger finished last...
        kopie.front().DisqalifikationErsterLauf = true; // ...and was disqualified
        kopie.front().GrundDerDisqualifikation = KurzText<>("Tor 12");
        Rennumgebung r(kopie);
        // Index 5 is now the highest run-1 start index, so 3 is current although the number field
        // is empty.
        QCOMPARE(r.form().aktuellerStarter()->StartNummer, 3);
        QVERIFY(r.text("StartNummerEdit").isEmpty());

        r.ansichtWaehlen(1);
        r.aktualisieren();
        // No message box comes up.
        QVERIFY(r.dialoge.nachrichten().isEmpty());
        // The run-1 disqualification and its reason survive the update: nothing was written into
        // the record.
        QVERIFY(r.liste().front().DisqalifikationErsterLauf);
        QCOMPARE(r.liste().front().GrundDerDisqualifikation, "Tor 12");
        // The backup copy is still written and keeps the flag.
        QVERIFY(r.sicherungskopie()->front().DisqalifikationErsterLauf);
        QCOMPARE(r.anzeige.aufrufe.back().startNummer, 3); // the board still shows the last finisher
        // Said in the window, not in a box, and gone with the next competitor looked up.
        QCOMPARE(r.feld<QLabel>("HinweisLabel")->text(),
                 u"Keine Zeit gespeichert: kein Starter ausgewählt"_s);
        // Looking up a number clears the hint.
        r.nummerEintippen(u"9"_s);
        QVERIFY(r.feld<QLabel>("HinweisLabel")->text().isEmpty());
    }

    // The time goes into the competitor whose fields are on screen, whatever the
    // number field holds by now; with no competitor on screen nothing is stored.
    void zeitGehtAnDenGezeigtenStarter_data() {
        QTest::addColumn<QString>("nummer");    // typed first
        QTest::addColumn<QString>("danach");    // typed behind it
        QTest::addColumn<int>("gespeichertIn"); // 0: nowhere
        // "7x" is no valid number, so the fields still show 7 and 7 gets the time.
        QTest::newRow("Tippfehler hinter der Nummer") << u"7"_s << u"x"_s << 7;
        // An empty field changes nothing on screen, so 7 still gets the time.
        QTest::newRow("Nummer gelöscht") << u"7"_s << u"\b"_s << 7;
        // "75" is an unknown number and clears the shown competitor, so nothing is stored.
        QTest::newRow("unbekannte Nummer") << u"7"_s << u"5"_s << 0;
    }
    void zeitGehtAnDenGezeigtenStarter() {
        QFETCH(QString, nummer);
        QFETCH(QString, danach);
        QFETCH(int, gespeichertIn);
        Rennumgebung r(dreiStarter());
        std::next(r.liste().begin())->ZeitErsterLauf = 0; // no replace question for 7
        r.nummerEintippen(nummer);
        auto* edit = r.feld<QLineEdit>("StartNummerEdit");
        // Moves the cursor to the end without selecting, so the following keystroke appends.
        edit->end(false);
        if (danach == u"\b"_s)
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, danach);
        // Drops anything the extra keystroke brought up, so only dialogs of the update are
        // checked.
        r.dialoge.zuruecksetzen();
        r.zeitEintippen(1, u"0"_s, u"45,67"_s);
        r.ansichtWaehlen(1);
        r.aktualisieren();

        QVERIFY(r.dialoge.protokoll().isEmpty());
        for (const TStarter& s : r.liste())
            QCOMPARE(s.ZeitErsterLauf == 45670, s.StartNummer == gespeichertIn);
        QCOMPARE(r.feld<QLabel>("HinweisLabel")->text(),
                 gespeichertIn ? QString() : u"Keine Zeit gespeichert: kein Starter ausgewählt"_s);
    }

    void nummerEintippenZeigtDenStarter() {
        Rennumgebung r(dreiStarter());
        // The last record is number 9: 61000 ms and disqualified in run 2.
        r.liste().back().ZeitZweiterLauf = 61000;
        r.liste().back().DisqalifikationZweiterLauf = true;
        r.nummerEintippen(u"7"_s);
        QCOMPARE(r.form().aktuellerStarter()->StartNummer, 7);
        QCOMPARE(r.text("StarterNameEdit"), u"Max Huber"_s);
        QCOMPARE(r.text("VereinEdit"), u"SC Oberau"_s);
        QCOMPARE(r.text("WettkampfKlasseEdit"), u"U12"_s);
        // 62345 ms is shown as minutes "1" and seconds "2,345", with three decimals.
        QCOMPARE(r.text("Lauf1MinutenEdit"), u"1"_s);
        QCOMPARE(r.text("Lauf1SekundenEdit"), u"2,345"_s);
        // 7 has no run-2 time, shown as "0" and "0,000".
        QCOMPARE(r.text("Lauf2MinutenEdit"), u"0"_s);
        QCOMPARE(r.text("Lauf2SekundenEdit"), u"0,000"_s);

        // Typing 9 after it: both rows and both boxes follow the record.
        r.nummerEintippen(u"9"_s);
        QCOMPARE(r.text("StarterNameEdit"), u"Eva Moser"_s);
        QCOMPARE(r.text("VereinEdit"), u"WSV Reit"_s);
        // 61000 ms shows as "1" and "1,000".
        QCOMPARE(r.text("Lauf2MinutenEdit"), u"1"_s);
        QCOMPARE(r.text("Lauf2SekundenEdit"), u"1,000"_s);
        QVERIFY(r.feld<QCheckBox>("DisqualifikationLauf2CheckBox")->isChecked());
        QVERIFY(!r.feld<QCheckBox>("DisqualifikationLauf1CheckBox")->isChecked());
        QVERIFY(r.dialoge.protokoll().isEmpty());
    }

    void unbekannteNummer() {
        Rennumgebung r(dreiStarter());
        r.nummerEintippen(u"7"_s);
        // Ticked by hand while 7 is shown.
        r.feld<QCheckBox>("DisqualifikationLauf1CheckBox")->setChecked(true);
        r.nummerEintippen(u"42"_s);
        QVERIFY(!r.form().aktuellerStarter());
        QCOMPARE(r.text("StarterNameEdit"), u"Unbekannte Startnummer"_s);
        QVERIFY(r.text("VereinEdit").isEmpty());
        QVERIFY(r.text("WettkampfKlasseEdit").isEmpty());
        QVERIFY(r.text("Lauf1MinutenEdit").isEmpty());
        QVERIFY(r.text("Lauf1SekundenEdit").isEmpty());
        // For an unknown number run 2 shows "0" without decimals, unlike the "0,000" of a known
        // starter.
        QCOMPARE(r.text("Lauf2MinutenEdit"), u"0"_s);
        QCOMPARE(r.text("Lauf2SekundenEdit"), u"0"_s);
        // The unknown number leaves the run-1 box as it was.
        QVERIFY(r.feld<QCheckBox>("DisqualifikationLauf1CheckBox")->isChecked());
        QVERIFY(r.dialoge.protokoll().isEmpty());
    }

    void ungueltigeNummer_data() {
        QTest::addColumn<QString>("vorher"); // set by the program, so not looked up
        QTest::addColumn<char>("taste");     // the operator's keystroke behind it
        // "5" plus backspace leaves an empty field.
        QTest::newRow("leer") << u"5"_s << '\b';
        QTest::newRow("Buchstabe") << QString() << 'x';
        QTest::newRow("null") << QString() << '0';
        // "-" plus "3" is the negative number -3.
        QTest::newRow("negativ") << u"-"_s << '3';
        // 99999999999 lies beyond the 32-bit maximum of 2147483647.
        QTest::newRow("zu groß für 32 Bit") << u"9999999999"_s << '9';
    }
    void ungueltigeNummer() {
        QFETCH(QString, vorher);
        QFETCH(char, taste);
        Rennumgebung r(dreiStarter());
        r.nummerEintippen(u"7"_s);
        auto* edit = r.feld<QLineEdit>("StartNummerEdit");
        edit->setText(vorher);
        edit->end(false);
        if (taste == '\b')
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClick(edit, taste);
        QCOMPARE(r.dialoge.nachrichten(), QStringList{u"Ungültige Eingabe der Startnummer"_s});
        // The message carries the program title as caption.
        QCOMPARE(r.dialoge.protokoll().constLast().caption, Interaction::programTitle());
        // Nothing else changes.
        QCOMPARE(r.form().aktuellerStarter()->StartNummer, 7);
        QCOMPARE(r.text("StarterNameEdit"), u"Max Huber"_s);
        QCOMPARE(r.text("Lauf1SekundenEdit"), u"2,345"_s);
    }

    void laufWechselBehaeltDenStarter() {
        Rennumgebung r(dreiStarter());
        r.nummerEintippen(u"7"_s);
        // Changing the run keeps 7 current and the run-1 time on screen.
        r.laufWaehlen(2);
        QCOMPARE(r.form().aktuelleLaufNummer(), 2);
        QCOMPARE(r.form().aktuellerStarter()->StartNummer, 7);
        QCOMPARE(r.text("Lauf1SekundenEdit"), u"2,345"_s);
        for (const char* name : {"Lauf2MinutenEdit", "Lauf2SekundenEdit", "DisqualifikationLauf2CheckBox"})
            QVERIFY2(r.feld<QWidget>(name)->isEnabled(), name);
        for (const char* name : {"Lauf1MinutenEdit", "Lauf1SekundenEdit", "DisqualifikationLauf1CheckBox"})
            QVERIFY2(!r.feld<QWidget>(name)->isEnabled(), name);

        // A following update stores into run 2.
        r.zeitEintippen(2, u"1"_s, u"3,5"_s);
        r.ansichtWaehlen(1);
        r.aktualisieren();
        const TStarter& s = *r.form().aktuellerStarter();
        // 1 min + 3,5 s = 60000 + 3500 = 63500 ms.
        QCOMPARE(s.ZeitZweiterLauf, Minute + 3500);
        // Nobody has a run-2 index yet, so 7 becomes the first finisher of run 2.
        QCOMPARE(s.StartIndexZweiterLauf, 1);
        // The run-1 time is left untouched.
        QCOMPARE(s.ZeitErsterLauf, 62345);
        // The refresh is sent for run 2.
        QCOMPARE(r.anzeige.aufrufe.back().lauf, 2);

        r.laufWaehlen(1);
        QCOMPARE(r.form().aktuelleLaufNummer(), 1);
        QVERIFY(r.feld<QWidget>("Lauf1MinutenEdit")->isEnabled());
        QVERIFY(!r.feld<QWidget>("Lauf2MinutenEdit")->isEnabled());
    }

    // A typed time is stored whatever the view (a first-time operator lost
    // one with the view "Willkommen"); the boards show what the view asks for.
    void getippteZeitInJederAnsichtGespeichert_data() {
        QTest::addColumn<int>("ansicht");
        QTest::newRow("Willkommen") << 0;
        QTest::newRow("Aktuelle Informationen") << 3;
    }
    void getippteZeitInJederAnsichtGespeichert() {
        QFETCH(int, ansicht);
        Rennumgebung r(dreiStarter());
        r.nummerEintippen(u"9"_s);
        r.zeitEintippen(1, u"0"_s, u"45,67"_s);
        // Fills Info1Edit to Info5Edit with "Zeile 1" to "Zeile 5".
        for (int i = 1; i <= 5; ++i)
            eintippen(kind<QLineEdit>(&r.form(), QStringLiteral("Info%1Edit").arg(i).toLatin1().constData()),
                      u"Zeile %1"_s.arg(i));
        // The boards get the lines as they are typed, before they show them.
        QCOMPARE(r.anzeige.vorbereiteteZeilen,
                 (InfoZeilen{u"Zeile 1"_s, u"Zeile 2"_s, u"Zeile 3"_s, u"Zeile 4"_s, u"Zeile 5"_s}));
        // Preparing the lines is no refresh.
        QVERIFY(r.anzeige.aufrufe.empty());
        r.ansichtWaehlen(ansicht); // the view box starts on "Willkommen"
        r.aktualisieren();
        QCOMPARE(r.form().aktuellerStarter()->ZeitErsterLauf, 45670);
        // 3 is one above the highest run-1 index, 2 for number 7.
        QCOMPARE(r.form().aktuellerStarter()->StartIndexErsterLauf, 3);
        // The backup copy on disk equals the list in memory.
        QCOMPARE(r.sicherungskopie().value(), r.liste());
        QVERIFY(r.dialoge.protokoll().isEmpty());
        QCOMPARE(r.anzeige.aufrufe.size(), 1u);
        if (ansicht == 0) {
            // The welcome view still carries number 9 in its call.
            QCOMPARE(r.anzeige.aufrufe[0].art, AnzeigeArt::Willkommen);
            QCOMPARE(r.anzeige.aufrufe[0].startNummer, 9);
        } else {
            QVERIFY(r.anzeige.aufrufe[0].info);
            QCOMPARE(r.anzeige.aufrufe[0].zeilen,
                     (InfoZeilen{u"Zeile 1"_s, u"Zeile 2"_s, u"Zeile 3"_s, u"Zeile 4"_s, u"Zeile 5"_s}));
        }
    }

    // Switching the boards to the welcome page or the information lines with
    // nothing typed stores nothing and asks nothing.
    void ansichtOhneEingabeSpeichertNichts_data() {
        QTest::addColumn<int>("ansicht");
        QTest::newRow("Willkommen") << 0;
        QTest::newRow("Aktuelle Informationen") << 3;
    }
    void ansichtOhneEingabeSpeichertNichts() {
        QFETCH(int, ansicht);
        Rennumgebung r(dreiStarter());
        r.nummerEintippen(u"7"_s); // shows his stored time
        r.ansichtWaehlen(ansicht);
        r.aktualisieren();
        // No backup file at all: Rennumgebung removed the loaded one and nothing wrote a new one.
        QVERIFY(!r.sicherungskopie());
        QVERIFY(r.dialoge.protokoll().isEmpty());
        QCOMPARE(r.anzeige.aufrufe.size(), 1u);
        // View 3 refreshes the information lines; view 0 goes through anzeigen.
        QCOMPARE(r.anzeige.aufrufe[0].info, ansicht == 3);
    }

    void zeitSpeichern_data() {
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<int>("art");
        // View index 1 maps to LaufenderWettkampf and 2 to Ranglisten.
        QTest::newRow("laufender Wettkampf") << 1 << AnzeigeArt::LaufenderWettkampf;
        QTest::newRow("Ranglisten") << 2 << AnzeigeArt::Ranglisten;
    }
    void zeitSpeichern() {
        QFETCH(int, ansicht);
        QFETCH(int, art);
        Rennumgebung r(dreiStarter());
        r.nummerEintippen(u"9"_s);
        r.zeitEintippen(1, u"0"_s, u"45,67"_s);
        r.ansichtWaehlen(ansicht);
        r.aktualisieren();

        const TStarter& s = *r.form().aktuellerStarter();
        QCOMPARE(s.ZeitErsterLauf, 45670);
        QCOMPARE(s.StartIndexErsterLauf, 3);
        // 45670 ms is written as 0:45,67.
        QCOMPARE(LaufzeitText(s.ZeitErsterLauf), u"0:45,67"_s);
        QVERIFY(r.dialoge.protokoll().isEmpty());

        const std::optional<TStartListe> kopie = r.sicherungskopie();
        QVERIFY(kopie);
        QCOMPARE(*kopie, r.liste());
        QCOMPARE(kopie->back().ZeitErsterLauf, 45670);

        QCOMPARE(r.anzeige.aufrufe.size(), 1u);
        QCOMPARE(r.anzeige.aufrufe[0].art, art);
        QCOMPARE(r.anzeige.aufrufe[0].lauf, 1);
        QCOMPARE(r.anzeige.aufrufe[0].startNummer, 9);
    }

    void bestehendeZeitErsetzen_data() {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<int>("zeit");
        QTest::addColumn<QString>("sekundenFeld"); // what the field shows afterwards
        // No keeps 45670, and the field shows it with three decimals; Yes stores 46000 and the
        // field keeps the typed "46,00".
        QTest::newRow("Nein") << false << 45670 << u"45,670"_s;
        QTest::newRow("Ja") << true << 46000 << u"46,00"_s;
    }
    void bestehendeZeitErsetzen() {
        QFETCH(bool, ja);
        QFETCH(int, zeit);
        QFETCH(QString, sekundenFeld);
        Rennumgebung r(dreiStarter());
        r.nummerEintippen(u"9"_s);
        r.ansichtWaehlen(1);
        r.zeitEintippen(1, u"0"_s, u"45,67"_s);
        r.aktualisieren();
        r.zeitEintippen(1, u"0"_s, u"46,00"_s);
        // Queued before the second update; the first asked nothing because 9 had no time yet.
        r.dialoge.antworteFrage(ja);
        r.aktualisieren();

        QCOMPARE(r.dialoge.fragen(), QStringList{u"Soll die bereits bestehende Zeit ersetzt werden?"_s});
        QCOMPARE(r.dialoge.protokoll()[0].caption, u"Gültiger Zeiteintrag bereits vorhanden"_s);
        const TStarter& s = *r.form().aktuellerStarter();
        QCOMPARE(s.ZeitErsterLauf, zeit);
        QCOMPARE(s.StartIndexErsterLauf, 3);
        // Backup and display follow either way.
        QCOMPARE(r.sicherungskopie()->back().ZeitErsterLauf, zeit);
        // One refresh per update, even after No.
        QCOMPARE(r.anzeige.aufrufe.size(), 2u);
        // After "Nein" the fields show the stored time, not the refused one.
        QCOMPARE(r.text("Lauf1MinutenEdit"), u"0"_s);
        QCOMPARE(r.text("Lauf1SekundenEdit"), sekundenFeld);
    }

    void disqualifikation_data() {
        QTest::addColumn<std::optional<QString>>("antwort");
        QTest::addColumn<QByteArray>("grund");
        QTest::newRow("mit Grund") << std::optional<QString>(u"Tor 12 ausgelassen"_s)
                                   << QByteArray("Tor 12 ausgelassen");
        QTest::newRow("Umlaute") << std::optional<QString>(u"Torfehler Übergang"_s)
                                 << QByteArray("Torfehler \xDC"
                                               "bergang");
        // A cancelled input gives an empty reason, and the starter is still disqualified.
        QTest::newRow("abgebrochen") << std::optional<QString>() << QByteArray();
        // 10000 characters of ä are stored as 255 bytes of 0xE4.
        QTest::newRow("10000 Zeichen")
            << std::optional<QString>(QString(10000, u'ä')) << QByteArray(255, '\xE4');
    }
    void disqualifikation() {
        QFETCH(std::optional<QString>, antwort);
        QFETCH(QByteArray, grund);
        Rennumgebung r(dreiStarter());
        r.nummerEintippen(u"7"_s);
        r.laufWaehlen(2);
        r.liste().front().ZeitZweiterLauf = 0;
        TStarter& s = *StarterMitNummer(7, r.liste());
        // 7 gets a run-2 time of 70000 before the update.
        s.ZeitZweiterLauf = 70000;
        r.feld<QCheckBox>("DisqualifikationLauf2CheckBox")->setChecked(true);
        // 1:05 is typed as well, while the disqualification box is ticked.
        r.zeitEintippen(2, u"1"_s, u"5"_s);
        r.ansichtWaehlen(1);
        r.dialoge.antworteEingabe(antwort);
        r.aktualisieren();

        // The reason, then the gate (left unanswered here).
        QCOMPARE(r.dialoge.protokoll().size(), 2);
        QCOMPARE(r.dialoge.protokoll()[0].art, ScriptedInteraction::Art::Eingabe);
        QCOMPARE(r.dialoge.protokoll()[0].caption, u"Disqualifikation"_s);
        QCOMPARE(r.dialoge.protokoll()[0].text, u"Grund"_s);
        QVERIFY(r.dialoge.protokoll()[0].extra.isEmpty());
        QCOMPARE(r.dialoge.protokoll()[1].text, u"Tor"_s);
        QVERIFY(s.DisqalifikationZweiterLauf);
        QCOMPARE(QByteArray::fromStdString(s.GrundDerDisqualifikation.bytes()), grund);
        // With the disqualification ticked the typed 1:05 (65000) is not stored; 70000 stays and
        // no run-2 start index is given.
        QCOMPARE(s.ZeitZweiterLauf, 70000);
        QCOMPARE(s.StartIndexZweiterLauf, 0);
        // The backup copy keeps the list order, with 3 first.
        QVERIFY(r.sicherungskopie()->front().StartNummer == 3);
        QVERIFY(StarterMitNummer(7, *r.sicherungskopie())->DisqalifikationZweiterLauf);
    }

    void ohneStarterWirdMinusEinsGesendet() {
        Rennumgebung r(dreiStarter());
        // 42 is unknown, so no starter is current.
        r.nummerEintippen(u"42"_s);
        r.zeitEintippen(1, u"1"_s, u"2"_s);
        r.ansichtWaehlen(1);
        const TStartListe vorher = r.liste();
        r.aktualisieren();
        QCOMPARE(r.liste(), vorher);
        QVERIFY(r.dialoge.protokoll().isEmpty());
        QCOMPARE(*r.sicherungskopie(), vorher);
        QCOMPARE(r.anzeige.aufrufe.size(), 1u);
        QCOMPARE(r.anzeige.aufrufe[0].art, AnzeigeArt::LaufenderWettkampf);
        // Without a current starter the board gets -1 as number.
        QCOMPARE(r.anzeige.aufrufe[0].startNummer, -1);
    }

    void getippteAnsichtOhneEintragTutNichts() {
        Rennumgebung r(dreiStarter());
        r.nummerEintippen(u"9"_s);
        r.zeitEintippen(1, u"0"_s, u"45,67"_s);
        auto* box = r.feld<QComboBox>("AnsichtComboBox");
        box->setCurrentIndex(1);
        // Typed text in the editable view box that is no entry of it: the update then stores
        // nothing, writes no backup copy and refreshes nothing.
        eintippen(box->lineEdit(), u"laufender"_s);
        r.aktualisieren();
        QCOMPARE(r.liste().back().ZeitErsterLauf, 0);
        QVERIFY(!r.sicherungskopie());
        QVERIFY(r.anzeige.aufrufe.empty());
    }

    void zeitEingaben_data() {
        QTest::addColumn<QString>("minuten");
        QTest::addColumn<QString>("sekunden");
        QTest::addColumn<int>("zeit"); // 0: refused
        QTest::newRow("leer") << QString() << QString() << 0;
        // A zero time is refused like an empty one.
        QTest::newRow("null") << u"0"_s << u"0,000"_s << 0;
        // Minutes alone give 2 × 60000 = 120000.
        QTest::newRow("nur Minuten") << u"2"_s << QString() << 2 * Minute;
        // 999 × 60000 + 59999 = 59999999 ms.
        QTest::newRow("999 Minuten") << u"999"_s << u"59,999"_s << 999 * Minute + 59999;
        // 35792 × 60000 = 2147520000, above the 32-bit maximum of 2147483647, so it is refused.
        QTest::newRow("über 32 Bit") << u"35792"_s << u"0"_s << 0;
        QTest::newRow("negative Minuten") << u"-1"_s << u"30"_s << 0;
        QTest::newRow("Tippfehler Sekunden") << u"1"_s << u"4x,5"_s << 0;
        // Only a comma separates the decimals.
        QTest::newRow("Punkt statt Komma") << u"0"_s << u"45.67"_s << 0;
        // A lower-case l instead of the digit 1.
        QTest::newRow("Tippfehler Minuten") << u"l"_s << u"45,67"_s << 0;
    }
    void zeitEingaben() {
        QFETCH(QString, minuten);
        QFETCH(QString, sekunden);
        QFETCH(int, zeit);
        Rennumgebung r(dreiStarter());
        r.nummerEintippen(u"9"_s);
        // Disqualified beforehand; every row expects the flag cleared, refused times included.
        r.liste().back().DisqalifikationErsterLauf = true;
        r.zeitEintippen(1, minuten, sekunden);
        r.ansichtWaehlen(1);
        r.aktualisieren();
        const TStarter& s = r.liste().back();
        QCOMPARE(s.ZeitErsterLauf, zeit);
        QVERIFY(!s.DisqalifikationErsterLauf);
        // Only an accepted time gets the start index 3.
        QCOMPARE(s.StartIndexErsterLauf, zeit ? 3 : 0);
        QCOMPARE(r.dialoge.nachrichten(),
                 zeit ? QStringList() : QStringList{u"Keine oder ungültige Zeiteingabe"_s});
        // The backup copy and the display follow in every case.
        QVERIFY(r.sicherungskopie());
        QCOMPARE(r.anzeige.aufrufe.size(), 1u);
    }

    // The operator tabs from the seconds to the button and presses it with
    // the keyboard: Enter or the keypad's Enter as well as the space bar.
    void knopfPerTastatur_data() {
        QTest::addColumn<int>("taste");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Enter im Ziffernblock") << int(Qt::Key_Enter);
        QTest::newRow("Leertaste") << int(Qt::Key_Space);
    }
    void knopfPerTastatur() {
        QFETCH(int, taste);
        Rennumgebung r(dreiStarter());
        r.nummerEintippen(u"9"_s);
        r.zeitEintippen(1, u"0"_s, u"45,67"_s);
        r.ansichtWaehlen(1);
        auto* knopf = r.feld<QPushButton>("Button3");
        // The key goes straight to the button with the time already typed.
        QTest::keyClick(knopf, Qt::Key(taste));
        QCOMPARE(r.liste().back().ZeitErsterLauf, 45670);
        QCOMPARE(r.anzeige.aufrufe.size(), 1u);
    }

    void sicherungSchlaegtFehl() {
        Rennumgebung r(dreiStarter());
        QVERIFY(QDir().mkdir(SicherungskopieDateiName)); // a folder in the way of the file
        r.nummerEintippen(u"9"_s);
        r.zeitEintippen(1, u"1"_s, u"0"_s);
        r.ansichtWaehlen(1);
        r.aktualisieren();
        sicherungAbwarten();
        // One message, after waiting for the failed write.
        QCOMPARE(r.dialoge.nachrichten().size(), 1);
        QVERIFY(r.dialoge.nachrichten()[0].startsWith(u"Startliste konnte nicht gespeichert werden!\n"_s));
        QVERIFY(r.dialoge.nachrichten()[0].contains(u"Unter diesem Namen gibt es bereits einen Ordner."_s));
        // The time stays stored in memory: 1:00 is one Minute.
        QCOMPARE(r.liste().back().ZeitErsterLauf, Minute);
        QCOMPARE(r.anzeige.aufrufe.size(), 1u);
        // The board is refreshed all the same.
        QCOMPARE(r.anzeige.aufrufe[0].startNummer, 9);
    }

    void gitterFolgtWennSichtbar() {
        Rennumgebung r(dreiStarter());
        TStartListenForm& gitter = r.programm->startListenForm();
        r.nummerEintippen(u"9"_s);
        r.ansichtWaehlen(1);
        r.zeitEintippen(1, u"0"_s, u"45,67"_s);
        r.aktualisieren();
        QVERIFY(!gitter.isVisible()); // a hidden grid is left alone

        QVERIFY(r.menu(u"Startliste/Startliste anzeigen"_s));
        QVERIFY(gitter.isVisible());
        QVERIFY(gitterZeigt(gitter, u"0:45,67"_s));
        r.zeitEintippen(1, u"0"_s, u"44,50"_s);
        // Number 9 has a time by now, so the replace question is answered Yes.
        r.dialoge.antworteFrage(true);
        r.aktualisieren();
        // The visible grid follows the new time, and the old text is gone.
        QVERIFY(gitterZeigt(gitter, u"0:44,50"_s));
        QVERIFY(!gitterZeigt(gitter, u"0:45,67"_s));
    }

    void ansichtLabelMaximiertDieAnzeigetafel() {
        Rennumgebung r;
        QVERIFY(!r.programm->listenAnzeige().isVisible());
        // A click on the label shows the display board.
        QTest::mouseClick(r.feld<QLabel>("AnsichtLabel"), Qt::LeftButton);
        QVERIFY(r.programm->listenAnzeige().isVisible());
        QVERIFY(r.dialoge.protokoll().isEmpty());
    }

    void schliessenGibtAllesFreiUndSpeichertNichts() {
        TWettkampf wettkampf;
        // One class entry, so its removal on close can be seen.
        wettkampf.KlassenListe.push_back({KurzText<>("U12"), u'm', 2013, 2014});
        Rennumgebung r(dreiStarter(), wettkampf);
        QCOMPARE(r.wettkampf().KlassenListe.size(), 1u);
        QSignalSpy geschlossen(&r.form(), &TControlForm::geschlossen);
        // Nothing was changed since loading the backup copy, so the close asks nothing.
        r.form().close();
        QCOMPARE(geschlossen.size(), 1);
        QVERIFY(r.liste().empty());
        // The competition data is cleared along with the list.
        QVERIFY(r.wettkampf().KlassenListe.empty());
        QVERIFY(!r.form().aktuellerStarter());
        sicherungAbwarten();
        // Rennumgebung removed the loaded copy, so any file here would have been written by the
        // close.
        QVERIFY(!QFile::exists(SicherungskopieDateiName));
    }
};

PISTORA_TEST_MAIN(TestControlForm)
#include "tst_controlform.moc"
