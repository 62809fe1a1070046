/*
 * Builds the control window's view selection: a label that signals a click, an editable box with
 * four views, and five information edits. The box's text decides the view, so ansicht() maps that
 * text back to a position, and every edit of a line re-sends all five lines.
 */
#include "ansichtauswahl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Only the left button signals; every press still reaches QLabel's own handling.
void TKlickLabel::mousePressEvent(QMouseEvent* ereignis) {
    if (ereignis->button() == Qt::LeftButton)
        Q_EMIT geklickt();
    QLabel::mousePressEvent(ereignis);
}

TAnsichtAuswahl::TAnsichtAuswahl(QWidget* parent) : QWidget(parent), m_ansichtComboBox(new QComboBox(this)) {
    auto* ansichtLabel = new TKlickLabel(u"Ansicht"_s, this);
    ansichtLabel->setObjectName(u"AnsichtLabel"_s);
    ansichtLabel->setToolTip(u"Anzeigetafel auf volle Bildschirmgröße"_s);
    connect(ansichtLabel, &TKlickLabel::geklickt, this, &TAnsichtAuswahl::ansichtLabelGeklickt);

    m_ansichtComboBox->setObjectName(u"AnsichtComboBox"_s);
    m_ansichtComboBox->setEditable(true);
    // Typed text never becomes an entry, so the box keeps its four views and an unknown text
    // yields Ansicht::Keine.
    m_ansichtComboBox->setInsertPolicy(QComboBox::NoInsert);
    m_ansichtComboBox->addItems({u"Willkommen"_s, u"laufender Wettkampf"_s,
                                 u"Ranglisten (automatische Umschaltung)"_s, u"Aktuelle Informationen"_s});
    m_ansichtComboBox->setCurrentIndex(Ansicht::Willkommen);
    m_ansichtComboBox->setMinimumContentsLength(34);
    // An editable box changes its current text with each keystroke as well as with each choice.
    connect(m_ansichtComboBox, &QComboBox::currentTextChanged, this, &TAnsichtAuswahl::ansichtGeaendert);

    auto* infos = new QVBoxLayout;
    infos->setSpacing(2);
    infos->addWidget(new QLabel(u"Ausgabe aktueller Informationen (5 Zeilen)"_s, this));
    for (std::size_t i = 0; i < m_infoEdits.size(); ++i) {
        m_infoEdits[i] = new QLineEdit(this);
        m_infoEdits[i]->setObjectName(u"Info%1Edit"_s.arg(i + 1));
        connect(m_infoEdits[i], &QLineEdit::textChanged, this,
                [this] { Q_EMIT infoZeilenGeaendert(infoZeilen()); });
        infos->addWidget(m_infoEdits[i]);
    }

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ansichtLabel, 0, 0);
    layout->addWidget(m_ansichtComboBox, 1, 0);
    layout->setRowMinimumHeight(2, 8);
    layout->addLayout(infos, 3, 0);
}

int TAnsichtAuswahl::ansicht() const {
    // The match is exact and case-sensitive: typing willkommen finds no entry and gives -1.
    return m_ansichtComboBox->findText(m_ansichtComboBox->currentText(),
                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TAnsichtAuswahl::ansichtSetzen(int ansicht) {
    // Negative or too large values, Ansicht::Keine included, are ignored.
    if (ansicht >= 0 && ansicht < m_ansichtComboBox->count())
        m_ansichtComboBox->setCurrentIndex(ansicht);
}

InfoZeilen TAnsichtAuswahl::infoZeilen() const {
    InfoZeilen zeilen;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        zeilen[i] = m_infoEdits[i]->text();
    return zeilen;
}
