#include "alges4onlineform.h"

#include "importstartfolgedialog.h"

#include "displays/anzeige.h"
#include "model/laufzeit.h"
#include "model/startliste.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/interaction.h"
#include "platform/portverbindung.h"
#include "platform/sicherungsstatus.h"
#include "timing/decoder/s4zeile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The tail of an import's message when the start order could not take every number.
QString verworfenText(int verworfen) {
    if (verworfen == 0)
        return {};
    return u"\n%1 weitere Startnummern wurden nicht übernommen: die Startfolge fasst höchstens %2 Starter."_s
        .arg(verworfen)
        .arg(TStarterListe::MaxStarts);
}

const QString andereNr = u"andere Nr."_s;
// How often the take-over delay looks at the clock.
constexpr int uebernahmeTakt = 100;

void melden(const QString& text) {
    ui().message(text, Interaction::programTitle());
}

QPushButton* knopf(QWidget* parent, const QString& text, const QString& name) {
    auto* k = new QPushButton(text, parent);
    k->setObjectName(name);
    k->setAutoDefault(false);
    return k;
}

QLabel* panel(QWidget* parent, const QString& name) {
    auto* p = new QLabel(u"?"_s, parent);
    p->setObjectName(name);
    p->setAlignment(Qt::AlignCenter);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setAutoFillBackground(true);
    QPalette weiss = p->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    weiss.setColor(QPalette::WindowText, Qt::black);
    p->setPalette(weiss);
    QFont gross = p->font();
    gross.setPointSize(36);
    gross.setBold(true);
    p->setFont(gross);
    p->setMinimumSize(p->fontMetrics().horizontalAdvance(u"00000"_s) + 16, p->fontMetrics().height() + 12);
    return p;
}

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

QComboBox* nummernAuswahl(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setPlaceholderText(andereNr);
    box->setMinimumContentsLength(8);
    return box;
}

void auswahlFuellen(QComboBox* box, const std::vector<std::int32_t>& nummern) {
    const QSignalBlocker sperre(box);
    box->clear();
    for (const std::int32_t nummer : nummern)
        box->addItem(QString::number(nummer));
    // The box shows "andere Nr." until the operator chooses.
    box->setCurrentIndex(-1);
}
} // namespace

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
    setWindowFlag(Qt::Window);

    m_comPortComboBox->setMinimumContentsLength(14);
    m_testCheckBox->setObjectName(u"TestCheckBox"_s);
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
    for (int s = 1; s <= 9; ++s)
        m_uebernahmeIntervalComboBox->addItem(u"%1s"_s.arg(s));
    m_uebernahmeIntervalComboBox->setCurrentIndex(4);
    m_comMemo->setObjectName(u"ComMemo"_s);
    m_comMemo->setReadOnly(true);
    // The latest lines; all of them are in the device log.
    m_comMemo->setMaximumBlockCount(5000);
    m_comMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_uebernahmeTimer->setObjectName(u"UebernahmeTimer"_s);
    m_uebernahmeTimer->setInterval(uebernahmeTakt);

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
    layout->addLayout(mitte, 3);
    layout->addWidget(new QLabel(u"Emfangene Daten"_s, this));
    layout->addWidget(m_comMemo, 1);
    resize(760, 620);

    // The log holds changes of the marks; the empty start is none.
    m_protokollierterStand = m_zeitnahme.standText();
    Zeitnahmeprotokoll::programm().uhrSetzen([] { return Clock::current().now(); });
    anzeigen();
}

TAlgeS4OnlineForm::~TAlgeS4OnlineForm() = default;

void TAlgeS4OnlineForm::startfolgeZurueckholen(const TStarterListe& startfolge, bool autoUebernahme,
                                               int intervallMs) {
    m_zeitnahme.startfolgeZurueckholen(startfolge);
    m_zeitnahme.autoUebernahmeSetzen(autoUebernahme);
    m_zeitnahme.uebernahmeIntervalSetzen(intervallMs);
    m_zeitnahme.uebernahmeTimerStoppen();
    {
        const QSignalBlocker sperre(m_uebernahmeIntervalComboBox);
        m_uebernahmeIntervalComboBox->setCurrentIndex(std::clamp(intervallMs / 1000 - 1, 0, 8));
    }
    anzeigen();
}

