// The starter entry dialog through its real widgets: new mode, edit mode,
// class by year, suggestions from the master data and the keyboard flow.

#include "model/stammdatendatei.h"
#include "platform/codepage.h"
#include "preparation/stammdaten.h"
#include "preparation/starterform.h"
#include "support/guitest.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds a class from its display name, converted with toAnsi, the category letter it serves and
// the year range from von to bis; the edit tests pass 0 for letter and years because there only
// the names matter.
TWettkampfklasse klasse(const QString& name, char16_t kategorie, int von, int bis) {
    return TWettkampfklasse{KurzText<>(toAnsi(name)), kategorie, von, bis};
}

// Two classes take 2010 for "m": the first one in list order wins.
const TKlassenListe klassen = {
    klasse(u"Kinder w"_s, u'w', 2012, 2016), klasse(u"Kinder m"_s, u'm', 2012, 2016),
    klasse(u"Schüler w"_s, u'w', 2008, 2011), klasse(u"Schüler m"_s, u'm', 2008, 2011),
    klasse(u"Jugend m"_s, u'm', 2005, 2011)};

// Only SW1 and SW3 are switched on for display; SW2 and SW4 carry names but the tests expect their
// check boxes to stay disabled. The check boxes map to bits of TStarter::Sonderwertung, SW1 = 1,
// SW2 = 2, SW3 = 4, SW4 = 8, as the expected values 1 | 4 and 1 | 2 | 8 below show.
TSonderwertung sonderwertungen() {
    TSonderwertung sw;
    sw.SW1Anzeigen = true;
    sw.SW1Name = KurzText<>("Vereinswertung");
    sw.SW2Name = KurzText<>("Ortswertung");
    sw.SW3Anzeigen = true;
    sw.SW3Name = KurzText<>("Kreiswertung");
    sw.SW4Name = KurzText<>("Regionalwertung");
    return sw;
}

// Fills only number, name, year, club, category and class; every other field keeps its default
// value, which the whole-record comparisons below rely on.
TStarter starter(int nummer, const QString& name, int jahr, const QString& verein, const char* kategorie,
                 const QString& klasse) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>(toAnsi(name));
    s.Jahrgang = jahr;
    s.Verein = KurzText<>(toAnsi(verein));
    s.Kategorie = KurzText<1>(kategorie);
    s.Wettkampfklasse = KurzText<>(toAnsi(klasse));
    return s;
}

// Serialises one person through StammdatenAbbild; init writes several of these one after another
// into the master data file that the suggestions are drawn from.
QByteArray personSatz(const QString& name, int jahr, const QString& verein, const char* kategorie) {
    TPerson p;
    p.Name = KurzText<>(toAnsi(name));
    p.Jahrgang = jahr;
    p.Verein = KurzText<>(toAnsi(verein));
    p.Kategorie = KurzText<3>(kategorie);
    return StammdatenAbbild({p});
}

// Look-ups of the dialog's child widgets by object name, so the tests work the same widgets an
// operator would.
QLineEdit* edit(QWidget* d, const char* name) {
    return kind<QLineEdit>(d, name);
}
QPushButton* knopf(QWidget* d, const char* name) {
    return kind<QPushButton>(d, name);
}
QComboBox* klassenBox(QWidget* d) {
    return kind<QComboBox>(d, "WertungsKlassenComboBox");
}
QListWidget* vorschlaege(QWidget* d) {
    return kind<QListWidget>(d, "StarterwahlListBox");
}

// "w", "m" or "" for the checked category.
QString kategorie(QWidget* d) {
    if (kind<QRadioButton>(d, "Kategorie_w")->isChecked())
        return u"w"_s;
    if (kind<QRadioButton>(d, "Kategorie_m")->isChecked())
        return u"m"_s;
    return {};
}

// One "number name" text per starter in list order, so a single comparison checks numbering, order
// and names together.
QStringList nummernUndNamen(const TStartListe& liste) {
    QStringList texte;
    for (const TStarter& s : liste)
        texte << QString::number(s.StartNummer) + u' ' + fromAnsi(s.Name.view());
    return texte;
}

} // namespace

