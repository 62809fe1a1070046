// The start list grid window: headings, cell texts, the class filter, the
// layout on resize and refreshes of a list that changed underneath.

#include "model/laufzeit.h"
#include "platform/codepage.h"
#include "preparation/startlistenform.h"
#include "preparation/startlistenmodell.h"
#include "support/guitest.h"
#include "support/testmain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Scoring names for the four bits of a starter's Sonderwertung value. With 5, bits one and three
// are set, so the grid shows "[5] N1 ,N3". sonderwertungsText replaces N1 to test an empty first
// name.
TSonderwertung namen() {
    TSonderwertung sw;
    sw.SW1Name = KurzText<>("N1");
    sw.SW2Name = KurzText<>("N2");
    sw.SW3Name = KurzText<>("N3");
    sw.SW4Name = KurzText<>("N4");
    return sw; // no scoring in use: the names are shown all the same
}

// Sets only number, name, class, category "w" and year 2010; all other fields keep their TStarter
// defaults. Texts pass through toAnsi because the record fields hold the single-byte encoding, not
// QString.
TStarter starter(int nummer, const QString& name, const QString& klasse) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>(toAnsi(name));
    s.Wettkampfklasse = KurzText<>(toAnsi(klasse));
    s.Kategorie = KurzText<1>("w");
    s.Jahrgang = 2010;
    return s;
}

// grid and filter reach the form's child widgets through their object names, so renaming those
// widgets breaks every test here.
QTableView* grid(QWidget* form) {
    return kind<QTableView>(form, "StarterStringGrid");
}
QComboBox* filter(QWidget* form) {
    return kind<QComboBox>(form, "KlassenComboBox");
}

// Reads the grid's model rather than the list that was passed in, so it sees only the rows the
// class filter lets through. After choosing "Kinder", column 0 gives "1", "3".
QStringList spalte(QWidget* form, int spalte) {
    QStringList texte;
    const QAbstractItemModel* modell = grid(form)->model();
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile)
        texte << modell->index(zeile, spalte).data().toString();
    return texte;
}

QStringList zeile(QWidget* form, int zeile) {
    QStringList texte;
    const QAbstractItemModel* modell = grid(form)->model();
    for (int spalte = 0; spalte < modell->columnCount(); ++spalte)
        texte << modell->index(zeile, spalte).data().toString();
    return texte;
}

// The items of the drop-down, as the operator sees them when opening it.
QStringList filterEintraege(QComboBox* box) {
    // The popup is opened while the items are read and closed again afterwards, so the next click
    // in filterWaehlen starts from a closed box.
    box->showPopup();
    QStringList texte;
    for (int i = 0; i < box->count(); ++i)
        texte << box->itemText(i);
    box->hidePopup();
    return texte;
}

// Opens the drop-down and clicks the entry with that text.
void filterWaehlen(QComboBox* box, const QString& text) {
    box->showPopup();
    // findText matches exactly and with case by default, so "Kinder" never finds the "kinder"
    // entry.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    QAbstractItemView* ansicht = box->view();
    const QRect rechteck = ansicht->visualRect(ansicht->model()->index(index, 0));
    // Clicks the item in the popup instead of calling setCurrentIndex, so the form reacts the way
    // it does to an operator's choice.
    QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, rechteck.center());
    // The popup hides after the click event is handled, so this waits for it rather than checking
    // at once.
    QTRY_VERIFY(!ansicht->isVisible());
}

// The window keeps the list it shows, so it takes no temporary one.
template <typename Liste>
concept Anzeigbar = requires(TStartListenForm& form, Liste&& liste) {
    form.StartListeAnzeigen(true, TSonderwertung{}, std::forward<Liste>(liste));
};
// Checked at compile time: a named list, const or not, is accepted, while a temporary list must
// not compile, because the grid would keep referring to it after it is gone.
static_assert(Anzeigbar<TStartListe&> && Anzeigbar<const TStartListe&> && !Anzeigbar<TStartListe>);

} // namespace

class TestStartListenForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test. With truncation, 61234 ms becomes "1:01,23": the 4 of 1:01,234 is cut
    // off, not rounded.
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }
    void ueberschriftenUndZellen();
    void sonderwertungsText_data();
    void sonderwertungsText();
    void leereListeNurUeberschrift();
    void klassenFilter();
    void anzeigenSetztFilterZurueck();
    void listeAendertSichUnterDemFenster();
    void gleicheSpaltenbreitenNachGroessenaenderung();
};

void TestStartListenForm::ueberschriftenUndZellen() {
    TStarter s = starter(17, u"Müller Anna"_s, u"Schüler w"_s);
    s.Verein = KurzText<>(toAnsi(u"SC Oberau"_s));
    // 5 sets bits one and three, which gives the scoring text "[5] N1 ,N3" in column 6.
    s.Sonderwertung = 5;
    s.ZeitErsterLauf = 61234;
    // A zero time still shows as "0:00,00". StartIndexZweiterLauf keeps its default and shows as
    // "0".
    s.ZeitZweiterLauf = 0;
    s.StartIndexErsterLauf = 3;
    // A set disqualification shows as "X", an unset one as an empty cell (column 11 below).
    s.DisqalifikationZweiterLauf = true;
    const TStartListe liste = {s};
    TStartListenForm form;
    form.StartListeAnzeigen(true, namen(), liste);

    QVERIFY(form.isVisible() && !form.isModal());
    QCOMPARE(form.windowTitle(), u"Startliste"_s);
    QStringList ueberschriften;
    for (int i = 0; i < grid(&form)->model()->columnCount(); ++i)
        ueberschriften << grid(&form)->model()->headerData(i, Qt::Horizontal).toString();
    // The heading order fixes the column indices that spalte and zeile use elsewhere, e.g. 6 for
    // scoring and 7 for the first run's time.
    QCOMPARE(ueberschriften,
             (QStringList{u"Start-Nr."_s, u"Starter"_s, u"Kategorie"_s, u"Jahrgang"_s, u"Verein"_s,
                          u"Startgruppe"_s, u"Sonderwertung"_s, u"Zeit 1. Lauf"_s, u"Zeit 2. Lauf"_s,
                          u"Startfolge 1. Lauf"_s, u"Startfolge 2. Lauf"_s, u"Disqualif. 1. Lauf"_s,
                          u"Disqualif. 2. Lauf"_s}));
    QCOMPARE(zeile(&form, 0),
             (QStringList{u"17"_s, u"Müller Anna"_s, u"w"_s, u"2010"_s, u"SC Oberau"_s, u"Schüler w"_s,
                          u"[5] N1 ,N3"_s, u"1:01,23"_s, u"0:00,00"_s, u"3"_s, u"0"_s, QString(), u"X"_s}));
    // Read-only.
    QCOMPARE(grid(&form)->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!(grid(&form)->model()->flags(grid(&form)->model()->index(0, 1)) & Qt::ItemIsEditable));
}

void TestStartListenForm::sonderwertungsText_data() {
    QTest::addColumn<int>("wert");
    QTest::addColumn<QString>("erster");
    QTest::addColumn<QString>("text");
    // Each of the low four bits adds one name, with " ," before every name after the first. 12 = 8
    // + 4 selects N3 and N4.
    QTest::newRow("5") << 5 << u"N1"_s << u"[5] N1 ,N3"_s;
    QTest::newRow("12") << 12 << u"N1"_s << u"[12] N3 ,N4"_s;
    QTest::newRow("15") << 15 << u"N1"_s << u"[15] N1 ,N2 ,N3 ,N4"_s;
    // 16 sets no bit in the low four, so only the number in brackets and the space remain.
    QTest::newRow("16: nur die Zahl und ein Leerzeichen") << 16 << u"N1"_s << u"[16] "_s;
    QTest::newRow("0") << 0 << u"N1"_s << u"[0] "_s;
    // Bits above the fourth have no name and are ignored, so 255 lists the same four names as 15.
    QTest::newRow("255: hoehere Bits ohne Namen") << 255 << u"N1"_s << u"[255] N1 ,N2 ,N3 ,N4"_s;
    // An empty name is skipped along with its separator. For 3, only N2 is left, without a leading
    // " ,".
    QTest::newRow("3 mit leerem ersten Namen") << 3 << QString() << u"[3] N2"_s;
}