void TAlgeS4OnlineForm::AlgeS4OnlineFenster(int dieseLaufNummer) {
    UpdateAlgeS4LaufNummer(dieseLaufNummer);
    anzeigen();
    if (isHidden())
        show();
    raise();
    activateWindow();
    if (!m_zurueckholen.empty())
        markenZurueckholen();
}

void TAlgeS4OnlineForm::markenZurueckholenAnbieten(std::vector<ProtokollEintrag> eintraege) {
    m_zurueckholen = std::move(eintraege);
}

// The marks of the crashed run are those of its last entry of the marks, and
// the impulses logged after that entry (a crash between the line and its
// entry of the marks) on top.
void TAlgeS4OnlineForm::markenZurueckholen() {
    const std::vector<ProtokollEintrag> eintraege = std::exchange(m_zurueckholen, {});
    const QString s4 = u"s4"_s;
    std::size_t ab = 0;
    for (std::size_t i = 0; i < eintraege.size(); ++i)
        if (eintraege[i].instrument == s4 && eintraege[i].art == QLatin1StringView(ProtokollArt::S4Stand))
            ab = i;
    S4Zeitnahme zurueck = m_zeitnahme;
    const std::size_t startVorher = zurueck.startZeiten().size();
    const std::size_t zielVorher = zurueck.zielZeiten().size();
    for (std::size_t i = ab; i < eintraege.size(); ++i) {
        const ProtokollEintrag& e = eintraege[i];
        if (e.instrument != s4)
            continue;
        if (e.art == QLatin1StringView(ProtokollArt::S4Stand)) {
            if (i == ab)
                zurueck.standZurueckholen(e.daten);
            continue;
        }
        if (e.art != QLatin1StringView(ProtokollArt::Rahmen))
            continue;
        QByteArrayView daten = e.daten;
        while (!daten.isEmpty() && (daten.back() == '\r' || daten.back() == '\n'))
            daten.chop(1);
        const S4Zeile zeile = S4ZeileDekodieren(daten, true);
        if (zeile.vollstaendig && zeile.impuls == S4Impuls::Start)
            zurueck.StartzeitEmpfangen(zeile.zeitText);
        else if (zeile.vollstaendig && zeile.impuls == S4Impuls::Ziel)
            zurueck.ZielzeitEmpfangen(zeile.zeitText, Clock::current().now());
    }
    // Nothing is taken over by itself.
    zurueck.uebernahmeTimerStoppen();
    const std::size_t starts = zurueck.startZeiten().size() - startVorher;
    const std::size_t ziele = zurueck.zielZeiten().size() - zielVorher;
    if (starts + ziele == 0)
        return;
    if (!ui().question(u"Das Programm wurde nicht ordnungsgemäß beendet. Im Zeitnahme-Protokoll stehen %1 "
                       "Startzeiten von Läufern auf der Strecke und %2 nicht übernommene Zielzeiten.\n"
                       "Sollen sie in ihre Listen zurückgeholt werden?"_s.arg(starts)
                           .arg(ziele),
                       u"Zeiten zurückholen"_s))
        return;
    m_zeitnahme = zurueck;
    anzeigen();
}

void TAlgeS4OnlineForm::UpdateAlgeS4LaufNummer(int dieseLaufNummer) {
    AktuelleLaufNummer = dieseLaufNummer == 2 ? 2 : 1;
    m_laufNummerLabel->setText(u"%1. Lauf"_s.arg(AktuelleLaufNummer));
    m_verbindung->protokollSetzen(u"s4"_s, AktuelleLaufNummer);
    // Whether the competitor at the finish already has a time depends on the run.
    anzeigen();
}

void TAlgeS4OnlineForm::StartListeGeaendert() {
    anzeigen();
}

bool TAlgeS4OnlineForm::inStartliste(std::int32_t nummer) const {
    return StarterMitNummer(nummer, m_dokument.startListe) != nullptr;
}

