/*
 * Builds a framed group of radio buttons from a list of item texts, each registered in one
 * QButtonGroup with its zero-based position as id, so that id is the index every method takes and
 * returns, and a click leaves through geklickt with it.
 */
#include "radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& titel, const QStringList& items, QWidget* parent)
    : QGroupBox(titel, parent), m_knoepfe(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* knopf = new QRadioButton(items.at(i), this);
        m_knoepfe->addButton(knopf, i);
        layout->addWidget(knopf);
    }
    connect(m_knoepfe, &QButtonGroup::idClicked, this, &TRadioGroup::geklickt);
}

// checkedId gives -1 while no button is checked, as right after construction, since the
// constructor checks none.
int TRadioGroup::itemIndex() const {
    return m_knoepfe->checkedId();
}

// An index with no button is ignored, leaving the current choice as it is.
void TRadioGroup::setItemIndex(int index) {
    if (QAbstractButton* knopf = m_knoepfe->button(index))
        knopf->setChecked(true);
}

QRadioButton* TRadioGroup::item(int index) const {
    return qobject_cast<QRadioButton*>(m_knoepfe->button(index));
}

void TRadioGroup::setNamen(const QString& name) {
    setObjectName(name);
    const QList<QAbstractButton*> knoepfe = m_knoepfe->buttons();
    // The suffix comes from the button's id plus one, so index 0 of "Durchgang" becomes
    // "Durchgang1".
    for (QAbstractButton* knopf : knoepfe)
        knopf->setObjectName(name + QString::number(m_knoepfe->id(knopf) + 1));
}
