/*
 * Builds the dialog for the four special scorings, each a name edit and a show switch, plus the
 * women's and men's overall switches. The table wertungen ties row i to the record's i-th name and
 * flag, so FelderFuellen and FelderAuslesen loop instead of naming each field.
 * SonderwertungenBearbeiten fills the controls, runs the dialog modally and writes back only on
 * OK.
 */
#include "sonderwertungsform.h"

#include "platform/codepage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Member pointers to one scoring's show flag and name, used with .* on any TSonderwertung.
struct Wertung {
    bool TSonderwertung::*anzeigen;
    KurzText<> TSonderwertung::*name;
};

// Entry i belongs to row i+1 and to the controls SW(i+1)Edit and SW(i+1)CheckBox; reordering it
// swaps which field each row edits.
constexpr std::array<Wertung, 4> wertungen = {{
    {&TSonderwertung::SW1Anzeigen, &TSonderwertung::SW1Name},
    {&TSonderwertung::SW2Anzeigen, &TSonderwertung::SW2Name},
    {&TSonderwertung::SW3Anzeigen, &TSonderwertung::SW3Name},
    {&TSonderwertung::SW4Anzeigen, &TSonderwertung::SW4Name},
}};

} // namespace

TSonderwertungsForm::TSonderwertungsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SonderwertungsForm"));
    setWindowTitle(QStringLiteral("Sonderwertungen"));

    auto* raster = new QGridLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Name der Sonderwertung"), this);
    nameLabel->setObjectName(QStringLiteral("NameLabel"));
    auto* anzeigenLabel = new QLabel(QStringLiteral("Anzeigen"), this);
    anzeigenLabel->setObjectName(QStringLiteral("AnzeigenLabel"));
    raster->addWidget(nameLabel, 0, 0);
    raster->addWidget(anzeigenLabel, 0, 1);

    // These names fill the edits only until FelderFuellen overwrites them from the record.
    const std::array<QString, 4> vorgaben = {QStringLiteral("Vereinswertung"), QStringLiteral("Ortswertung"),
                                             QStringLiteral("Kreiswertung"),
                                             QStringLiteral("Regionalwertung")};
    // Used only in the captions, e.g. "Nr. 3 (4)"; nothing here combines them.
    const std::array<int, 4> bitWerte = {1, 2, 4, 8};
    // Row 0 holds the headings, so scoring i goes to row i+1; the object names built here are what
    // tests look up.
    for (int i = 0; i < 4; ++i) {
        const QString nummer = QString::number(i + 1);
        auto* edit = new QLineEdit(vorgaben[static_cast<std::size_t>(i)], this);
        edit->setObjectName(u"SW"_s + nummer + u"Edit"_s);
        edit->setMinimumWidth(260);
        auto* box = new QCheckBox(u"Nr. "_s + nummer + u" ("_s +
                                      QString::number(bitWerte[static_cast<std::size_t>(i)]) + u")"_s,
                                  this);
        box->setObjectName(u"SW"_s + nummer + u"CheckBox"_s);
        raster->addWidget(edit, i + 1, 0);
        raster->addWidget(box, i + 1, 1);
        m_namen[static_cast<std::size_t>(i)] = edit;
        m_anzeigen[static_cast<std::size_t>(i)] = box;
    }

    m_damen = new QCheckBox(QStringLiteral("Gesamtwertung Damen"), this);
    m_damen->setObjectName(QStringLiteral("SWDamenCheckBox"));
    m_herren = new QCheckBox(QStringLiteral("Gesamtwertung Herren"), this);
    m_herren->setObjectName(QStringLiteral("SWHerrenCheckBox"));
    // Rows 5 and 6 lie below the four scorings and span both columns, left-aligned.
    raster->addWidget(m_damen, 5, 0, 1, 2, Qt::AlignLeft);
    raster->addWidget(m_herren, 6, 0, 1, 2, Qt::AlignLeft);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Cancel"), this);
    abbrechen->setObjectName(QStringLiteral("CancelButton"));
    // Focusing Cancel does not make it the default, so Enter still triggers OK.
    abbrechen->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);

    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(raster);
    aussen->addSpacing(8);
    aussen->addLayout(knoepfe);
    // The dialog keeps its layout's size and cannot be resized.
    aussen->setSizeConstraint(QLayout::SetFixedSize);
}

// On Cancel or close the controls keep what was filled in, but the record stays untouched; the
// next call fills them again.
void TSonderwertungsForm::SonderwertungenBearbeiten(TSonderwertung& s) {
    FelderFuellen(s);
    if (exec() == QDialog::Accepted)
        FelderAuslesen(s);
}

void TSonderwertungsForm::FelderFuellen(const TSonderwertung& s) {
    for (std::size_t i = 0; i < wertungen.size(); ++i) {
        // The stored name is converted with fromAnsi for display.
        m_namen[i]->setText(fromAnsi((s.*wertungen[i].name).view()));
        m_anzeigen[i]->setChecked(s.*wertungen[i].anzeigen);
    }
    m_damen->setChecked(s.SWDamen);
    m_herren->setChecked(s.SWHerren);
}

void TSonderwertungsForm::FelderAuslesen(TSonderwertung& s) const {
    for (std::size_t i = 0; i < wertungen.size(); ++i) {
        // Name and flag go back through the same member pointers that filled the row, so each row
        // writes only its own scoring.
        s.*wertungen[i].name = KurzText<>(toAnsi(m_namen[i]->text())); // cut to 255 on storing
        s.*wertungen[i].anzeigen = m_anzeigen[i]->isChecked();
    }
    // The overall switches are written outside the loop, since wertungen covers only the four
    // scorings.
    s.SWDamen = m_damen->isChecked();
    s.SWHerren = m_herren->isChecked();
}