void TAlgeS4OnlineForm::nummerZeigen(QLabel* panel, QLabel* hinweis, std::int32_t nummer) {
    panel->setText(nummer > 0 ? QString::number(nummer) : u"?"_s);
    const bool fehlt = nummer > 0 && !inStartliste(nummer);
    QPalette p = panel->palette();
    p.setColor(QPalette::WindowText, fehlt ? Qt::red : Qt::black);
    panel->setPalette(p);
    hinweis->setText(fehlt ? u"Startnummer nicht in der Startliste!"_s : QString());
}

void TAlgeS4OnlineForm::anzeigen() {
    nummerZeigen(m_amStartPanel, m_amStartHinweis, m_zeitnahme.amStart());
    auswahlFuellen(m_startNummernListeComboBox, m_zeitnahme.wartendeNummern());

    m_startZeitenListBox->clear();
    std::vector<std::int32_t> aufDerStrecke;
    for (const TZeitmarke& marke : m_zeitnahme.startZeiten()) {
        QString zeile = u"%1 -> %2"_s.arg(marke.StartNummer).arg(marke.Zeitstring);
        if (!inStartliste(marke.StartNummer))
            zeile += u"  (nicht in der Startliste)"_s;
        m_startZeitenListBox->addItem(zeile);
        aufDerStrecke.push_back(marke.StartNummer);
    }
    auswahlFuellen(m_zielNummernComboBox, aufDerStrecke);
    nummerZeigen(m_imZielPanel, m_imZielHinweis, m_zeitnahme.imZiel());
    // A time for this one is only stored on the operator's word.
    if (m_imZielHinweis->text().isEmpty())
        if (const TStarter* s = StarterMitNummer(m_zeitnahme.imZiel(), m_dokument.startListe);
            s && s->Zeit(AktuelleLaufNummer) != 0)
            m_imZielHinweis->setText(
                u"Startnummer hat im %1. Lauf bereits eine Zeit!"_s.arg(AktuelleLaufNummer));

    // The operator's choice of a finish mark is of the mark: it stays chosen
    // while impulses refill the list.
    const QListWidgetItem* gewaehlt = m_zielZeitenListBox->currentItem();
    const QVariant gewaehlteMarke =
        gewaehlt && gewaehlt->isSelected() ? gewaehlt->data(Qt::UserRole) : QVariant();
    {
        const QSignalBlocker sperre(m_zielZeitenListBox);
        m_zielZeitenListBox->clear();
        for (const TZeitmarke& marke : m_zeitnahme.zielZeiten()) {
            auto* eintrag = new QListWidgetItem(u"? "_s + marke.Zeitstring, m_zielZeitenListBox);
            eintrag->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(marke.Kennung));
            if (gewaehlteMarke.isValid() && gewaehlteMarke.toULongLong() == marke.Kennung)
                m_zielZeitenListBox->setCurrentItem(eintrag);
        }
    }

    if (m_zeitnahme.laufZeit() > 0)
        m_laufZeitEdit->setText(
            u"%1 -> %2"_s.arg(m_zeitnahme.laufZeitNummer()).arg(LaufzeitText(m_zeitnahme.laufZeit())));
    else
        m_laufZeitEdit->clear();

    {
        const QSignalBlocker sperre(m_autoUebernahmeCheckBox);
        m_autoUebernahmeCheckBox->setChecked(m_zeitnahme.autoUebernahme());
    }
    timerNachfuehren();
    standProtokollieren();
    Q_EMIT zustandGeaendert();
}

void TAlgeS4OnlineForm::timerNachfuehren() {
    if (m_zeitnahme.uebernahmeTimerAktiv() && !m_uebernahmeTimer->isActive())
        m_uebernahmeTimer->start();
    else if (!m_zeitnahme.uebernahmeTimerAktiv())
        m_uebernahmeTimer->stop();
}

// From the port's thread, which logged the line before it came here.
void TAlgeS4OnlineForm::rahmenEmpfangen(const Rahmen& rahmen) {
    zeileVerarbeiten(rahmen.daten, !rahmen.verworfen);
    protokollFehlerMelden();
}

void TAlgeS4OnlineForm::protokollFehlerMelden() {
    // A log that cannot be written is said once; the timing goes on.
    if (std::optional<QString> fehler = Zeitnahmeprotokoll::programm().neuerFehler())
        melden(*fehler);
}

