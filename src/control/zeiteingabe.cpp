/*
 * Builds the time entry widget: a run selector beside a grid with one row per run, with small
 * methods that read or set those rows. The run group and the d.n.s. and d.n.f. buttons only emit
 * signals; the widget records nothing itself, so the caller decides what a click changes and shows
 * the result with starterZeigen or ausfaelleZeigen. Each method that sets the rows sets both of
 * them, but only the row given to laufFreigeben takes input, and the constructor starts with run
 * 1.
 */
#include "zeiteingabe.h"

#include "eingaben.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TZeitEingabe::TZeitEingabe(QWidget* parent)
    : QWidget(parent), m_durchgang(new TRadioGroup(u"Rennen"_s, {u"1. Lauf"_s, u"2. Lauf"_s}, this)) {
    m_durchgang->setNamen(u"DurchgangRadioGroup"_s);
    m_durchgang->setItemIndex(0);
    // The group's index is forwarded unchanged, 0 or 1, one less than the run number that the
    // other methods take.
    connect(m_durchgang, &TRadioGroup::geklickt, this, &TZeitEingabe::laufGeklickt);

    auto* zeiten = new QGridLayout;
    zeiten->addWidget(new QLabel(u"Laufzeiten"_s, this), 0, 0, 1, 6);
    zeiten->addWidget(new QLabel(u"Disq."_s, this), 1, 1, Qt::AlignHCenter);
    zeiten->addWidget(new QLabel(u"Min."_s, this), 1, 4);
    zeiten->addWidget(new QLabel(u"Sek."_s, this), 1, 5);
    // The d.n.s. and d.n.f. buttons stay out of the tab chain: the operator
    // tabs from the seconds straight to the update button, and reaches them
    // by their keys instead.
    const auto ausfallKnopf = [this](const QString& text, const QString& name, int lauf, Ausfall ausfall) {
        auto* knopf = new QPushButton(text, this);
        knopf->setObjectName(name);
        knopf->setCheckable(true);
        knopf->setFocusPolicy(Qt::NoFocus);
        knopf->setFixedWidth(knopf->fontMetrics().horizontalAdvance(text) + 16);
        connect(knopf, &QPushButton::clicked, this,
                [this, lauf, ausfall] { Q_EMIT ausfallGeklickt(lauf, ausfall); });
        return knopf;
    };
    // Grid layout: row 0 is the caption over all six columns, row 1 the headings, run n in row n +
    // 1; columns are label, disqualification, n.a.S., n.i.Z., minutes and seconds.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        const QString nummer = QString::number(lauf);
        Reihe& r = m_reihen[lauf - 1];
        r.disqualifikation = new QCheckBox(this);
        r.disqualifikation->setObjectName(u"DisqualifikationLauf"_s + nummer + u"CheckBox"_s);
        r.nichtAngetreten =
            ausfallKnopf(u"n.a.S."_s, u"NichtAngetreten"_s + nummer, lauf, Ausfall::NichtAngetreten);
        r.nichtImZiel = ausfallKnopf(u"n.i.Z."_s, u"NichtImZiel"_s + nummer, lauf, Ausfall::NichtImZiel);
        r.minuten = new QLineEdit(this);
        r.minuten->setObjectName(u"Lauf"_s + nummer + u"MinutenEdit"_s);
        // Both time edits are sized to show a sample text ("00000", "00,0000") plus 12 pixels.
        r.minuten->setFixedWidth(r.minuten->fontMetrics().horizontalAdvance(u"00000"_s) + 12);
        r.sekunden = new QLineEdit(this);
        r.sekunden->setObjectName(u"Lauf"_s + nummer + u"SekundenEdit"_s);
        r.sekunden->setFixedWidth(r.sekunden->fontMetrics().horizontalAdvance(u"00,0000"_s) + 12);
        zeiten->addWidget(new QLabel(nummer + u". Lauf"_s, this), lauf + 1, 0);
        zeiten->addWidget(r.disqualifikation, lauf + 1, 1, Qt::AlignHCenter);
        zeiten->addWidget(r.nichtAngetreten, lauf + 1, 2);
        zeiten->addWidget(r.nichtImZiel, lauf + 1, 3);
        zeiten->addWidget(r.minuten, lauf + 1, 4);
        zeiten->addWidget(r.sekunden, lauf + 1, 5);
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_durchgang);
    layout->addSpacing(12);
    layout->addLayout(zeiten);
    // Only run 1 is editable at first, matching item 0 of the run group.
    laufFreigeben(1);
}

// reihe maps 1 to the first row and any other value to the second, so every lauf other than 1
// reads run 2.
TZeitEingabe::Zeile TZeitEingabe::zeile(int lauf) const {
    const Reihe& r = reihe(lauf);
    return {r.disqualifikation->isChecked(), r.minuten->text(), r.sekunden->text()};
}

// A widget of row l is enabled exactly when l equals lauf; laufFreigeben(2) disables the five
// widgets of run 1 and enables those of run 2, and a value outside 1..2 disables both rows.
void TZeitEingabe::laufFreigeben(int lauf) {
    for (int l = 1; l <= 2; ++l) {
        const Reihe& r = reihe(l);
        for (QWidget* feld : {static_cast<QWidget*>(r.disqualifikation),
                              static_cast<QWidget*>(r.nichtAngetreten), static_cast<QWidget*>(r.nichtImZiel),
                              static_cast<QWidget*>(r.minuten), static_cast<QWidget*>(r.sekunden)})
            feld->setEnabled(l == lauf);
    }
}

void TZeitEingabe::starterZeigen(const TStarter& starter) {
    for (int lauf = 1; lauf <= 2; ++lauf) {
        const Reihe& r = reihe(lauf);
        // The minutes and seconds texts of each run come from ZeitFelderFuer.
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

void TZeitEingabe::ausfaelleZeigen(const TVerbandsStarter& zusatz) {
    for (int lauf = 1; lauf <= 2; ++lauf) {
        const Reihe& r = reihe(lauf);
        // The record holds one flag per run, read at index lauf - 1.
        r.nichtAngetreten->setChecked(zusatz.NichtAngetreten[std::size_t(lauf - 1)]);
        r.nichtImZiel->setChecked(zusatz.NichtImZiel[std::size_t(lauf - 1)]);
    }
}
