/*
 * Lets the operator map the columns of a start list text file to the fields of a starter while
 * watching the effect on the file's first rows. ImportFilterDefinieren fills the edits from the
 * stored layout, detects the separator, builds the preview and runs the dialog. On acceptance it
 * reads the edits back into a TImportFilter and stores it. Every edit or check box change reruns
 * SpaltenKoepfeAktualisieren, which relabels the preview columns, while a separator change
 * rebuilds the whole preview through VorschauAktualisieren. Felder, m_edits and the werte array of
 * FelderFuellen all share the Feld index.
 */
#include "importfilterdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Describes one edit of the grid: its object name, the text naming the field in labels and column
// headings, and the value the field falls back to when its edit holds no number.
struct FeldBeschreibung {
    const char* editName;
    const char16_t* beschriftung; // the field's name; for the timed fields the check box shows it
    // A column number counted from 1, or for the header count a number of rows; the first name's 0
    // means it has no column of its own.
    std::int32_t vorgabe;
};

// In the order of TImportFilterDialog::Feld.
constexpr std::array<FeldBeschreibung, 11> Felder{{
    {"AnzahlKopfzeilenEdit", u"Anzahl Kopfzeilen", 1},
    {"StartnummerPosEdit", u"Startnummer", 2},
    {"StarternamePosEdit", u"Name", 3},
    {"KategoriePosEdit", u"Kategorie", 4},
    {"JahrgangPosEdit", u"Jahrgang", 5},
    {"VereinPosEdit", u"Verein", 6},
    {"WertungsklassePosEdit", u"Wertungsklasse", 10},
    {"Laufzeit1PosEdit", u"Laufzeit 1. Lauf", 8},
    {"Laufzeit2PosEdit", u"Laufzeit 2. Lauf", 9},
    {"SonderwertungPosEdit", u"Sonderwertung", 11},
    {"VornamePosEdit", u"Vorname", 0},
}};

// The separators the operator may choose, in the order of the box.
constexpr std::array<char16_t, 3> Trennzeichen{Tabulator, Semikolon, Komma};

// The widest file the preview shows.
constexpr int VorschauSpalten = 14;

QLabel* fettesLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont schrift = label->font();
    schrift.setBold(true);
    label->setFont(schrift);
    return label;
}

QCheckBox* kontrollkaestchen(const QString& name, const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}
} // namespace