// Each slot gets a fresh working directory, master data file and forms from init, and cleanup
// tears them down again. Slots that call NeuerStarter or StarterDatenEditieren do their widget
// work in the setBeimOeffnen callback, which the first test checks runs while the dialog is the
// active modal widget; slots that call NeuerStarterVorbereiten work the widgets directly after
// that call returns.
class TestStarterForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void neuerStarterInLeereListeAuchUeberZurueck();
    void dreiStarterInFolge();
    void ungueltigeStartnummer_data();
    void ungueltigeStartnummer();
    void klasseNachJahrgang_data();
    void klasseNachJahrgang();
    void ohnePassendeKlasseKeine();
    void bearbeitenMitKategorieGrossW();
    void bearbeitenAbbruchAendertNichts();
    void bearbeitenMitEnterBestaetigt();
    void vorschlaegeBeimTippen_data();
    void vorschlaegeBeimTippen();
    void vorschlagWaehlen_data();
    void vorschlagWaehlen();
    void ganzerVereinNurMitTastatur();

private:
    // Owned by the fixture so that the file written in init and everything built on it are dropped
    // together in cleanup.
    std::unique_ptr<TemporaeresArbeitsverzeichnis> m_verzeichnis;
    // Collects the messages the dialog reports; tests compare its nachrichten() list with the
    // messages they expect.
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<TStammdatenForm> m_stammdaten;
    std::unique_ptr<TStarterForm> m_form;
};

// The file is written before the forms are created. Its five records cover the cases the
// suggestion tests check: mixed and upper-case spellings of the same prefix, and the categories
// "M" and "x" that are neither "w" nor "m".
void TestStarterForm::init() {
    m_verzeichnis = std::make_unique<TemporaeresArbeitsverzeichnis>();
    // A relative path, so the file lands in the current working directory.
    QFile datei(u"Stammdaten"_s);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(personSatz(u"Müller Anna"_s, 2010, u"SC Oberau"_s, "w") +
                personSatz(u"Meier Max"_s, 2009, u"SV"_s, "m") +
                personSatz(u"MÜLLER DORA"_s, 2011, u"SC Oberau"_s, "w") +
                personSatz(u"müller bert"_s, 2010, u"SV Unterau"_s, "M") +
                personSatz(u"Mühr Xaver"_s, 2014, u"TSV"_s, "x"));
    datei.close();
    m_ui = std::make_unique<ScriptedInteraction>();
    m_stammdaten = std::make_unique<TStammdatenForm>();
    // The starter form is built from the master data form, and cleanup resets it first so it never
    // outlives that object.
    m_form = std::make_unique<TStarterForm>(*m_stammdaten);
}

// Reverse order of init: the forms go before the object they were built from, and the working
// directory goes last.
void TestStarterForm::cleanup() {
    m_form.reset();
    m_stammdaten.reset();
    m_ui.reset();
    m_verzeichnis.reset();
}