void TestStartListenForm::sonderwertungsText() {
    QFETCH(int, wert);
    QFETCH(QString, erster);
    QFETCH(QString, text);
    TSonderwertung sw = namen();
    sw.SW1Name = KurzText<>(toAnsi(erster));
    // The value is narrowed to std::uint8_t, the type the starter record stores, so the table only
    // uses 0 to 255.
    QCOMPARE(SonderwertungsSpaltenText(std::uint8_t(wert), sw), text);

    // The same text in the grid.
    TStarter s = starter(1, u"A"_s, u"K"_s);
    s.Sonderwertung = std::uint8_t(wert);
    const TStartListe liste = {s};
    TStartListenForm form;
    form.StartListeAnzeigen(true, sw, liste);
    // The grid must show exactly what SonderwertungsSpaltenText returns for the same names.
    QCOMPARE(spalte(&form, 6), QStringList{text});
}

void TestStartListenForm::leereListeNurUeberschrift() {
    const TStartListe leer;
    TStartListenForm form;
    form.StartListeAnzeigen(true, namen(), leer);
    QCOMPARE(grid(&form)->model()->rowCount(), 0);
    // The thirteen columns and their headings exist even with no rows.
    QCOMPARE(grid(&form)->model()->columnCount(), 13);
    QVERIFY(grid(&form)->horizontalHeader()->isVisible());
    // With no starters there are no classes, so "Alle" is the only entry.
    QCOMPARE(filterEintraege(filter(&form)), QStringList{u"Alle"_s});
}

void TestStartListenForm::klassenFilter() {
    TStartListe liste = {starter(1, u"A"_s, u"Kinder"_s), starter(2, u"B"_s, u"Schüler"_s),
                         starter(3, u"C"_s, u"Kinder"_s), starter(4, u"D"_s, u"kinder"_s)};
    TStartListenForm form;
    form.StartListeAnzeigen(true, namen(), liste);
    QComboBox* box = filter(&form);
    // After the first showing no entry is chosen, and the box shows its placeholder.
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->placeholderText(), u"Anzeige-Filter"_s);
    // Each class appears once as an entry, kept as written, so "Kinder" and "kinder" are separate
    // entries.
    QCOMPARE(filterEintraege(box), (QStringList{u"Alle"_s, u"Kinder"_s, u"Schüler"_s, u"kinder"_s}));

    filterWaehlen(box, u"Kinder"_s);
    QCOMPARE(form.WettkampfKlassenFilter(), u"Kinder"_s);
    QCOMPARE(spalte(&form, 0), (QStringList{u"1"_s, u"3"_s})); // exact comparison: not "kinder"

    // A refresh that keeps the filter: new starters of the class appear, the box shows its hint again.
    liste.push_back(starter(5, u"E"_s, u"Kinder"_s));
    // false keeps the chosen class across the refresh. anzeigenSetztFilterZurueck shows that true
    // resets it to "Alle".
    form.StartListeAnzeigen(false, namen(), liste);
    QCOMPARE(spalte(&form, 0), (QStringList{u"1"_s, u"3"_s, u"5"_s}));
    QCOMPARE(box->currentIndex(), -1);

    // The class left the list: no rows until another class is chosen.
    for (TStarter& s : liste)
        if (s.Wettkampfklasse == "Kinder")
            s.Wettkampfklasse = KurzText<>("Jugend");
    // Every "Kinder" starter is now "Jugend", so the kept filter matches no row.
    form.StartListeAnzeigen(false, namen(), liste);
    QCOMPARE(grid(&form)->model()->rowCount(), 0);
    filterWaehlen(box, u"Alle"_s);
    QCOMPARE(spalte(&form, 0), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));

    // Closing and reopening the window keeps the filter.
    filterWaehlen(box, u"Schüler"_s);
    // close only hides the window. Showing it again must neither rebuild the form nor drop the
    // chosen class.
    form.close();
    form.StartListeAnzeigen(false, namen(), liste);
    QVERIFY(form.isVisible());
    QCOMPARE(spalte(&form, 0), QStringList{u"2"_s});
}