void TAlgeS4OnlineForm::standProtokollieren() {
    if (m_standZurueckhalten)
        return;
    QByteArray stand = m_zeitnahme.standText();
    if (stand == m_protokollierterStand)
        return;
    if (Zeitnahmeprotokoll::programm().eintrag(u"s4", AktuelleLaufNummer, ProtokollArt::S4Stand, stand))
        m_protokollierterStand = std::move(stand);
}

void TAlgeS4OnlineForm::ZeileEmpfangen(QByteArrayView daten, bool abgeschlossen) {
    Zeitnahmeprotokoll::programm().rahmen(
        u"s4", AktuelleLaufNummer,
        Rahmen{daten.toByteArray(), abgeschlossen ? QByteArray("\r") : QByteArray(), 0, !abgeschlossen});
    zeileVerarbeiten(daten, abgeschlossen);
    protokollFehlerMelden();
}

void TAlgeS4OnlineForm::zeileVerarbeiten(QByteArrayView daten, bool abgeschlossen) {
    const S4Zeile zeile = S4ZeileDekodieren(daten, abgeschlossen);
    if (zeile.vollstaendig && zeile.impuls == S4Impuls::Start) {
        signalton();
        StartzeitEmpfangen(zeile.zeitText);
    } else if (zeile.vollstaendig && zeile.impuls == S4Impuls::Ziel) {
        signalton();
        ZielzeitEmpfangen(zeile.zeitText);
    }
    m_comMemo->appendPlainText(zeile.text);
}

void TAlgeS4OnlineForm::StartzeitEmpfangen(const QString& zeit) {
    m_zeitnahme.StartzeitEmpfangen(zeit);
    anzeigen();
}

void TAlgeS4OnlineForm::ZielzeitEmpfangen(const QString& zeit) {
    m_zeitnahme.ZielzeitEmpfangen(zeit, Clock::current().now());
    anzeigen();
}

void TAlgeS4OnlineForm::StartTaste() {
    const QString zeit = UhrzeitText(Clock::current().now().time());
    StartzeitEmpfangen(zeit);
    m_comMemo->appendPlainText(u"????  SZ "_s + zeit);
}

void TAlgeS4OnlineForm::StopTaste() {
    const QString zeit = UhrzeitText(Clock::current().now().time());
    ZielzeitEmpfangen(zeit);
    m_comMemo->appendPlainText(u"????  K1 "_s + zeit);
}

void TAlgeS4OnlineForm::TestCheckBoxClick() {
    const bool an = !m_startButton->isEnabled();
    m_startButton->setEnabled(an);
    m_stopButton->setEnabled(an);
}

void TAlgeS4OnlineForm::AndereStartNummerAmStart(int index) {
    const std::int32_t nummer = m_startNummernListeComboBox->itemText(index).toInt();
    m_zeitnahme.AndereStartNummerAmStart(nummer);
    anzeigen();
}

void TAlgeS4OnlineForm::AndereStartNummerImZiel(int index) {
    const std::int32_t nummer = m_zielNummernComboBox->itemText(index).toInt();
    m_zeitnahme.AndereStartNummerImZiel(nummer);
    anzeigen();
}

void TAlgeS4OnlineForm::DNSButtonClick() {
    const std::int32_t nummer = m_zeitnahme.amStart();
    if (nummer <= 0) {
        melden(u"Keine Startnummer ausgewählt!"_s);
        return;
    }
    if (!ui().question(u"Startnummer %1 nicht am Start?"_s.arg(nummer), u"Starter nicht am Start"_s))
        return;
    m_zeitnahme.NichtAmStart();
    anzeigen();
}

void TAlgeS4OnlineForm::DNFButtonClick() {
    const std::int32_t nummer = m_zeitnahme.imZiel();
    if (nummer <= 0) {
        melden(u"Keine Startnummer ausgewählt!"_s);
        return;
    }
    if (!ui().question(u"Startnummer %1 nicht im Ziel?"_s.arg(nummer), u"Starter nicht im Ziel"_s))
        return;
    m_zeitnahme.NichtImZiel();
    anzeigen();
}