// New mode with an empty list: the dialog must open modally with the new-mode buttons, the first
// class, category w and the scoring names, then take one starter through Add and close through
// Exit.
void TestStarterForm::neuerStarterInLeereListeAuchUeberZurueck() {
    TStartListe liste;
    bool geoeffnet = false;
    m_form->setBeimOeffnen([&](TStarterForm& d) {
        // Set inside the callback and checked at the end, which also shows that the callback ran
        // at all.
        geoeffnet = d.isVisible() && QApplication::activeModalWidget() == &d;
        QCOMPARE(d.windowTitle(), u"Neue Starter hinzufügen"_s);
        QVERIFY(knopf(&d, "AddButton")->isVisible() && knopf(&d, "ExitButton")->isVisible());
        QVERIFY(!knopf(&d, "AendernButton")->isVisible() && !knopf(&d, "AbbruchButton")->isVisible());
        // Before any year is typed the box shows the first class of the list and the w button is
        // checked.
        QCOMPARE(klassenBox(&d)->currentText(), u"Kinder w"_s);
        QCOMPARE(kategorie(&d), u"w"_s);
        // The special scorings: the competition's names, usable only when in use.
        auto* sw1 = kind<QCheckBox>(&d, "SW1CheckBox");
        auto* sw2 = kind<QCheckBox>(&d, "SW2CheckBox");
        auto* sw3 = kind<QCheckBox>(&d, "SW3CheckBox");
        QCOMPARE(sw1->text(), u"Vereinswertung"_s);
        QCOMPARE(sw3->text(), u"Kreiswertung"_s);
        // Enabled follows the Anzeigen flags set in sonderwertungen(): only SW1 and SW3.
        QVERIFY(sw1->isEnabled() && !sw2->isEnabled() && sw3->isEnabled());

        eintippen(edit(&d, "StartNummerEdit"), u"12"_s);
        eintippen(edit(&d, "StarterNameEdit"), u"Huber Lea"_s);
        eintippen(edit(&d, "VereinEdit"), u"SC Oberau"_s);
        // The category is set before the year, so the class chosen when 2010 is typed is for "m":
        // Schüler m, which precedes Jugend m in the list though both cover 2010.
        kind<QRadioButton>(&d, "Kategorie_m")->click();
        eintippen(edit(&d, "JahrgangEdit"), u"2010"_s);
        sw1->click();
        sw3->click();
        knopf(&d, "AddButton")->click();
        QVERIFY(d.isVisible()); // "ÜBERNEHMEN" keeps the dialog open
        knopf(&d, "ExitButton")->click();
    });
    m_form->NeuerStarter(klassen, sonderwertungen(), liste);

    QVERIFY(geoeffnet);
    // Exit leaves with Rejected; the starter was stored by Add, not by accepting the dialog.
    QCOMPARE(m_form->result(), int(QDialog::Rejected));
    QCOMPARE(liste.size(), std::size_t(1));
    TStarter erwartet = starter(12, u"Huber Lea"_s, 2010, u"SC Oberau"_s, "m", u"Schüler m"_s);
    // SW1 and SW3 were clicked, giving bits 1 and 4.
    erwartet.Sonderwertung = 1 | 4;
    QCOMPARE(liste.front(), erwartet);
    // A valid starter produces no message.
    QVERIFY(m_ui->nachrichten().isEmpty());
}

// Three starters in a row into a list that already holds number 5: after each Add the number goes
// up by one, new starters are appended behind the existing one, and club, category, class and
// special scoring stay for the next entry.
void TestStarterForm::dreiStarterInFolge() {
    TStartListe liste = {starter(5, u"Vorhanden"_s, 2009, u"SV"_s, "w", u"Schüler w"_s)};
    m_form->NeuerStarterVorbereiten(klassen, sonderwertungen(), liste);
    TStarterForm* d = m_form.get();
    // Number and club are typed once; only name and year change per starter.
    eintippen(edit(d, "StartNummerEdit"), u"12"_s);
    eintippen(edit(d, "VereinEdit"), u"SC Oberau"_s);
    kind<QCheckBox>(d, "SW1CheckBox")->click();
    for (const QString& name : {u"Anna"_s, u"Berta"_s, u"Clara"_s}) {
        eintippen(edit(d, "StarterNameEdit"), name);
        eintippen(edit(d, "JahrgangEdit"), u"2009"_s);
        knopf(d, "AddButton")->click();
    }
    QCOMPARE(nummernUndNamen(liste),
             (QStringList{u"5 Vorhanden"_s, u"12 Anna"_s, u"13 Berta"_s, u"14 Clara"_s}));
    // 12, 13 and 14 were used, so the field offers 15.
    QCOMPARE(edit(d, "StartNummerEdit")->text(), u"15"_s);
    // Name and year are emptied, everything else stays for the next club member.
    QVERIFY(edit(d, "StarterNameEdit")->text().isEmpty() && edit(d, "JahrgangEdit")->text().isEmpty());
    QCOMPARE(edit(d, "VereinEdit")->text(), u"SC Oberau"_s);
    // The category stayed at its default w, so year 2009 picks Schüler w (2008 to 2011).
    QCOMPARE(klassenBox(d)->currentText(), u"Schüler w"_s);
    QVERIFY(kind<QCheckBox>(d, "SW1CheckBox")->isChecked());
    // Only SW1 was clicked, so the last starter carries bit 1 alone.
    QCOMPARE(liste.back().Sonderwertung, std::uint8_t(1));
    QCOMPARE(liste.back().Verein, "SC Oberau");
}

