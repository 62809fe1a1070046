/*
 * Lets the operator set the start order of the rating classes by moving them from a left list into
 * a right list, with the arrow buttons or by double click. KlassenfolgeFestlegen fills the left
 * list from the classes of the start list and keeps each class's raw record bytes in the item's
 * user data. It then runs the dialog modally and, on OK, passes the right list's order as byte
 * strings to KlassenGruppieren. AnzahlWertungsklassen is set before the dialog opens and checked
 * after it closes, so that a partial order is refused.
 */
#include "startfolgeform.h"

#include "model/startfolge.h"
#include "model/startliste.h"
#include "platform/codepage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// With autoDefault off, a focused button never becomes the dialog's default button, so Enter does
// not trigger the arrows.
QPushButton* knopf(const QString& name, const QString& text, QWidget* parent) {
    auto* k = new QPushButton(text, parent);
    k->setObjectName(name);
    k->setAutoDefault(false);
    return k;
}

// Moves the selected item of `von` to the end of `nach`.
void verschieben(QListWidget* von, QListWidget* nach) {
    // The item must be both current and selected; otherwise nothing moves. The taken item is moved
    // across whole, so its user data (the class bytes) goes with it.
    QListWidgetItem* item = von->currentItem();
    if (!item || !item->isSelected())
        return;
    nach->addItem(von->takeItem(von->row(item)));
    // Clearing the current item means a second click without a new choice moves nothing.
    von->setCurrentItem(nullptr);
}
} // namespace

TStartfolgeForm::TStartfolgeForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_unsortiert(new QListWidget(this)),
      m_sortiert(new QListWidget(this)) {
    setObjectName(u"StartfolgeForm"_s);
    setWindowTitle(u"Reihenfolge der Wertungsklassen"_s);
    m_unsortiert->setObjectName(u"UnsortiertListBox"_s);
    m_sortiert->setObjectName(u"SortiertListBox"_s);

    auto* hin = knopf(u"ZurSortierungButton"_s, u">>"_s, this);
    auto* zurueck = knopf(u"ZurAusgangslisteButton"_s, u"<<"_s, this);
    auto* ok = knopf(u"OKButton"_s, u"OK"_s, this);
    auto* abbrechen = knopf(u"AbbrechenButton"_s, u"Abbrechen"_s, this);
    connect(hin, &QPushButton::clicked, this, &TStartfolgeForm::ZurSortierungButtonClick);
    connect(zurueck, &QPushButton::clicked, this, &TStartfolgeForm::ZurAusgangslisteButtonClick);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // A double click moves a class as the arrow beside it would.
    connect(m_unsortiert, &QListWidget::itemDoubleClicked, this, &TStartfolgeForm::ZurSortierungButtonClick);
    connect(m_sortiert, &QListWidget::itemDoubleClicked, this, &TStartfolgeForm::ZurAusgangslisteButtonClick);

    auto* pfeile = new QVBoxLayout;
    pfeile->addStretch();
    pfeile->addWidget(hin);
    pfeile->addWidget(zurueck);
    pfeile->addStretch();

    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(u"Vorhandene Wertungsklassen"_s, this), 0, 0);
    raster->addWidget(new QLabel(u"Startreihenfolge"_s, this), 0, 2);
    raster->addWidget(m_unsortiert, 1, 0);
    raster->addLayout(pfeile, 1, 1);
    raster->addWidget(m_sortiert, 1, 2);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);

    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(raster);
    aussen->addLayout(knoepfe);
    // Together with the fixed-size window hint, this keeps the dialog at its layout's size.
    aussen->setSizeConstraint(QLayout::SetFixedSize);
}

void TStartfolgeForm::ZurSortierungButtonClick() {
    verschieben(m_unsortiert, m_sortiert);
}

void TStartfolgeForm::ZurAusgangslisteButtonClick() {
    verschieben(m_sortiert, m_unsortiert);
}

void TStartfolgeForm::KlassenfolgeFestlegen(TStartListe& StartListe, std::int32_t& Error) {
    // Error is set first, so every early return below reports 0.
    Error = StartfolgeFehler::Keiner;
    if (StartListe.empty())
        return;
    AnzahlWertungsklassen = 0;
    TKlassenListe klassen;
    KlassenAusStartListe(klassen, StartListe);
    if (klassen.empty())
        return;
    // The dialog can be used for more than one call, so items left from an earlier run are
    // dropped.
    m_unsortiert->clear();
    m_sortiert->clear();
    // The class names travel as their record bytes, so that names the toolkit
    // shows alike (or differing only in case) stay apart.
    for (const TWettkampfklasse& k : klassen) {
        auto* item = new QListWidgetItem(fromAnsi(k.Klasse.view()), m_unsortiert);
        item->setData(Qt::UserRole, QByteArray::fromStdString(k.Klasse.bytes()));
    }
    // This is the number of classes offered; the sorted list must reach it on OK.
    AnzahlWertungsklassen = static_cast<int>(klassen.size());

    // Cancel leaves Error at 0 and the start list unchanged.
    if (exec() != QDialog::Accepted)
        return;
    // For example, if 3 classes are offered and only 2 are moved, then 2 is not 3, so the error is
    // set and the list is not regrouped.
    if (m_sortiert->count() != AnzahlWertungsklassen) {
        Error = StartfolgeFehler::KlassenUnvollstaendig;
        return;
    }
    std::vector<std::string> folge;
    for (int i = 0; i < m_sortiert->count(); ++i)
        folge.push_back(m_sortiert->item(i)->data(Qt::UserRole).toByteArray().toStdString());
    // The order is built from the stored bytes, not from the shown text.
    Error = KlassenGruppieren(StartListe, folge);
}