void TAlgeS4OnlineForm::FehlimpulsStartButtonClick() {
    if (!ui().question(u"Soll die letzte Startzeit verworfen werden (z.B. wegen Fehlimpuls)?"_s,
                       u"Startimpuls verwerfen"_s))
        return;
    m_zeitnahme.StartimpulsVerwerfen();
    anzeigen();
}

// A mark chosen in the list is discarded, else the last one.
void TAlgeS4OnlineForm::FehlimpulsStopButtonClick() {
    const QListWidgetItem* gewaehlt = m_zielZeitenListBox->currentItem();
    if (gewaehlt && gewaehlt->isSelected()) {
        // The question keeps the device running: the mark is held by its identity.
        const std::uint64_t kennung = gewaehlt->data(Qt::UserRole).toULongLong();
        const QString zeit = gewaehlt->text().mid(2);
        if (!ui().question(
                u"Soll die gewählte Zielzeit %1 verworfen werden (z.B. wegen Fehlimpuls)?"_s.arg(zeit),
                u"Stopimpuls verwerfen"_s))
            return;
        m_zeitnahme.ZielimpulsVerwerfen(kennung);
        m_zielZeitenListBox->setCurrentItem(nullptr);
        anzeigen();
        return;
    }
    if (!ui().question(u"Soll die letzte Zielzeit verworfen werden (z.B. wegen Fehlimpuls)?"_s,
                       u"Stopimpuls verwerfen"_s))
        return;
    m_zeitnahme.ZielimpulsVerwerfen();
    anzeigen();
}

void TAlgeS4OnlineForm::ZielZeitUebernehmen() {
    LaufzeitUebernehmen(false);
}

void TAlgeS4OnlineForm::UebernahmeTimerTimer() {
    if (m_zeitnahme.uebernahmeFaellig(Clock::current().now()))
        LaufzeitUebernehmen(true);
    else
        timerNachfuehren();
}

void TAlgeS4OnlineForm::UebernahmeIntervalComboBoxSelect(int index) {
    m_zeitnahme.uebernahmeIntervalSetzen((index + 1) * 1000);
    Q_EMIT zustandGeaendert();
}

void TAlgeS4OnlineForm::AutoUebernahmeCheckBoxClick(bool an) {
    m_zeitnahme.autoUebernahmeSetzen(an);
    timerNachfuehren();
    Q_EMIT zustandGeaendert();
}

// The time goes into the competitor's record of the current run with a new
// start index; the race document tells the displays, the grid, the live
// results and the backup copy. A time the competitor already has in the run is
// replaced only on the operator's word.
void TAlgeS4OnlineForm::LaufzeitUebernehmen(bool automatisch) {
    const int lauf = AktuelleLaufNummer;
    std::optional<S4Uebernahme> uebernahme;
    switch (m_zeitnahme.UebernahmePruefen(m_dokument.startListe, lauf, automatisch)) {
    case S4UebernahmeSchritt::Warten:
        anzeigen();
        return;
    case S4UebernahmeSchritt::Fragen: {
        const S4Uebernahme anstehend = *m_zeitnahme.anstehendeUebernahme();
        const TStarter* bisher = StarterMitNummer(anstehend.startNummer, m_dokument.startListe);
        anzeigen();
        if (!ui().question(u"Startnummer %1 hat im %2. Lauf bereits die Zeit %3, die neue Zeit ist %4.\n"_s
                                   .arg(anstehend.startNummer)
                                   .arg(lauf)
                                   .arg(LaufzeitText(bisher ? bisher->Zeit(lauf) : 0),
                                        LaufzeitText(anstehend.laufZeit)) +
                               u"Soll die bereits bestehende Zeit ersetzt werden?"_s,
                           u"Gültiger Zeiteintrag bereits vorhanden"_s))
            return;
        // Impulses and choices may have changed the pending time meanwhile:
        // the answer was given for this one only.
        uebernahme = m_zeitnahme.LaufzeitUebernehmen(anstehend);
        if (!uebernahme) {
            anzeigen();
            return;
        }
        break;
    }
    default:
        uebernahme = m_zeitnahme.LaufzeitUebernehmen();
        break;
    }
    // The marks of the time leave the log's list only once the time is in the
    // backup copy: a crash in between leaves them to be taken back.
    m_standZurueckhalten = true;
    anzeigen();
    m_standZurueckhalten = false;
    if (!uebernahme) {
        standProtokollieren();
        return;
    }
    TStartListe& liste = m_dokument.startListe;
    TStarter* starter = StarterMitNummer(uebernahme->startNummer, liste);
    if (!starter) {
        melden(u"Startnummer %1 ist nicht in der Startliste! Die Laufzeit %2 wurde nicht gespeichert."_s
                   .arg(uebernahme->startNummer)
                   .arg(LaufzeitText(uebernahme->laufZeit)));
        standProtokollieren();
        return;
    }
    starter->StartIndex(lauf) = NaechsterStartIndex(lauf, liste);
    starter->Zeit(lauf) = uebernahme->laufZeit;
    Zeitmeldung meldung;
    meldung.tafelArt = meldung.laufschriftArt = AnzeigeArt::LaufenderWettkampf;
    meldung.lauf = lauf;
    meldung.startNummer = uebernahme->startNummer;
    m_dokument.zeitGeaendert(meldung);
    standProtokollieren();
}