void TestStartListenForm::anzeigenSetztFilterZurueck() {
    const TStartListe liste = {starter(1, u"A"_s, u"Kinder"_s), starter(2, u"B"_s, u"Schüler"_s)};
    TStartListenForm form;
    form.StartListeAnzeigen(true, namen(), liste);
    filterWaehlen(filter(&form), u"Schüler"_s);
    QCOMPARE(grid(&form)->model()->rowCount(), 1);
    // Passing true again resets the filter to "Alle", so both starters return.
    form.StartListeAnzeigen(true, namen(), liste);
    QCOMPARE(form.WettkampfKlassenFilter(), u"Alle"_s);
    QCOMPARE(grid(&form)->model()->rowCount(), 2);
}

void TestStartListenForm::listeAendertSichUnterDemFenster() {
    TStartListe liste = {starter(1, u"A"_s, u"K"_s), starter(2, u"B"_s, u"K"_s), starter(3, u"C"_s, u"K"_s)};
    TStartListenForm form;
    form.StartListeAnzeigen(true, namen(), liste);
    // The list is emptied and refilled without a refresh (the window is about
    // to be hidden, say): the table still shows its own copies and never reads
    // a freed record.
    liste.clear();
    liste.push_back(starter(9, u"Neu"_s, u"K"_s));
    QCOMPARE(spalte(&form, 1), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    // grab paints the window, which makes the view read every visible cell while the list it was
    // given has already changed.
    form.grab();
    // 30000 ms shows as "0:30,00" once the refresh takes the new list.
    liste.front().ZeitErsterLauf = 30000;
    form.StartListeAnzeigen(false, namen(), liste);
    QCOMPARE(zeile(&form, 0).mid(0, 2), (QStringList{u"9"_s, u"Neu"_s}));
    QCOMPARE(zeile(&form, 0).at(7), u"0:30,00"_s);
}

void TestStartListenForm::gleicheSpaltenbreitenNachGroessenaenderung() {
    TStartListe liste;
    // A hundred rows are more than fit, so a vertical scroll bar appears and narrows the viewport.
    for (int i = 1; i <= 100; ++i)
        liste.push_back(starter(i, u"Starter %1"_s.arg(i), u"K"_s));
    TStartListenForm form;
    form.StartListeAnzeigen(true, namen(), liste);
    QTableView* tabelle = grid(&form);
    QHeaderView* kopf = tabelle->horizontalHeader();
    // Headings are left-aligned like the cells.
    QCOMPARE(kopf->defaultAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
    // The operator may drag a column wider.
    QCOMPARE(kopf->sectionResizeMode(1), QHeaderView::Interactive);
    // A column is widened by hand before resizing, to prove that a resize makes all columns equal
    // again.
    kopf->resizeSection(1, 400);

    for (const QSize groesse : {QSize(900, 500), QSize(1300, 700)}) {
        form.resize(groesse);
        QTRY_COMPARE(form.size(), groesse);
        const QRect flaeche = form.contentsRect();
        // The table fills the window's contents except a 40 px strip at the bottom. The filter
        // sits 10 px in from the left and 10 px below the table's last pixel row (bottom() + 1 is
        // the first row under it).
        QCOMPARE(tabelle->geometry(), QRect(0, 0, flaeche.width(), flaeche.height() - 40));
        QCOMPARE(filter(&form)->pos(), QPoint(10, tabelle->geometry().bottom() + 1 + 10));
        const int breite = kopf->sectionSize(0);
        for (int spalte = 1; spalte < 13; ++spalte)
            QCOMPARE(kopf->sectionSize(spalte), breite);
        // Together they fill the table beside its vertical scroll bar, without a horizontal one.
        QTRY_VERIFY(tabelle->verticalScrollBar()->isVisible());
        // Each column is the viewport width divided by 13, rounded down. A viewport of 880 px
        // gives 67, since 871 ≤ 880 < 884.
        QVERIFY(13 * breite <= tabelle->viewport()->width());
        QVERIFY(13 * (breite + 1) > tabelle->viewport()->width());
    }
}

PISTORA_TEST_MAIN(TestStartListenForm)
#include "tst_startlistenform.moc"