// Row "12" collides with the starter already in the list; the others are zero, negative, not a
// number, empty and an eleven-digit value larger than a 32-bit int can hold, all reported as
// invalid.
void TestStarterForm::ungueltigeStartnummer_data() {
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("meldung");
    const QString vergeben = u"Startnummer bereits vergeben!"_s, ungueltig = u"Ungültige Startnummer!"_s;
    QTest::newRow("12 vergeben") << u"12"_s << vergeben;
    QTest::newRow("0") << u"0"_s << ungueltig;
    QTest::newRow("-3") << u"-3"_s << ungueltig;
    QTest::newRow("abc") << u"abc"_s << ungueltig;
    QTest::newRow("leer") << QString() << ungueltig;
    QTest::newRow("zu gross") << u"99999999999"_s << ungueltig;
}

// Each rejected number must produce exactly one message, leave the list as it was and keep every
// typed field, so the operator can correct just the number.
void TestStarterForm::ungueltigeStartnummer() {
    QFETCH(QString, nummer);
    QFETCH(QString, meldung);
    TStartListe liste = {starter(12, u"Erster"_s, 2010, u"SV"_s, "m", u"Schüler m"_s)};
    const TStartListe vorher = liste;
    m_form->NeuerStarterVorbereiten(klassen, sonderwertungen(), liste);
    TStarterForm* d = m_form.get();
    eintippen(edit(d, "StartNummerEdit"), nummer);
    eintippen(edit(d, "StarterNameEdit"), u"Zweiter"_s);
    eintippen(edit(d, "JahrgangEdit"), u"2011"_s);
    knopf(d, "AddButton")->click();

    // Comparing with a one-element list also checks that no second message follows.
    QCOMPARE(m_ui->nachrichten(), QStringList{meldung});
    QCOMPARE(liste, vorher);
    // Everything the operator typed is still there.
    QCOMPARE(edit(d, "StartNummerEdit")->text(), nummer);
    QCOMPARE(edit(d, "StarterNameEdit")->text(), u"Zweiter"_s);
    QCOMPARE(edit(d, "JahrgangEdit")->text(), u"2011"_s);
}

// Only a whole four-digit year inside the accepted range changes the class; shorter, longer,
// non-numeric and out-of-range texts leave the initial "Kinder w". 1950 is accepted as a year but
// no class covers it, so the box is left with no current entry.
void TestStarterForm::klasseNachJahrgang_data() {
    QTest::addColumn<QString>("jahr");
    QTest::addColumn<QString>("kategorieName");
    QTest::addColumn<QString>("klasse");
    // Schüler m (2008 to 2011) and Jugend m (2005 to 2011) both cover 2010; the one earlier in the
    // list is expected.
    QTest::newRow("2010 m: die erste passende") << u"2010"_s << u"Kategorie_m"_s << u"Schüler m"_s;
    QTest::newRow("2010 w") << u"2010"_s << u"Kategorie_w"_s << u"Schüler w"_s;
    // 2006 lies only in Jugend m's range 2005 to 2011.
    QTest::newRow("2006 m") << u"2006"_s << u"Kategorie_m"_s << u"Jugend m"_s;
    QTest::newRow("201 aendert nichts") << u"201"_s << u"Kategorie_m"_s << u"Kinder w"_s;
    QTest::newRow("20100 aendert nichts") << u"20100"_s << u"Kategorie_m"_s << u"Kinder w"_s;
    QTest::newRow("1900 aendert nichts") << u"1900"_s << u"Kategorie_m"_s << u"Kinder w"_s;
    QTest::newRow("2100 aendert nichts") << u"2100"_s << u"Kategorie_m"_s << u"Kinder w"_s;
    QTest::newRow("keine Zahl") << u"20a0"_s << u"Kategorie_m"_s << u"Kinder w"_s;
    QTest::newRow("1950: keine passt") << u"1950"_s << u"Kategorie_m"_s << QString();
}

