/*
 * Builds the modal dialog that chooses between adding both runs and taking the better one: two
 * radio buttons in one group box and a single accepting button. The mode passes in through
 * ModusAnzeigen, the dialog runs modally, and GewaehlterModus turns the checked button back into a
 * mode value only when the dialog was accepted.
 */
#include "ranglistenmodusform.h"

#include "model/datensaetze.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TRangListenModusForm::TRangListenModusForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RangListenModusForm"));
    setWindowTitle(QStringLiteral("Ranglisten Modus"));

    auto* gruppe = new QGroupBox(QStringLiteral("Auswahl des Wertungs-Modus"), this);
    gruppe->setObjectName(QStringLiteral("RanglistenModusRadioGroup"));
    // Both buttons share one parent, so they exclude each other.
    m_addition = new QRadioButton(QStringLiteral("Addition beider Läufe"), gruppe);
    m_addition->setObjectName(QStringLiteral("AdditionRadioButton"));
    m_bester = new QRadioButton(QStringLiteral("Bester von zwei Läufen"), gruppe);
    m_bester->setObjectName(QStringLiteral("BesterRadioButton"));
    auto* auswahl = new QVBoxLayout(gruppe);
    auswahl->addWidget(m_addition);
    auswahl->addWidget(m_bester);

    auto* ok = new QPushButton(QStringLiteral("Übernehmen"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    // Enter accepts; with no cancel button, only closing the window or Escape rejects, which
    // leaves the caller's mode untouched.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);

    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(gruppe);
    aussen->addLayout(knoepfe);
    // The dialog keeps its layout's size and cannot be resized.
    aussen->setSizeConstraint(QLayout::SetFixedSize);

    // One button is checked from the start, so GewaehlterModus always has a definite answer even
    // before ModusAnzeigen runs.
    m_addition->setChecked(true);
}

void TRangListenModusForm::RanglistenModusFestlegen(std::uint8_t& modus) {
    ModusAnzeigen(modus);
    if (exec() == QDialog::Accepted)
        modus = GewaehlterModus();
}

void TRangListenModusForm::ModusAnzeigen(std::uint8_t modus) {
    // Only the exact Addition value checks the sum button; any other value, out-of-range ones
    // included, shows the better run.
    if (modus == RanglistenModusWert::Addition)
        m_addition->setChecked(true);
    else
        m_bester->setChecked(true);
}

std::uint8_t TRangListenModusForm::GewaehlterModus() const {
    return m_addition->isChecked() ? RanglistenModusWert::Addition : RanglistenModusWert::Bester;
}