TImportFilterDialog::TImportFilterDialog(QWidget* parent)
    : QDialog(parent), m_laufzeit1(kontrollkaestchen(u"Laufzeit1PosCheckBox"_s, u"Laufzeit 1. Lauf"_s, this)),
      m_laufzeit2(kontrollkaestchen(u"Laufzeit2PosCheckBox"_s, u"Laufzeit 2. Lauf"_s, this)),
      m_sonderwertung(kontrollkaestchen(u"SonderwertungPosCheckBox"_s, u"Sonderwertung"_s, this)),
      m_trennzeichen(new QComboBox(this)), m_vorschau(new QTableWidget(this)) {
    setObjectName(u"ImportFilterDialog"_s);
    setWindowTitle(u"Import-Format"_s);

    // The rows of the grid: the header count apart above the column headings,
    // the first name right below the name.
    constexpr std::array<Feld, AnzahlFelder - 1> reihenfolge{
        Startnummer, Startername,    Vorname,   Kategorie, Jahrgang,
        Verein,      Wertungsklasse, Laufzeit1, Laufzeit2, Sonderwertung};
    for (int i = 0; i < AnzahlFelder; ++i) {
        auto* edit = new QLineEdit(QString::number(Felder[i].vorgabe), this);
        edit->setObjectName(QString::fromLatin1(Felder[i].editName));
        // Wide enough for five digits plus 12 pixels, so the edit does not stretch with the grid.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(u"00000"_s) + 12);
        // Each keystroke refreshes the column headings, so a changed position shows in the preview
        // at once.
        connect(edit, &QLineEdit::textChanged, this, &TImportFilterDialog::SpaltenKoepfeAktualisieren);
        m_edits[i] = edit;
    }
    // Ticking or unticking changes the headings too, because unchecked fields are left out of
    // them.
    for (QCheckBox* box : {m_laufzeit1, m_laufzeit2, m_sonderwertung})
        connect(box, &QCheckBox::toggled, this, &TImportFilterDialog::SpaltenKoepfeAktualisieren);
    m_edits[Vorname]->setToolTip(u"0: der Name steht ganz in der Spalte \"Name\""_s);

    // Grid rows: 0 holds the header count, 1 the headings "Eintrag" and "Spalte", and 2 to 11 the
    // ten fields of reihenfolge.
    auto* raster = new QGridLayout;
    raster->addWidget(fettesLabel(QString::fromUtf16(Felder[Kopfzeilen].beschriftung), this), 0, 0);
    raster->addWidget(m_edits[Kopfzeilen], 0, 1);
    raster->addWidget(fettesLabel(u"Eintrag"_s, this), 1, 0);
    raster->addWidget(fettesLabel(u"Spalte"_s, this), 1, 1);
    int zeile = 2;
    for (const Feld feld : reihenfolge) {
        QWidget* beschriftung = nullptr;
        // The two run times and the special scoring are labelled by their check box, which both
        // names the field and switches its import on.
        if (feld == Laufzeit1)
            beschriftung = m_laufzeit1;
        else if (feld == Laufzeit2)
            beschriftung = m_laufzeit2;
        else if (feld == Sonderwertung)
            beschriftung = m_sonderwertung;
        else
            beschriftung = new QLabel(QString::fromUtf16(Felder[feld].beschriftung), this);
        raster->addWidget(beschriftung, zeile, 0);
        raster->addWidget(m_edits[feld], zeile, 1);
        ++zeile;
    }
    raster->setRowStretch(zeile, 1);

    m_trennzeichen->setObjectName(u"TrennzeichenComboBox"_s);
    // The items are added in the order of Trennzeichen, so a box index is also an index into that
    // array; gewaehltesTrennzeichen and ImportFilterDefinieren rely on this.
    for (const char16_t zeichen : Trennzeichen)
        m_trennzeichen->addItem(TrennzeichenName(QChar(zeichen)));
    connect(m_trennzeichen, &QComboBox::currentIndexChanged, this,
            &TImportFilterDialog::VorschauAktualisieren);

    m_vorschau->setObjectName(u"VorschauTableWidget"_s);
    m_vorschau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vorschau->setSelectionMode(QAbstractItemView::NoSelection);
    m_vorschau->setMinimumSize(560, 260);
    m_vorschau->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* trennzeile = new QHBoxLayout;
    trennzeile->addWidget(fettesLabel(u"Trennzeichen"_s, this));
    trennzeile->addWidget(m_trennzeichen);
    trennzeile->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addLayout(trennzeile);
    rechts->addWidget(new QLabel(u"Die ersten Zeilen der Datei:"_s, this));
    rechts->addWidget(m_vorschau, 1);

    auto* oben = new QHBoxLayout;
    oben->addLayout(raster);
    oben->addSpacing(12);
    oben->addLayout(rechts, 1);

    // Importieren is the only button and the default one, so Return accepts; Escape or closing the
    // window rejects, and ImportFilterDefinieren then returns false.
    auto* importieren = new QPushButton(u"Importieren"_s, this);
    importieren->setObjectName(u"ImportierenButton"_s);
    importieren->setDefault(true);
    connect(importieren, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(importieren);

    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(oben);
    aussen->addLayout(knoepfe);
}

bool TImportFilterDialog::ImportFilterDefinieren(TImportFilter& ImportFilter, const QString& dateiText,
                                                 QChar* trennzeichen) {
    // Starts from the stored layout, or from a default-constructed record when ImportFilterLesen
    // gives nothing, so edits left over from an earlier cancelled run are replaced.
    FelderFuellen(ImportFilterLesen());
    m_text = dateiText;
    // The detected separator is preselected when it is one of the three offered; any other
    // character falls back to the first entry, the tab.
    const QChar erkannt = TrennzeichenErkennen(m_text);
    const auto index = std::find(Trennzeichen.begin(), Trennzeichen.end(), erkannt.unicode());
    {
        // Blocked so that setting the index does not rebuild the preview here as well as in the
        // explicit call below.
        const QSignalBlocker stumm(m_trennzeichen);
        m_trennzeichen->setCurrentIndex(index == Trennzeichen.end() ? 0 : int(index - Trennzeichen.begin()));
    }
    VorschauAktualisieren();
    const int ergebnis = exec();
    // The file's text is not kept beyond the import.
    m_text.clear();
    // A rejected dialog leaves ImportFilter, the separator and the stored layout untouched.
    if (ergebnis != QDialog::Accepted)
        return false;
    ImportFilter = FelderLesen();
    if (trennzeichen)
        *trennzeichen = gewaehltesTrennzeichen();
    // A layout that cannot be stored is simply not remembered.
    ImportFilterSchreiben(ImportFilter);
    return true;
}

// The index is -1 only when the box is empty; that case, like any index outside the array, gives
// the tab.
QChar TImportFilterDialog::gewaehltesTrennzeichen() const {
    const int index = m_trennzeichen->currentIndex();
    return QChar(index >= 0 && index < int(Trennzeichen.size()) ? Trennzeichen[std::size_t(index)]
                                                                : Tabulator);
}

// Splits at most VorschauZeilen (8) lines at the chosen separator, each into at most
// VorschauSpalten (14) columns, and sizes the table to the widest row, so shorter rows leave their
// last cells empty. An empty file text gives no rows and no columns.
void TImportFilterDialog::VorschauAktualisieren() {
    const QList<QStringView> zeilen = TextZeilen(m_text);
    const int anzahl = int(std::min<qsizetype>(zeilen.size(), VorschauZeilen));
    QList<QStringList> felder;
    int spalten = 0;
    for (int i = 0; i < anzahl; ++i) {
        felder.append(SpaltenTeilen(zeilen[i], gewaehltesTrennzeichen(), VorschauSpalten));
        spalten = std::max(spalten, int(felder.back().size()));
    }
    // clear also drops the header labels, which is why the headings are set anew at the end.
    m_vorschau->clear();
    m_vorschau->setRowCount(anzahl);
    m_vorschau->setColumnCount(spalten);
    for (int zeile = 0; zeile < anzahl; ++zeile)
        for (int spalte = 0; spalte < int(felder[zeile].size()); ++spalte)
            m_vorschau->setItem(zeile, spalte, new QTableWidgetItem(felder[zeile][spalte]));
    SpaltenKoepfeAktualisieren();
}

// Each column is headed by its number and the fields the layout gives it.
void TImportFilterDialog::SpaltenKoepfeAktualisieren() {
    if (!m_vorschau)
        return;
    const TImportFilter f = FelderLesen();
    // Unchecked run times and special scoring get position 0, which matches no column because
    // columns count from 1; the header count is no column and is left out.
    const std::array<std::pair<std::int32_t, Feld>, AnzahlFelder - 1> positionen{{
        {f.StartnummerPos, Startnummer},
        {f.StarternamePos, Startername},
        {f.VornamePos, Vorname},
        {f.KategoriePos, Kategorie},
        {f.JahrgangPos, Jahrgang},
        {f.VereinPos, Verein},
        {f.WertungsklassePos, Wertungsklasse},
        {f.Laufzeit1Import == 1 ? f.Laufzeit1Pos : 0, Laufzeit1},
        {f.Laufzeit2Import == 1 ? f.Laufzeit2Pos : 0, Laufzeit2},
        {f.SonderwertungImport == 1 ? f.SonderwertungPos : 0, Sonderwertung},
    }};
    QStringList koepfe;
    // Example: with Name at 3, Vorname at 0 and Verein at 3, column 3 is headed "3", "Name" and
    // "Verein" on three lines, and a column no field points at shows only its number.
    for (int spalte = 1; spalte <= m_vorschau->columnCount(); ++spalte) {
        QString kopf = QString::number(spalte);
        for (const auto& [pos, feld] : positionen)
            if (pos == spalte)
                kopf += u'\n' + QString::fromUtf16(Felder[feld].beschriftung);
        koepfe << kopf;
    }
    m_vorschau->setHorizontalHeaderLabels(koepfe);
    // The header lines are the ones not read as starters.
    QStringList zeilenKoepfe;
    // Example: with a header count of 2 the rows read "Kopf", "Kopf", "3", "4"; every other row
    // keeps its line number in the file, counted from 1. A count of 0 or less marks no row.
    for (int zeile = 0; zeile < m_vorschau->rowCount(); ++zeile)
        zeilenKoepfe << (zeile < f.AnzahlKopfzeilen ? u"Kopf"_s : QString::number(zeile + 1));
    m_vorschau->setVerticalHeaderLabels(zeilenKoepfe);
}

// werte must list the values in Feld order. Each setText, and each check box whose state changes,
// triggers a heading refresh.
void TImportFilterDialog::FelderFuellen(const std::optional<TImportFilter>& gespeichert) {
    const TImportFilter f = gespeichert.value_or(TImportFilter{});
    const std::array<std::int32_t, AnzahlFelder> werte{
        f.AnzahlKopfzeilen, f.StartnummerPos,   f.StarternamePos,    f.KategoriePos,
        f.JahrgangPos,      f.VereinPos,        f.WertungsklassePos, f.Laufzeit1Pos,
        f.Laufzeit2Pos,     f.SonderwertungPos, f.VornamePos};
    for (int i = 0; i < AnzahlFelder; ++i)
        m_edits[i]->setText(QString::number(werte[i]));
    m_laufzeit1->setChecked(f.Laufzeit1Import == 1);
    m_laufzeit2->setChecked(f.Laufzeit2Import == 1);
    m_sonderwertung->setChecked(f.SonderwertungImport == 1);
}

TImportFilter TImportFilterDialog::FelderLesen() const {
    // An edit that is missing or whose trimmed text is no integer gives that field's Felder
    // default; for example "abc" in the club edit gives 6, while " 7 " gives 7.
    const auto wert = [this](int i) {
        if (!m_edits[i])
            return Felder[i].vorgabe;
        bool ok = false;
        const int zahl = m_edits[i]->text().trimmed().toInt(&ok);
        return ok ? zahl : Felder[i].vorgabe;
    };
    TImportFilter f;
    f.AnzahlKopfzeilen = wert(Kopfzeilen);
    f.StartnummerPos = wert(Startnummer);
    f.StarternamePos = wert(Startername);
    f.KategoriePos = wert(Kategorie);
    f.JahrgangPos = wert(Jahrgang);
    f.VereinPos = wert(Verein);
    f.WertungsklassePos = wert(Wertungsklasse);
    f.Laufzeit1Pos = wert(Laufzeit1);
    f.Laufzeit1Import = m_laufzeit1->isChecked() ? 1 : 0;
    f.Laufzeit2Pos = wert(Laufzeit2);
    f.Laufzeit2Import = m_laufzeit2->isChecked() ? 1 : 0;
    f.SonderwertungPos = wert(Sonderwertung);
    f.SonderwertungImport = m_sonderwertung->isChecked() ? 1 : 0;
    f.VornamePos = wert(Vorname);
    return f;
}