void TestStarterForm::klasseNachJahrgang() {
    QFETCH(QString, jahr);
    QFETCH(QString, kategorieName);
    QFETCH(QString, klasse);
    TStartListe liste;
    m_form->NeuerStarterVorbereiten(klassen, sonderwertungen(), liste);
    TStarterForm* d = m_form.get();
    // kind takes a const char*; the object names are plain ASCII, so toLatin1 keeps them intact.
    kind<QRadioButton>(d, kategorieName.toLatin1().constData())->click();
    // The whole text at once, as pasted: typed digit by digit, "20100" would pass "2010".
    edit(d, "JahrgangEdit")->setText(jahr);
    QCOMPARE(klassenBox(d)->currentText(), klasse);
    // An empty expected class means index -1, and a named class means a real selection.
    QCOMPARE(klassenBox(d)->currentIndex() == -1, klasse.isEmpty());
}

// With no matching class the starter is still added and stored with the class "keine"; the year is
// kept as typed.
void TestStarterForm::ohnePassendeKlasseKeine() {
    TStartListe liste;
    m_form->NeuerStarterVorbereiten(klassen, sonderwertungen(), liste);
    TStarterForm* d = m_form.get();
    eintippen(edit(d, "StartNummerEdit"), u"1"_s);
    eintippen(edit(d, "JahrgangEdit"), u"2010"_s);
    QCOMPARE(klassenBox(d)->currentText(), u"Schüler w"_s);
    // Clicking the category chooses again, with the new letter.
    kind<QRadioButton>(d, "Kategorie_m")->click();
    QCOMPARE(klassenBox(d)->currentText(), u"Schüler m"_s);
    // 1950 is a valid year that no class covers, so the selection is cleared.
    eintippen(edit(d, "JahrgangEdit"), u"1950"_s);
    QCOMPARE(klassenBox(d)->currentIndex(), -1);
    knopf(d, "AddButton")->click();
    QCOMPARE(liste.size(), std::size_t(1));
    QCOMPARE(liste.front().Wettkampfklasse, "keine");
    QCOMPARE(liste.front().Jahrgang, 1950);
}

// Edit mode with a starter whose category is the capital "W": neither radio button gets checked,
// and the saved record must keep "W", the times, start index and disqualification while name, year
// and special scorings change.
void TestStarterForm::bearbeitenMitKategorieGrossW() {
    TStarter s = starter(7, u"Gross Wanda"_s, 2001, u"SC"_s, "W", u"B"_s);
    s.ZeitErsterLauf = 61234;
    s.StartIndexErsterLauf = 3;
    s.DisqalifikationZweiterLauf = true;
    s.GrundDerDisqualifikation = KurzText<>("Tor 7");
    s.Sonderwertung = 2 | 8; // both scorings not in use
    const TStartListe liste = {s};
    // Both "B" and "b" are offered; the box must show "B", the class stored with the starter.
    const TKlassenListe ausListe = {klasse(u"A"_s, 0, 0, 0), klasse(u"B"_s, 0, 0, 0),
                                    klasse(u"b"_s, 0, 0, 0)};

    m_form->setBeimOeffnen([&](TStarterForm& d) {
        QCOMPARE(d.windowTitle(), u"Starterdaten ändern"_s);
        QVERIFY(!knopf(&d, "AddButton")->isVisible() && !knopf(&d, "ExitButton")->isVisible());
        QVERIFY(knopf(&d, "AendernButton")->isVisible() && knopf(&d, "AbbruchButton")->isVisible());
        QVERIFY(edit(&d, "StartNummerEdit")->isReadOnly());
        QCOMPARE(edit(&d, "StartNummerEdit")->text(), u"7"_s);
        QCOMPARE(edit(&d, "StarterNameEdit")->text(), u"Gross Wanda"_s);
        QCOMPARE(edit(&d, "JahrgangEdit")->text(), u"2001"_s);
        QCOMPARE(klassenBox(&d)->currentText(), u"B"_s);
        QCOMPARE(kategorie(&d), QString()); // "W" is neither "w" nor "m"
        // The suggestion list stays hidden when the dialog opens for editing.
        QVERIFY(!vorschlaege(&d)->isVisible());
        auto* sw2 = kind<QCheckBox>(&d, "SW2CheckBox");
        // A scoring that is not in use still shows its stored bit but cannot be changed.
        QVERIFY(sw2->isChecked() && !sw2->isEnabled());
        QVERIFY(kind<QCheckBox>(&d, "SW4CheckBox")->isChecked());

        // Typing a year never chooses a class here.
        eintippen(edit(&d, "JahrgangEdit"), u"2010"_s);
        QCOMPARE(klassenBox(&d)->currentText(), u"B"_s);
        eintippen(edit(&d, "StarterNameEdit"), u"Groß Wanda"_s);
        kind<QCheckBox>(&d, "SW1CheckBox")->click();
        knopf(&d, "AendernButton")->click();
    });
    // The starter handed over is the list's own element, so the saved changes can be read back
    // from liste.front().
    TStarter& bearbeitet = const_cast<TStarter&>(liste.front());
    m_form->StarterDatenEditieren(ausListe, sonderwertungen(), bearbeitet, liste);

    TStarter erwartet = s;
    erwartet.Name = KurzText<>(toAnsi(u"Groß Wanda"_s));
    erwartet.Jahrgang = 2010;
    // The stored 2 | 8 plus SW1, which was clicked.
    erwartet.Sonderwertung = 1 | 2 | 8;
    QCOMPARE(liste.front(), erwartet); // category "W", times, index, disqualification kept
    QCOMPARE(m_form->DialogModus(), 1);
}

