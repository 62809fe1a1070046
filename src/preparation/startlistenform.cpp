/*
 * Shows the start list as a read-only table in a window of its own, with a class filter box below
 * the table. StartListeAnzeigen keeps a pointer to the list and a copy of the special scorings,
 * then TabelleFuellen refills StartListenModell with the current filter, and TabelleAnpassen sets
 * the grid's size, its row height and equal column widths, and places the box. The filter box is
 * filled only when it drops down, with each class's bytes as item data. Choosing an entry sets the
 * filter and refills the table. Resize and show events run the layout again.
 */
#include "startlistenform.h"

#include "model/startliste.h"
#include "platform/codepage.h"
#include "startlistenmodell.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <cmath>
#include <functional>

namespace {

// The grid's height is the window's content height minus this amount, clamped at zero.
constexpr int filterHoehe = 40; // room below the grid for the filter box
constexpr int filterAbstand = 10;

// A combo box that is filled the moment it is dropped down.
class FilterComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // This runs before the popup is shown, so the items are already in place when it opens.
    std::function<void()> beimAufklappen;

    void showPopup() override {
        if (beimAufklappen)
            beimAufklappen();
        QComboBox::showPopup();
    }
};

} // namespace

TStartListenForm::TStartListenForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StartListenForm"));
    setWindowTitle(QStringLiteral("Startliste"));
    setWindowFlag(Qt::Window); // its own window, also with a parent
    resize(1100, 600);

    m_modell = new StartListenModell(this);
    m_starterStringGrid = new QTableView(this);
    m_starterStringGrid->setObjectName(QStringLiteral("StarterStringGrid"));
    m_starterStringGrid->setModel(m_modell);
    m_starterStringGrid->setItemDelegate(new StartListenZellen(m_starterStringGrid));
    m_starterStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_starterStringGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_starterStringGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_starterStringGrid->setShowGrid(true);
    m_starterStringGrid->setWordWrap(false);
    m_starterStringGrid->verticalHeader()->hide();
    // A minimum of 1 lets the computed row height apply even for very small fonts.
    m_starterStringGrid->verticalHeader()->setMinimumSectionSize(1);
    m_starterStringGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_starterStringGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_starterStringGrid->horizontalHeader()->setMinimumSectionSize(1);
    m_starterStringGrid->horizontalHeader()->setHighlightSections(false);
    // Headings start where their cells start, so a long one is cut at its end only.
    m_starterStringGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* filter = new FilterComboBox(this);
    m_klassenComboBox = filter;
    m_klassenComboBox->setObjectName(QStringLiteral("KlassenComboBox"));
    // This text only shows until the first StartListeAnzeigen replaces it with "Anzeige-Filter".
    m_klassenComboBox->setPlaceholderText(QStringLiteral("KlassenComboBox"));
    m_klassenComboBox->setCurrentIndex(-1);
    m_klassenComboBox->setMinimumContentsLength(20);
    m_klassenComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    filter->beimAufklappen = [this] {
        StartListenFilterListe();
    };
    // The activated signal comes only from an operator's choice, so the setCurrentIndex in
    // StartListenFilterListe does not refill the table.
    connect(m_klassenComboBox, &QComboBox::activated, this, &TStartListenForm::StartListenFilterSetzen);
}

QString TStartListenForm::WettkampfKlassenFilter() const {
    // The filter is kept as record bytes and converted only for display.
    return fromAnsi(m_wettkampfKlassenFilter);
}

void TStartListenForm::StartListeAnzeigen(bool filterReset, const TSonderwertung& dieseSonderwertungen,
                                          const TStartListe& startListe) {
    m_sonderwertungen = dieseSonderwertungen;
    // An open drop-down is left alone: the refresh may come from a stored
    // time while the operator is choosing a class.
    if (!m_klassenComboBox->view()->isVisible()) {
        // The classes are listed afresh when the box is opened; none stay
        // behind that the list may no longer hold.
        m_klassenComboBox->clear();
        m_klassenComboBox->setPlaceholderText(QStringLiteral("Anzeige-Filter"));
        m_klassenComboBox->setCurrentIndex(-1);
    }
    if (filterReset)
        m_wettkampfKlassenFilter = "Alle";
    if (!isVisible())
        show();
    // Only the address is kept; the rvalue overload in the header is deleted, so a temporary list
    // cannot end up here.
    m_angezeigteStartListe = &startListe;
    TabelleFuellen();
}

