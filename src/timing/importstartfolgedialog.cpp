/*
 * A modal dialog that asks for a 1-based start line and column. Each keystroke in an edit goes
 * through uebernehmen. It stores a value of at least 1 in Zeile or Spalte, ignores an empty edit
 * or a lone sign, and answers anything else with a message and a reset to 1. ShowImportDialog
 * fills the edits from Zeile and Spalte and passes them out only on OK.
 */
#include "importstartfolgedialog.h"

#include "platform/interaction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The value of an edit: its text as an integer, 0 when it is none. An empty
// edit or a lone sign (the operator is about to type a number) is no value yet.
std::optional<int> wert(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u"-"_s || t == u"+"_s)
        return std::nullopt;
    bool ok = false;
    // A text that toInt rejects, such as "12a" or a number beyond the int range, gives 0 and so
    // leads to the error message.
    const int zahl = text.trimmed().toInt(&ok);
    return ok ? zahl : 0;
}

// Stores a value of at least 1; anything else is reported and set back to 1.
void uebernehmen(QLineEdit* edit, const QString& text, int& ziel, const QString& meldung) {
    const std::optional<int> zahl = wert(text);
    if (!zahl)
        return;
    // Example: "0" or "-3" fall through to the message; the edit then shows "1" and ziel becomes
    // 1.
    if (*zahl >= 1) {
        ziel = *zahl;
        return;
    }
    ui().message(meldung, Interaction::programTitle());
    // setText raises no textEdited, so this reset does not run the handler again.
    edit->setText(u"1"_s);
    ziel = 1;
}
} // namespace

TImportStartFolgeDialog::TImportStartFolgeDialog(QWidget* parent)
    : QDialog(parent), m_zeileEdit(new QLineEdit(u"1"_s, this)), m_spalteEdit(new QLineEdit(u"1"_s, this)) {
    setObjectName(u"ImportStartFolgeDialog"_s);
    setWindowTitle(u"Import Startfolge"_s);
    m_zeileEdit->setObjectName(u"ZeileEdit"_s);
    m_spalteEdit->setObjectName(u"SpalteEdit"_s);
    for (QLineEdit* edit : {m_zeileEdit, m_spalteEdit})
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(u"00000000"_s));
    connect(m_zeileEdit, &QLineEdit::textEdited, this, &TImportStartFolgeDialog::ZeileEditChange);
    connect(m_spalteEdit, &QLineEdit::textEdited, this, &TImportStartFolgeDialog::SpalteEditChange);

    auto* abbrechen = new QPushButton(u"Abbrechen"_s, this);
    abbrechen->setObjectName(u"AbbrechenButton"_s);
    // Only OK is default, so Enter confirms even while Abbrechen has focus.
    abbrechen->setAutoDefault(false);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"OKButton"_s);
    ok->setDefault(true);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* felder = new QGridLayout;
    felder->addWidget(new QLabel(u"ZEILE"_s, this), 0, 0);
    felder->addWidget(new QLabel(u"SPALTE"_s, this), 0, 1);
    felder->addWidget(m_zeileEdit, 1, 0);
    felder->addWidget(m_spalteEdit, 1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Import beginnen bei"_s, this));
    layout->addLayout(felder);
    layout->addLayout(knoepfe);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TImportStartFolgeDialog::ShowImportDialog(int& dieseZeile, int& dieseSpalte) {
    m_zeileEdit->setText(QString::number(Zeile));
    m_spalteEdit->setText(QString::number(Spalte));
    m_zeileEdit->setFocus();
    // Selected, so the first key typed replaces the old value.
    m_zeileEdit->selectAll();
    if (exec() != QDialog::Accepted)
        return false;
    dieseZeile = Zeile;
    dieseSpalte = Spalte;
    return true;
}

void TImportStartFolgeDialog::ZeileEditChange(const QString& text) {
    uebernehmen(m_zeileEdit, text, Zeile, u"Ungültige Zeilenauswahl!"_s);
}

void TImportStartFolgeDialog::SpalteEditChange(const QString& text) {
    uebernehmen(m_spalteEdit, text, Spalte, u"Ungültige Spaltenauswahl!"_s);
}
