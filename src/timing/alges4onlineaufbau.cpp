// The S4 window's widgets and how they are laid out; what they do is in
// alges4onlineform.cpp.

#include "alges4onlineform.h"

#include "platform/clock.h"
#include "platform/portverbindung.h"
#include "platform/sicherungsstatus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// How often the take-over delay looks at the clock.
constexpr int uebernahmeTakt = 100;

QPushButton* knopf(QWidget* parent, const QString& text, const QString& name) {
    auto* k = new QPushButton(text, parent);
    k->setObjectName(name);
    k->setAutoDefault(false);
    return k;
}

// Builds a large number display that starts at "?", the same text nummerZeigen uses for no number;
// its minimum size fits five digits at 36 pt bold, plus 16 pixels across and 12 down.
QLabel* panel(QWidget* parent, const QString& name) {
    auto* p = new QLabel(u"?"_s, parent);
    p->setObjectName(name);
    p->setAlignment(Qt::AlignCenter);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    // Without auto-fill, the white Window colour would not be painted behind the label.
    p->setAutoFillBackground(true);
    QPalette weiss = p->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    weiss.setColor(QPalette::WindowText, Qt::black);
    // nummerZeigen later changes WindowText to red for numbers missing from the start list.
    p->setPalette(weiss);
    QFont gross = p->font();
    gross.setPointSize(36);
    gross.setBold(true);
    p->setFont(gross);
    p->setMinimumSize(p->fontMetrics().horizontalAdvance(u"00000"_s) + 16, p->fontMetrics().height() + 12);
    return p;
}

// Builds an empty red, bold label that shows connection status or warnings only once text is set.
QLabel* hinweis(QWidget* parent, const QString& name) {
    auto* h = new QLabel(parent);
    h->setObjectName(name);
    QPalette rot = h->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    h->setPalette(rot);
    QFont fett = h->font();
    fett.setBold(true);
    h->setFont(fett);
    return h;
}

// The placeholder appears while the current index is -1, which auswahlFuellen sets after each
// refill; the minimum content length keeps the width steady as the list changes.
QComboBox* nummernAuswahl(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setPlaceholderText(u"andere Nr."_s);
    box->setMinimumContentsLength(8);
    return box;
}

} // namespace