// Two ways of cancelling an edit, each after changing name, club, category and class: the Abbruch
// button, and no button at all. Both must return Rejected and leave the list exactly as before.
void TestStarterForm::bearbeitenAbbruchAendertNichts() {
    TStartListe liste = {starter(3, u"Alt"_s, 2005, u"SC"_s, "m", u"Jugend m"_s)};
    const TStartListe vorher = liste;
    const TKlassenListe ausListe = {klasse(u"Jugend m"_s, 0, 0, 0), klasse(u"Kinder w"_s, 0, 0, 0)};
    // The empty string stands for clicking nothing; the loop reuses one form for both passes.
    for (const char* schliessen : {"AbbruchButton", ""}) {
        m_form->setBeimOeffnen([&](TStarterForm& d) {
            eintippen(edit(&d, "StarterNameEdit"), u"Neu"_s);
            eintippen(edit(&d, "VereinEdit"), u"TSV"_s);
            kind<QRadioButton>(&d, "Kategorie_w")->click();
            // Row 1 is Kinder w, a different class from the stored Jugend m.
            klassenBox(&d)->setCurrentIndex(1);
            // Without a click the dialog is closed with Cancel once the action returns.
            if (*schliessen)
                knopf(&d, schliessen)->click();
        });
        m_form->StarterDatenEditieren(ausListe, sonderwertungen(), liste.front(), liste);
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
        QCOMPARE(liste, vorher);
    }
}

// Return in the name field confirms an edit: the dialog is accepted and the new name saved.
void TestStarterForm::bearbeitenMitEnterBestaetigt() {
    TStartListe liste = {starter(3, u"Alt"_s, 2005, u"SC"_s, "m", u"Jugend m"_s)};
    const TKlassenListe ausListe = {klasse(u"Jugend m"_s, 0, 0, 0)};
    m_form->setBeimOeffnen([&](TStarterForm& d) {
        eintippen(edit(&d, "StarterNameEdit"), u"Neu"_s);
        QTest::keyClick(edit(&d, "StarterNameEdit"), Qt::Key_Return);
    });
    m_form->StarterDatenEditieren(ausListe, sonderwertungen(), liste.front(), liste);
    QCOMPARE(m_form->result(), int(QDialog::Accepted));
    QCOMPARE(liste.front().Name, "Neu");
}