void TStartListenForm::TabelleFuellen() {
    // Before any list has been shown (for example, when a filter is chosen first), an empty list
    // fills the model.
    static const TStartListe keineStarter;
    m_modell->Fuellen(m_angezeigteStartListe ? *m_angezeigteStartListe : keineStarter,
                      m_wettkampfKlassenFilter, m_sonderwertungen);
    TabelleAnpassen();
}

void TStartListenForm::TabelleAnpassen() {
    const QRect flaeche = contentsRect();
    m_starterStringGrid->setGeometry(flaeche.left(), flaeche.top(), flaeche.width(),
                                     std::max(0, flaeche.height() - filterHoehe));

    // Rows: 1.75 times the font's pixel height.
    const int zeilenHoehe =
        static_cast<int>(std::lround(1.75 * std::abs(QFontInfo(m_starterStringGrid->font()).pixelSize())));
    m_starterStringGrid->verticalHeader()->setDefaultSectionSize(zeilenHoehe);

    // Columns: the width of the table shared equally, which also discards
    // widths the operator has dragged.
    const int rahmen = 2 * m_starterStringGrid->frameWidth();
    const int kopfHoehe = m_starterStringGrid->horizontalHeader()->sizeHint().height();
    int breite = m_starterStringGrid->width() - rahmen;
    // If the rows do not fit under the header, a vertical scroll bar will appear, so its width is
    // taken off before the columns are shared out.
    if (kopfHoehe + m_modell->rowCount() * zeilenHoehe > m_starterStringGrid->height() - rahmen)
        breite -= m_starterStringGrid->verticalScrollBar()->sizeHint().width();
    // Integer division can leave a few pixels free at the right edge; the floor of 1 keeps
    // sections valid in a very narrow window.
    const int spaltenBreite = std::max(1, breite / StartListenModell::Spaltenzahl);
    m_starterStringGrid->horizontalHeader()->setDefaultSectionSize(spaltenBreite);
    for (int spalte = 0; spalte < StartListenModell::Spaltenzahl; ++spalte)
        m_starterStringGrid->horizontalHeader()->resizeSection(spalte, spaltenBreite);

    const QRect grid = m_starterStringGrid->geometry();
    // The box sits filterAbstand pixels from the left edge and the same distance below the grid.
    m_klassenComboBox->move(filterAbstand, grid.top() + grid.height() + filterAbstand);
    m_klassenComboBox->adjustSize();
}

void TStartListenForm::GroesseAendern() {
    TabelleAnpassen();
}

void TStartListenForm::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    GroesseAendern();
}

void TStartListenForm::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    GroesseAendern();
}

// The entries are rebuilt at every drop-down from the list as it is now. "Alle" carries "Alle" as
// its data, the same value a filter reset sets.
void TStartListenForm::StartListenFilterListe() {
    TKlassenListe klassen;
    if (m_angezeigteStartListe)
        KlassenAusStartListe(klassen, *m_angezeigteStartListe);
    m_klassenComboBox->clear();
    m_klassenComboBox->addItem(QStringLiteral("Alle"), QByteArray("Alle"));
    int aktuell = 0;
    for (const TWettkampfklasse& klasse : klassen) {
        const std::string& name = klasse.Klasse.bytes();
        m_klassenComboBox->addItem(fromAnsi(name), QByteArray::fromStdString(name));
        // The test on aktuell keeps the first entry that matches the filter.
        if (name == m_wettkampfKlassenFilter && aktuell == 0)
            aktuell = m_klassenComboBox->count() - 1;
    }
    // The list opens on the filter in force.
    m_klassenComboBox->setCurrentIndex(aktuell);
}

void TStartListenForm::StartListenFilterSetzen(int index) {
    // An index of -1 (no entry) is ignored.
    if (index < 0)
        return;
    // The filter takes the stored bytes, not the displayed text.
    m_wettkampfKlassenFilter = m_klassenComboBox->itemData(index).toByteArray().toStdString();
    TabelleFuellen();
}