// m_verbindung is initialised last from the combo box, button and status label built before it;
// members are initialised in declaration order, so those three must stay declared before
// m_verbindung.
TAlgeS4OnlineForm::TAlgeS4OnlineForm(RaceDocument& dokument, TImportStartFolgeDialog& importDialog,
                                     QWidget* parent)
    : QWidget(parent), m_dokument(dokument), m_importDialog(importDialog),
      m_comPortComboBox(new ComPortComboBox(this)),
      m_verbindenButton(knopf(this, u"Verbinden"_s, u"VerbindenButton"_s)),
      m_verbindungsStatus(hinweis(this, u"VerbindungsStatusLabel"_s)),
      m_importButton(knopf(this, u"Import"_s, u"ImportButton"_s)),
      m_startfolgeAusStartlisteButton(
          knopf(this, u"Startfolge aus Startliste"_s, u"StartfolgeAusStartlisteButton"_s)),
      m_testCheckBox(new QCheckBox(u"Manueller Test"_s, this)),
      m_startButton(knopf(this, u"START"_s, u"StartButton"_s)),
      m_stopButton(knopf(this, u"STOP"_s, u"StopButton"_s)),
      m_laufNummerLabel(new QLabel(u"1. Lauf"_s, this)), m_amStartPanel(panel(this, u"AmStartPanel"_s)),
      m_amStartHinweis(hinweis(this, u"AmStartHinweisLabel"_s)),
      m_startNummernListeComboBox(nummernAuswahl(this, u"StartNummernListeComboBox"_s)),
      m_dnsButton(knopf(this, u"d.n.s."_s, u"DNSButton"_s)),
      m_fehlimpulsStartButton(knopf(this, u"X"_s, u"FehlimpulsStartButton"_s)),
      m_startZeitenListBox(new QListWidget(this)), m_imZielPanel(panel(this, u"ImZielPanel"_s)),
      m_imZielHinweis(hinweis(this, u"ImZielHinweisLabel"_s)),
      m_zielNummernComboBox(nummernAuswahl(this, u"ZielNummernComboBox"_s)),
      m_dnfButton(knopf(this, u"d.n.f."_s, u"DNFButton"_s)),
      m_fehlimpulsStopButton(knopf(this, u"X"_s, u"FehlimpulsStopButton"_s)),
      m_zielZeitenListBox(new QListWidget(this)), m_laufZeitEdit(new QLineEdit(this)),
      m_uebernehmenButton(knopf(this, u"Übernehmen"_s, u"UebernehmenButton"_s)),
      m_autoUebernahmeCheckBox(new QCheckBox(u"Auto"_s, this)),
      m_uebernahmeIntervalComboBox(new QComboBox(this)), m_comMemo(new QPlainTextEdit(this)),
      m_uebernahmeTimer(new QTimer(this)),
      m_verbindung(new PortVerbindung(*m_comPortComboBox, *m_verbindenButton, *m_verbindungsStatus, 4800,
                                      u"COM Port auswählen!"_s, this)) {
    setObjectName(u"AlgeS4OnlineForm"_s);
    setWindowTitle(u"ALGE Timer S4"_s);
    // Makes the form a top-level window even though it has a parent.
    setWindowFlag(Qt::Window);

    m_comPortComboBox->setMinimumContentsLength(14);
    m_testCheckBox->setObjectName(u"TestCheckBox"_s);
    // The manual impulse buttons stay disabled until the test check box is clicked.
    m_startButton->setEnabled(false);
    m_stopButton->setEnabled(false);
    m_laufNummerLabel->setObjectName(u"LaufNummerLabel"_s);
    QFont fett = m_laufNummerLabel->font();
    fett.setBold(true);
    m_laufNummerLabel->setFont(fett);
    m_startZeitenListBox->setObjectName(u"StartZeitenListBox"_s);
    m_zielZeitenListBox->setObjectName(u"ZielZeitenListBox"_s);
    m_laufZeitEdit->setObjectName(u"LaufZeitEdit"_s);
    m_laufZeitEdit->setReadOnly(true);
    m_autoUebernahmeCheckBox->setObjectName(u"AutoUebernahmeCheckBox"_s);
    m_uebernahmeIntervalComboBox->setObjectName(u"UebernahmeIntervalComboBox"_s);
    // Items "1s" to "9s"; item i stands for (i + 1) × 1000 ms in UebernahmeIntervalComboBoxSelect,
    // so the preset index 4 is 5 s.
    for (int s = 1; s <= 9; ++s)
        m_uebernahmeIntervalComboBox->addItem(u"%1s"_s.arg(s));
    m_uebernahmeIntervalComboBox->setCurrentIndex(4);
    m_comMemo->setObjectName(u"ComMemo"_s);
    m_comMemo->setReadOnly(true);
    // The latest lines; all of them are in the device log.
    m_comMemo->setMaximumBlockCount(5000);
    m_comMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_uebernahmeTimer->setObjectName(u"UebernahmeTimer"_s);
    // A due take-over is therefore noticed at most one tick late.
    m_uebernahmeTimer->setInterval(uebernahmeTakt);

    // clicked fires only for the operator; TestCheckBoxClick flips the buttons from their current
    // state rather than reading the box.
    connect(m_testCheckBox, &QCheckBox::clicked, this, &TAlgeS4OnlineForm::TestCheckBoxClick);
    connect(m_startButton, &QPushButton::clicked, this, &TAlgeS4OnlineForm::StartTaste);
    connect(m_stopButton, &QPushButton::clicked, this, &TAlgeS4OnlineForm::StopTaste);
    connect(m_startNummernListeComboBox, &QComboBox::activated, this,
            &TAlgeS4OnlineForm::AndereStartNummerAmStart);
    connect(m_zielNummernComboBox, &QComboBox::activated, this, &TAlgeS4OnlineForm::AndereStartNummerImZiel);
    connect(m_dnsButton, &QPushButton::clicked, this, &TAlgeS4OnlineForm::DNSButtonClick);
    connect(m_dnfButton, &QPushButton::clicked, this, &TAlgeS4OnlineForm::DNFButtonClick);
    connect(m_fehlimpulsStartButton, &QPushButton::clicked, this,
            &TAlgeS4OnlineForm::FehlimpulsStartButtonClick);
    connect(m_fehlimpulsStopButton, &QPushButton::clicked, this,
            &TAlgeS4OnlineForm::FehlimpulsStopButtonClick);
    connect(m_uebernehmenButton, &QPushButton::clicked, this, &TAlgeS4OnlineForm::ZielZeitUebernehmen);
    connect(m_autoUebernahmeCheckBox, &QCheckBox::clicked, this,
            &TAlgeS4OnlineForm::AutoUebernahmeCheckBoxClick);
    connect(m_uebernahmeIntervalComboBox, &QComboBox::activated, this,
            &TAlgeS4OnlineForm::UebernahmeIntervalComboBoxSelect);
    connect(m_importButton, &QPushButton::clicked, this, &TAlgeS4OnlineForm::ImportButtonClick);
    connect(m_startfolgeAusStartlisteButton, &QPushButton::clicked, this,
            &TAlgeS4OnlineForm::StartfolgeAusStartlisteButtonClick);
    connect(m_uebernahmeTimer, &QTimer::timeout, this, &TAlgeS4OnlineForm::UebernahmeTimerTimer);
    // Lines of 21 characters at 4800 baud take 46 ms; the port's thread drops
    // one not complete 500 ms after its first byte, logs every line and hands
    // it here whole. A new connection begins with a clean line.
    m_verbindung->rahmenSchneiden(500);
    m_verbindung->geraetSetzen(u"ALGE Timer S4"_s);
    // Log entries carry the run number, and UpdateAlgeS4LaufNummer renews it on each change of
    // run.
    m_verbindung->protokollSetzen(u"s4"_s, AktuelleLaufNummer);
    connect(m_verbindung, &PortVerbindung::rahmenEmpfangen, this, &TAlgeS4OnlineForm::rahmenEmpfangen);

    auto* oben = new QHBoxLayout;
    oben->addWidget(m_comPortComboBox);
    oben->addWidget(m_verbindenButton);
    oben->addSpacing(12);
    oben->addWidget(m_importButton);
    oben->addWidget(m_startfolgeAusStartlisteButton);
    oben->addSpacing(12);
    oben->addWidget(m_testCheckBox);
    oben->addWidget(m_startButton);
    oben->addWidget(m_stopButton);
    oben->addStretch(1);
    oben->addWidget(m_laufNummerLabel);

    // Builds one column: title, then the number panel with the number chooser and two buttons
    // beside it, then the hint, the list title and the list, which takes the spare height; it
    // returns the layout so the finish column can take one more row.
    const auto seite = [this](const QString& titel, QLabel* panel, QLabel* hinweis, QComboBox* auswahl,
                              QPushButton* status, QPushButton* verwerfen, const QString& listenTitel,
                              QWidget* liste) {
        auto* spalte = new QVBoxLayout;
        spalte->addWidget(new QLabel(titel, this));
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(panel, 1);
        auto* knoepfe = new QVBoxLayout;
        knoepfe->addWidget(auswahl);
        auto* zwei = new QHBoxLayout;
        zwei->addWidget(status);
        zwei->addWidget(verwerfen);
        knoepfe->addLayout(zwei);
        knoepfe->addStretch(1);
        reihe->addLayout(knoepfe);
        spalte->addLayout(reihe);
        spalte->addWidget(hinweis);
        spalte->addWidget(new QLabel(listenTitel, this));
        spalte->addWidget(liste, 1);
        return spalte;
    };
    // The X buttons are at most twice their own height wide.
    m_fehlimpulsStartButton->setMaximumWidth(m_fehlimpulsStartButton->sizeHint().height() * 2);
    m_fehlimpulsStopButton->setMaximumWidth(m_fehlimpulsStopButton->sizeHint().height() * 2);

    auto* zielSeite =
        seite(u"Im Ziel erwartet"_s, m_imZielPanel, m_imZielHinweis, m_zielNummernComboBox, m_dnfButton,
              m_fehlimpulsStopButton, u"Zielzeiten/Netto-Laufzeit"_s, m_zielZeitenListBox);
    auto* uebernahme = new QHBoxLayout;
    uebernahme->addWidget(m_laufZeitEdit, 1);
    uebernahme->addWidget(m_uebernehmenButton);
    uebernahme->addWidget(m_autoUebernahmeCheckBox);
    uebernahme->addWidget(m_uebernahmeIntervalComboBox);
    zielSeite->addLayout(uebernahme);

    auto* mitte = new QHBoxLayout;
    // Start and finish columns both have stretch 1 and share the width equally.
    mitte->addLayout(seite(u"Nächster Starter"_s, m_amStartPanel, m_amStartHinweis,
                           m_startNummernListeComboBox, m_dnsButton, m_fehlimpulsStartButton,
                           u"Auf der Strecke/Startzeiten"_s, m_startZeitenListBox),
                     1);
    mitte->addSpacing(16);
    mitte->addLayout(zielSeite, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(m_verbindungsStatus);
    layout->addWidget(SicherungsHinweisErstellen(this));
    // Stretch 3 against the memo's 1 gives the columns three quarters of the spare height.
    layout->addLayout(mitte, 3);
    layout->addWidget(new QLabel(u"Emfangene Daten"_s, this));
    layout->addWidget(m_comMemo, 1);
    resize(760, 620);

    // The log holds changes of the marks; the empty start is none.
    m_protokollierterStand = m_zeitnahme.standText();
    // The program-wide log stamps its entries with the same clock the form uses for impulses.
    Zeitnahmeprotokoll::programm().uhrSetzen([] { return Clock::current().now(); });
    // The first anzeigen fills every control; its standProtokollieren finds the state equal to
    // m_protokollierterStand and logs nothing.
    anzeigen();
}