// Suggestions appear for a typed text of two to six characters; one character or seven give none.
// Each line reads name, category as stored, year and club, in the order of the master data file.
// "mü" must match Mü and mü but not MÜ, while "MÜL" matches only the upper-case record.
void TestStarterForm::vorschlaegeBeimTippen_data() {
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QStringList>("zeilen");
    QTest::newRow("mü: Mü und mü, nicht MÜ")
        << u"mü"_s
        << QStringList{u"Müller Anna, w, 2010, SC Oberau"_s, u"müller bert, M, 2010, SV Unterau"_s,
                       u"Mühr Xaver, x, 2014, TSV"_s};
    QTest::newRow("MÜL") << u"MÜL"_s << QStringList{u"MÜLLER DORA, w, 2011, SC Oberau"_s};
    QTest::newRow("ein Zeichen") << u"m"_s << QStringList{};
    // The trailing space makes seven characters.
    QTest::newRow("sieben Zeichen") << u"müller "_s << QStringList{};
    QTest::newRow("sechs Zeichen") << u"müller"_s
                                   << QStringList{u"Müller Anna, w, 2010, SC Oberau"_s,
                                                  u"müller bert, M, 2010, SV Unterau"_s};
}

// The same expectations hold in new mode (modus 0) and edit mode (modus 1); the list is rebuilt
// for each pass so the edit pass starts from the same starter.
void TestStarterForm::vorschlaegeBeimTippen() {
    QFETCH(QString, getippt);
    QFETCH(QStringList, zeilen);
    for (int modus = 0; modus < 2; ++modus) {
        TStartListe liste = {starter(1, u"Zuvor"_s, 2010, u"SV"_s, "m", u"Kinder m"_s)};
        m_form->setBeimOeffnen([&](TStarterForm& d) {
            eintippen(edit(&d, "StarterNameEdit"), getippt);
            QStringList gezeigt;
            for (int i = 0; i < vorschlaege(&d)->count(); ++i)
                gezeigt << vorschlaege(&d)->item(i)->text();
            QCOMPARE(gezeigt, zeilen);
            QCOMPARE(vorschlaege(&d)->isVisible(), !zeilen.isEmpty());
            // A shorter word hides them again.
            eintippen(edit(&d, "StarterNameEdit"), u"x"_s);
            QVERIFY(!vorschlaege(&d)->isVisible());
        });
        if (modus == 0)
            m_form->NeuerStarter(klassen, sonderwertungen(), liste);
        else
            m_form->StarterDatenEditieren(klassen, sonderwertungen(), liste.front(), liste);
    }
}

// Choosing a suggestion copies the name and sets the category: "w" checks w, while "M" and "x"
// both check m. The class then follows from the person's year and that category: 2010 w gives
// Schüler w, 2010 m gives Schüler m, 2014 m gives Kinder m.
void TestStarterForm::vorschlagWaehlen_data() {
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kategorie");
    QTest::addColumn<QString>("klasse");
    QTest::newRow("w") << 0 << u"Müller Anna"_s << u"w"_s << u"Schüler w"_s;
    QTest::newRow("M waehlt m") << 1 << u"müller bert"_s << u"m"_s << u"Schüler m"_s;
    QTest::newRow("x waehlt m") << 2 << u"Mühr Xaver"_s << u"m"_s << u"Kinder m"_s;
}

void TestStarterForm::vorschlagWaehlen() {
    QFETCH(int, zeile);
    QFETCH(QString, name);
    QFETCH(QString, kategorie);
    QFETCH(QString, klasse);
    TStartListe liste;
    m_form->setBeimOeffnen([&](TStarterForm& d) {
        eintippen(edit(&d, "StarterNameEdit"), u"mü"_s);
        // This local shadows the outer liste, and the QFETCH variable kategorie shadows the
        // helper, which is why the call below is written ::kategorie.
        QListWidget* liste = vorschlaege(&d);
        QCOMPARE(liste->count(), 3);
        // The list lies directly below the name field, over the club field.
        QCOMPARE(liste->geometry().top(), edit(&d, "StarterNameEdit")->geometry().bottom() + 1);
        QVERIFY(liste->geometry().intersects(edit(&d, "VereinEdit")->geometry()));
        const QRect zelle = liste->visualItemRect(liste->item(zeile));
        // Item views take mouse input on their viewport, so the click goes there at the centre of
        // the chosen row.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zelle.center());
        QVERIFY(!liste->isVisible());
        QCOMPARE(edit(&d, "StarterNameEdit")->text(), name);
        QCOMPARE(::kategorie(&d), kategorie);
        QCOMPARE(klassenBox(&d)->currentText(), klasse);
        eintippen(edit(&d, "StartNummerEdit"), u"9"_s);
        knopf(&d, "AddButton")->click();
        knopf(&d, "ExitButton")->click();
    });
    m_form->NeuerStarter(klassen, sonderwertungen(), liste);
    // Exactly one starter was added, carrying the chosen name, the class derived from it and the
    // mapped category.
    QCOMPARE(liste.size(), std::size_t(1));
    QCOMPARE(fromAnsi(liste.front().Name.view()), name);
    QCOMPARE(fromAnsi(liste.front().Wettkampfklasse.view()), klasse);
    QCOMPARE(QString::fromLatin1(liste.front().Kategorie.c_str()), kategorie);
}