void TAlgeS4OnlineForm::ImportButtonClick() {
    if (!ui().question(u"Die aktuelle Startfolge geht verloren! Trotzdem importieren?"_s,
                       u"Startfolge importieren"_s))
        return;
    int zeile = 1;
    int spalte = 1;
    if (!m_importDialog.ShowImportDialog(zeile, spalte))
        return;
    FileDialogOptions optionen;
    optionen.filter = u"beliegebige Textdateien (*.*)|*.*"_s;
    const QString dateiName = ui().openFileName(optionen);
    if (dateiName.isEmpty())
        return;
    QFile datei(dateiName);
    if (!datei.open(QIODevice::ReadOnly))
        return;
    const QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return;
    const S4StartfolgeImport import = S4StartfolgeLesen(textDateiDekodieren(inhalt), zeile, spalte);

    m_zeitnahme.StartfolgeErsetzen(import.nummern);
    anzeigen();
    QString meldung =
        u"%1 Starter importiert, %2 Zeilen enthielten keine gültige Startnummer!"_s.arg(import.nummern.size())
            .arg(import.ungueltigeZeilen);
    melden(meldung + verworfenText(import.verworfen));
}

// The order of the current run from the race; who is on course stays there.
void TAlgeS4OnlineForm::StartfolgeAusStartlisteButtonClick() {
    const int lauf = AktuelleLaufNummer;
    if (!ui().question(u"Die aktuelle Startfolge geht verloren! Startfolge des %1. Laufs aus der Startliste "
                       "übernehmen?"_s.arg(lauf),
                       u"Startfolge aus Startliste"_s))
        return;
    const S4StartfolgeAusStartliste folge =
        S4StartfolgeErmitteln(m_dokument.startListe, lauf, m_dokument.wettkampf.RanglistenModus);
    if (folge.nummern.empty()) {
        melden(folge.mitZeit > 0
                   ? u"Alle Starter der Startliste haben im %1. Lauf bereits eine Zeit."_s.arg(lauf)
                   : u"Die Startliste enthält keine Starter für den %1. Lauf."_s.arg(lauf));
        return;
    }
    m_zeitnahme.StartfolgeUebernehmen(folge.nummern);
    anzeigen();
    QString meldung =
        u"%1 Starter übernommen, %2 Starter mit Zeit im %3. Lauf ausgelassen."_s.arg(folge.nummern.size())
            .arg(folge.mitZeit)
            .arg(lauf);
    melden(meldung + verworfenText(folge.verworfen));
}

void TAlgeS4OnlineForm::closeEvent(QCloseEvent* ereignis) {
    FormClose();
    ereignis->accept();
}

// The marks and the start order stay for the next opening.
void TAlgeS4OnlineForm::FormClose() {
    m_zeitnahme.uebernahmeTimerStoppen();
    m_uebernahmeTimer->stop();
    m_verbindung->schliessen();
}
