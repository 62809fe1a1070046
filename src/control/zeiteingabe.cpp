#include "zeiteingabe.h"

#include "eingaben.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TZeitEingabe::TZeitEingabe(QWidget* parent)
    : QWidget(parent), m_durchgang(new TRadioGroup(u"Rennen"_s, {u"1. Lauf"_s, u"2. Lauf"_s}, this)) {
    m_durchgang->setNamen(u"DurchgangRadioGroup"_s);
    m_durchgang->setItemIndex(0);
    connect(m_durchgang, &TRadioGroup::geklickt, this, &TZeitEingabe::laufGeklickt);

    auto* zeiten = new QGridLayout;
    zeiten->addWidget(new QLabel(u"Laufzeiten"_s, this), 0, 0, 1, 4);
    zeiten->addWidget(new QLabel(u"Disq."_s, this), 1, 1, Qt::AlignHCenter);
    zeiten->addWidget(new QLabel(u"Min."_s, this), 1, 2);
    zeiten->addWidget(new QLabel(u"Sek."_s, this), 1, 3);
    for (int lauf = 1; lauf <= 2; ++lauf) {
        const QString nummer = QString::number(lauf);
        Reihe& r = m_reihen[lauf - 1];
        r.disqualifikation = new QCheckBox(this);
        r.disqualifikation->setObjectName(u"DisqualifikationLauf"_s + nummer + u"CheckBox"_s);
        r.minuten = new QLineEdit(this);
        r.minuten->setObjectName(u"Lauf"_s + nummer + u"MinutenEdit"_s);
        r.minuten->setFixedWidth(r.minuten->fontMetrics().horizontalAdvance(u"00000"_s) + 12);
        r.sekunden = new QLineEdit(this);
        r.sekunden->setObjectName(u"Lauf"_s + nummer + u"SekundenEdit"_s);
        r.sekunden->setFixedWidth(r.sekunden->fontMetrics().horizontalAdvance(u"00,0000"_s) + 12);
        zeiten->addWidget(new QLabel(nummer + u". Lauf"_s, this), lauf + 1, 0);
        zeiten->addWidget(r.disqualifikation, lauf + 1, 1, Qt::AlignHCenter);
        zeiten->addWidget(r.minuten, lauf + 1, 2);
        zeiten->addWidget(r.sekunden, lauf + 1, 3);
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_durchgang);
    layout->addSpacing(12);
    layout->addLayout(zeiten);
    laufFreigeben(1);
}

TZeitEingabe::Zeile TZeitEingabe::zeile(int lauf) const {
    const Reihe& r = reihe(lauf);
    return {r.disqualifikation->isChecked(), r.minuten->text(), r.sekunden->text()};
}

void TZeitEingabe::laufFreigeben(int lauf) {
    for (int l = 1; l <= 2; ++l) {
        const Reihe& r = reihe(l);
        for (QWidget* feld : {static_cast<QWidget*>(r.disqualifikation), static_cast<QWidget*>(r.minuten),
                              static_cast<QWidget*>(r.sekunden)})
            feld->setEnabled(l == lauf);
    }
}

void TZeitEingabe::starterZeigen(const TStarter& starter) {
    for (int lauf = 1; lauf <= 2; ++lauf) {
        const Reihe& r = reihe(lauf);
        const ZeitFelder felder = ZeitFelderFuer(starter.Zeit(lauf));
        r.minuten->setText(felder.minuten);
        r.sekunden->setText(felder.sekunden);
        r.disqualifikation->setChecked(starter.Disqualifiziert(lauf));
    }
}

void TZeitEingabe::unbekannteNummerZeigen() {
    reihe(1).minuten->clear();
    reihe(1).sekunden->clear();
    reihe(2).minuten->setText(u"0"_s);
    reihe(2).sekunden->setText(u"0"_s);
}

void TZeitEingabe::zeitenLeeren() {
    for (const Reihe& r : m_reihen) {
        r.minuten->clear();
        r.sekunden->clear();
    }
}