// The whole entry flow without the mouse: focus order, Return to add, suggestions chosen with the
// arrow keys, Escape to close the list and then the dialog.
void TestStarterForm::ganzerVereinNurMitTastatur() {
    TStartListe liste;
    m_form->setBeimOeffnen([&](TStarterForm& d) {
        // Focus checks need the dialog to be the active window first.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        const auto fokus = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        };
        // Focus starts in the number field.
        QCOMPARE(fokus(), u"StartNummerEdit"_s);
        tippen(QApplication::focusWidget(), u"21"_s);
        // Tab runs from the number through name and club to the year.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(fokus(), u"StarterNameEdit"_s);
        tippen(QApplication::focusWidget(), u"Hofer Tim"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(fokus(), u"VereinEdit"_s);
        tippen(QApplication::focusWidget(), u"SC Oberau"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(fokus(), u"JahrgangEdit"_s);
        tippen(QApplication::focusWidget(), u"2013"_s);
        // Return in the year field adds the starter without closing the dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(liste.size(), std::size_t(1));
        QCOMPARE(fokus(), u"StarterNameEdit"_s); // ready for the next member of the club

        // A suggestion chosen with the arrow keys; Escape in the list only closes the list.
        tippen(QApplication::focusWidget(), u"mü"_s);
        QVERIFY(vorschlaege(&d)->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(fokus(), u"StarterwahlListBox"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(d.isVisible() && !vorschlaege(&d)->isVisible());
        QCOMPARE(fokus(), u"StarterNameEdit"_s);
        tippen(QApplication::focusWidget(), u"l"_s);
        // "mül" still matches Müller Anna and müller bert, but no longer Mühr Xaver.
        QCOMPARE(vorschlaege(&d)->count(), 2);
        // The first Down moves focus into the list, as seen above; the second moves on to the
        // second suggestion.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!vorschlaege(&d)->isVisible());
        QCOMPARE(edit(&d, "StarterNameEdit")->text(), u"müller bert"_s);
        // The choice fills the club too, and the year, which the class and year checks after the
        // dialog confirm.
        QCOMPARE(edit(&d, "VereinEdit")->text(), u"SV Unterau"_s);
        QCOMPARE(fokus(), u"StarterNameEdit"_s);
        // Return in the name field adds this second starter with the next number, 22.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // closes the dialog
        QVERIFY(!d.isVisible());
    });
    m_form->NeuerStarter(klassen, sonderwertungen(), liste);
    QCOMPARE(nummernUndNamen(liste), (QStringList{u"21 Hofer Tim"_s, u"22 müller bert"_s}));
    // Hofer Tim kept the default category w, and 2013 lies in Kinder w's 2012 to 2016.
    QCOMPARE(fromAnsi(liste.front().Wettkampfklasse.view()), u"Kinder w"_s);
    // müller bert's 2010 and the category m taken from "M" give Schüler m, the first m class
    // covering 2010.
    QCOMPARE(fromAnsi(liste.back().Wettkampfklasse.view()), u"Schüler m"_s);
    QCOMPARE(liste.back().Jahrgang, 2010);
}

PISTORA_TEST_MAIN(TestStarterForm)
#include "tst_starterform.moc"
