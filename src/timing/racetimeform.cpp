#include "racetimeform.h"

#include "decoder/telegramm.h"
#include "decoder/wiedergabe.h"
#include "decoder/zeitzuordnung.h"

#include "displays/anzeige.h"
#include "model/laufzeit.h"
#include "model/startliste.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/interaction.h"
#include "platform/portarbeiter.h"
#include "platform/portverbindung.h"
#include "platform/sicherungsstatus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QLineEdit* feld(QWidget* parent, const QString& name, int zeichen) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * zeichen);
    return edit;
}

// Whether a line carries a time ("1:02.34", "59.76").
bool ZeitImText(const QString& text) {
    static const QRegularExpression zeit(u"\\d[:.,]\\d\\d"_s);
    return zeit.match(text).hasMatch();
}

QPlainTextEdit* memo(QWidget* parent, const QString& name, bool nurLesen) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(nurLesen);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setFont(QFont(u"Courier New"_s));
    return m;
}

} // namespace

TRaceTimeForm::TRaceTimeForm(RaceDocument& dokument, QWidget* parent)
    : QWidget(parent), m_dokument(dokument), m_zeitmesserLabel(new QLabel(this)),
      m_comPortComboBox(new ComPortComboBox(this)), m_connectButton(new QPushButton(u"Verbinden"_s, this)),
      m_verbindungsLabel(new QLabel(this)),
      m_verbindung(new PortVerbindung(*m_comPortComboBox, *m_connectButton, *m_verbindungsLabel,
                                      DefaultBaudRate, u"COM Port auswählen!"_s, this)),
      m_comPortTimer(new QTimer(this)), m_comEdit(feld(this, u"ComEdit"_s, 34)),
      m_comMemo(memo(this, u"ComMemo"_s, true)), m_startNummerEdit(feld(this, u"StartNummerEdit"_s, 8)),
      m_starterNameEdit(feld(this, u"StarterNameEdit"_s, 28)),
      m_wettkampfKlasseEdit(feld(this, u"WettkampfKlasseEdit"_s, 14)),
      m_vereinEdit(feld(this, u"VereinEdit"_s, 24)), m_laufNummerEdit(feld(this, u"LaufNummerEdit"_s, 8)),
      m_laufzeitMinutenEdit(feld(this, u"LaufzeitMinutenEdit"_s, 4)),
      m_laufzeitSekundenEdit(feld(this, u"LaufzeitSekundenEdit"_s, 8)),
      m_nichtZugeordneteZeitenMemo(memo(this, u"NichtZugeordneteZeitenMemo"_s, false)),
      m_empfangen(*m_comMemo) {
    setObjectName(u"RaceTimeForm"_s);
    setWindowTitle(u"***** ONLINE *****"_s);

    m_zeitmesserLabel->setObjectName(u"ZeitmesserLabel"_s);
    QFont fett = m_zeitmesserLabel->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.5);
    m_zeitmesserLabel->setFont(fett);
    m_connectButton->setObjectName(u"ConnectButton"_s);
    m_verbindungsLabel->setObjectName(u"VerbindungsLabel"_s);
    m_verbindungsLabel->setWordWrap(true);
    // The port's thread cuts the frames (time-out 200 ms from a frame's first
    // byte), stamps and logs them; they come here whole, in order.
    m_verbindung->rahmenSchneiden(TimeOut);
    m_verbindung->geraetSetzen(u"Online-Zeitnahme"_s);
    protokollNachfuehren();
    connect(m_verbindung, &PortVerbindung::rahmenEmpfangen, this, &TRaceTimeForm::portRahmenEmpfangen);
    m_comPortTimer->setObjectName(u"ComPortTimer"_s);
    m_comPortTimer->setSingleShot(true);
    m_comPortTimer->setTimerType(Qt::PreciseTimer);
    connect(m_comPortTimer, &QTimer::timeout, this, [this] {
        if (std::optional<Rahmen> alt = m_leser.zeitlimitPruefen(PortArbeiter::jetztMs()))
            rahmenEmpfangen(*alt);
        // A timer may fire a little early: the frame is then still waiting
        // and is looked at again a moment later.
        else if (m_leser.hatAngefangenenRahmen())
            m_comPortTimer->start(1);
    });

    auto* raster = new QGridLayout(this);
    int zeile = 0;
    raster->addWidget(m_zeitmesserLabel, zeile++, 0, 1, 4);
    m_portZeile = new QHBoxLayout;
    raster->addLayout(m_portZeile, zeile++, 0, 1, 4);
    m_portZeile->addWidget(m_comPortComboBox, 1);
    m_portZeile->addWidget(m_connectButton);
    raster->addWidget(m_verbindungsLabel, zeile++, 0, 1, 4);
    raster->addWidget(SicherungsHinweisErstellen(this), zeile++, 0, 1, 4);
    raster->addWidget(new QLabel(u"Frame"_s, this), zeile, 0);
    raster->addWidget(m_comEdit, zeile++, 1, 1, 3);
    const auto beschriftet = [&](int spalte, const QString& text, QWidget* w, int breite = 1) {
        raster->addWidget(new QLabel(text, this), zeile, spalte, 1, breite);
        raster->addWidget(w, zeile + 1, spalte, 1, breite);
    };
    beschriftet(0, u"Startnummer"_s, m_startNummerEdit);
    beschriftet(1, u"Name des Starters"_s, m_starterNameEdit, 3);
    zeile += 2;
    beschriftet(0, u"Startgruppe"_s, m_wettkampfKlasseEdit);
    beschriftet(1, u"Verein"_s, m_vereinEdit, 3);
    zeile += 2;
    beschriftet(0, u"Lauf"_s, m_laufNummerEdit);
    raster->addWidget(new QLabel(u"Laufzeit"_s, this), zeile, 1, 1, 2);
    beschriftet(2, u"Min."_s, m_laufzeitMinutenEdit);
    beschriftet(3, u"Sek."_s, m_laufzeitSekundenEdit);
    zeile += 2;
    raster->addWidget(new QLabel(u"Liste aller empfangenen Zeiten"_s, this), zeile, 0, 1, 2);
    raster->addWidget(new QLabel(u"Nicht zugeordnete Zeiten"_s, this), zeile++, 2, 1, 2);
    raster->addWidget(m_comMemo, zeile, 0, 1, 2);
    raster->addWidget(m_nichtZugeordneteZeitenMemo, zeile++, 2, 1, 2);
    raster->setRowStretch(zeile - 1, 1);

    // The list of every received line keeps the latest ones; all of them are
    // in the device log. The unassigned times are all kept.
    m_comMemo->setMaximumBlockCount(maxEmpfangeneZeilen);
    m_zeitmesserLabel->setText(InstrumentTitel(InstrumentType));
    m_laufNummerEdit->setText(u"1. Lauf"_s);
    Zeitnahmeprotokoll::programm().uhrSetzen([] { return Clock::current().now(); });
    resize(720, 520);
}

TRaceTimeForm::~TRaceTimeForm() = default;

void TRaceTimeForm::protokollNachfuehren() {
    m_verbindung->protokollSetzen(ProtokollInstrumentName(InstrumentType), AktuelleLaufNummer);
}

void TRaceTimeForm::OpenOnlineWindow(int dieseLaufNummer, int dieserZeitmesser) {
    setWindowTitle(u"***** ONLINE *****"_s);
    InstrumentType = dieserZeitmesser;
    m_zeitmesserLabel->setText(InstrumentTitel(dieserZeitmesser));
    // The display board output of TDC/Timy runs at 2400 baud, like the other
    // instruments except the RS232 output.
    DefaultBaudRate = InstrumentBaudRate(dieserZeitmesser);
    m_verbindung->setBaudRate(DefaultBaudRate); // from the next connect
    UpdateOnlineWindowLaufNummer(dieseLaufNummer);
    // The lists are emptied when the window is opened fresh, never when it is
    // only brought back (from the taskbar, from behind another window).
    if (isHidden()) {
        ComPortInit();
        show();
    }
    raise();
    activateWindow();
    Q_EMIT instrumentGewaehlt();
    // Shown (and its lists emptied) first, so the times taken back stay in the list.
    if (!m_zurueckholen.empty())
        zeitenZurueckholen();
}

void TRaceTimeForm::zeitenZurueckholenAnbieten(std::vector<ProtokollEintrag> eintraege) {
    m_zurueckholen = std::move(eintraege);
}

// A finish time of the log is taken back when the start list does not hold it:
// its competitor is unknown, has no time or another one in that run. That
// covers the times that were not assigned and any time whose backup copy was
// never written. Commands other than a new time were stored with the copy.
void TRaceTimeForm::zeitenZurueckholen() {
    const std::vector<ProtokollEintrag> eintraege = std::exchange(m_zurueckholen, {});
    struct Zeit {
        QString text;
        const ProtokollEintrag* eintrag;
    };
    std::vector<Zeit> zeiten;
    for (const ProtokollEintrag& e : eintraege) {
        if (e.art != QLatin1StringView(ProtokollArt::Rahmen) &&
            e.art != QLatin1StringView(ProtokollArt::Zurueckgeholt))
            continue;
        const std::optional<int> instrument = InstrumentAusName(e.instrument);
        if (!instrument)
            continue;
        QByteArrayView daten = e.daten;
        while (!daten.isEmpty() && (daten.back() == '\r' || daten.back() == '\n'))
            daten.chop(1);
        const Telegramm t = TelegrammAuswerten(*instrument, daten);
        const std::optional<std::int32_t> zeit = ZielzeitLaufzeit(t);
        const std::int32_t nummer = FeldAlsZahl(t.startNummerFeld);
        if (t.art != TelegrammArt::Zielzeit || t.befehl != ZeitBefehl::Neu || !zeit || nummer <= 0)
            continue;
        const int lauf = e.lauf == 2 ? 2 : 1;
        const TStarter* starter = StarterMitNummer(nummer, m_dokument.startListe);
        if (starter && starter->Zeit(lauf) == *zeit)
            continue;
        zeiten.push_back(
            {u"StNr %1, Lauf %2, Zeit %3"_s.arg(t.startNummerFeld).arg(lauf).arg(LaufzeitText(*zeit)), &e});
    }
    if (zeiten.empty())
        return;
    if (!ui().question(
            u"Das Programm wurde nicht ordnungsgemäß beendet. Im Zeitnahme-Protokoll stehen %1 "
            "Zielzeiten, die nicht in der Startliste gespeichert sind.\n"
            "Sollen sie in die Liste \"Nicht zugeordnete Zeiten\" zurückgeholt werden?"_s.arg(zeiten.size()),
            u"Zeiten zurückholen"_s))
        return;
    Zeitnahmeprotokoll& protokoll = Zeitnahmeprotokoll::programm();
    for (const Zeit& z : zeiten) {
        protokoll.eintrag(z.eintrag->instrument, z.eintrag->lauf, ProtokollArt::Zurueckgeholt,
                          z.eintrag->daten);
        m_nichtZugeordneteZeitenMemo->appendPlainText(z.text);
    }
    if (std::optional<QString> fehler = protokoll.neuerFehler())
        ui().message(*fehler, Interaction::programTitle());
}

void TRaceTimeForm::UpdateOnlineWindowLaufNummer(int dieseLaufNummer) {
    AktuelleLaufNummer = dieseLaufNummer == 2 ? 2 : 1;
    m_laufNummerEdit->setText(u"%1. Lauf"_s.arg(AktuelleLaufNummer));
    protokollNachfuehren();
}

void TRaceTimeForm::UpdateOnlineWindowStartListe(const TStartListe& dieseStartListe) {
    Q_ASSERT(&dieseStartListe == &m_dokument.startListe);
    if (m_starterNameEdit->text().isEmpty())
        return;
    starterZeigen(StarterMitNummer(FeldAlsZahl(m_startNummerEdit->text()), m_dokument.startListe));
}

void TRaceTimeForm::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
}

void TRaceTimeForm::closeEvent(QCloseEvent* ereignis) {
    ExitRaceTime();
    ereignis->accept();
}

void TRaceTimeForm::ComPortInit() {
    TimeOut = 200;
    m_empfangen.leeren();
    m_nichtZugeordneteZeitenMemo->clear();
}

void TRaceTimeForm::ExitRaceTime() {
    m_comPortTimer->stop();
    m_verbindung->schliessen();
    m_leser.zuruecksetzen();
}

void TRaceTimeForm::bytesEmpfangen(QByteArrayView bytes) {
    for (const Rahmen& rahmen : m_leser.empfangen(bytes, PortArbeiter::jetztMs()))
        rahmenEmpfangen(rahmen);
    if (m_leser.hatAngefangenenRahmen())
        m_comPortTimer->start(TimeOut + 1);
    else
        m_comPortTimer->stop();
}

// From the port's thread, logged already: handled in turns of at most
// `stapelZeitMs`, so that a flood of frames never blocks the window: between
// two turns it repaints and answers the operator.
void TRaceTimeForm::portRahmenEmpfangen(const Rahmen& rahmen) {
    m_warteschlange.push_back(rahmen);
    if (!m_abarbeitenGeplant && !m_inAbarbeitung) {
        m_abarbeitenGeplant = true;
        QTimer::singleShot(0, this, &TRaceTimeForm::warteschlangeAbarbeiten);
    }
}

void TRaceTimeForm::warteschlangeAbarbeiten() {
    // A message box of a frame runs an event loop of its own: the turn that
    // opened it goes on afterwards.
    if (m_inAbarbeitung)
        return;
    m_inAbarbeitung = true;
    m_abarbeitenGeplant = false;
    QElapsedTimer uhr;
    uhr.start();
    for (int n = 1; !m_warteschlange.empty(); ++n) {
        const Rahmen rahmen = std::move(m_warteschlange.front());
        m_warteschlange.pop_front();
        rahmenVerarbeiten(rahmen);
        if (uhr.elapsed() >= stapelZeitMs || n >= stapelRahmen)
            break;
    }
    anzeigenNachfuehren();
    if (std::optional<QString> fehler = Zeitnahmeprotokoll::programm().neuerFehler())
        ui().message(*fehler, Interaction::programTitle());
    m_inAbarbeitung = false;
    if (!m_warteschlange.empty() && !m_abarbeitenGeplant) {
        m_abarbeitenGeplant = true;
        QTimer::singleShot(0, this, &TRaceTimeForm::warteschlangeAbarbeiten);
    }
}

void TRaceTimeForm::rahmenEmpfangen(const Rahmen& rahmen) {
    // Into the device log before anything else happens with it.
    Zeitnahmeprotokoll& protokoll = Zeitnahmeprotokoll::programm();
    protokoll.rahmen(ProtokollInstrumentName(InstrumentType), AktuelleLaufNummer, rahmen);
    rahmenVerarbeiten(rahmen);
    anzeigenNachfuehren();
    // A log that cannot be written is said once; the timing goes on.
    if (std::optional<QString> fehler = protokoll.neuerFehler())
        ui().message(*fehler, Interaction::programTitle());
}

// What a batch of frames changed in the frame line and the received lines is
// shown once at its end.
void TRaceTimeForm::anzeigenNachfuehren() {
    if (m_comEditText)
        m_comEdit->setText(*std::exchange(m_comEditText, std::nullopt));
    m_empfangen.uebernehmen();
}

void TRaceTimeForm::rahmenVerarbeiten(const Rahmen& rahmen) {
    m_comEditText = QString();
    if (rahmen.verworfen) {
        // Cut short on the line. One that carried a time may have been a
        // finish: the operator hears it and sees it stand out. Noise is
        // dropped without a word. The next frame starts clean.
        const QString text = QString::fromLatin1(rahmen.daten);
        if (ZeitImText(text)) {
            signalton();
            hervorgehoben(u"unvollständig, nicht zugeordnet: "_s + text);
        }
        return;
    }

    const Telegramm telegramm = TelegrammAuswerten(InstrumentType, rahmen.daten);
    switch (telegramm.art) {
    case TelegrammArt::LaufendeZeit: {
        const std::int32_t nummer = FeldAlsZahl(telegramm.laufendeStartNummer);
        if (nummer > 0)
            m_dokument.laufendeZeit(nummer, telegramm.laufendeZeit);
        m_comEditText = telegramm.text;
        return;
    }
    case TelegrammArt::FalscheLaenge:
        // A line of another kind of the device ("next bib") is only listed.
        // One that carries a time but fits no layout was damaged on the line:
        // it may have been a finish, but its number cannot be trusted, so it
        // cannot be assigned. The operator hears it and sees it stand out.
        if (!ZeitImText(telegramm.text)) {
            m_empfangen.zeile(telegramm.text);
        } else {
            signalton();
            hervorgehoben(u"beschädigt, nicht zugeordnet: "_s + telegramm.text);
        }
        m_comEditText = telegramm.text;
        return;
    case TelegrammArt::Sonstiges:
        // An impulse or another line of the device: logged with its beep, and
        // nothing else. The finish shown before is not evaluated again.
        signalton();
        m_empfangen.zeile(telegramm.text);
        m_comEditText = telegramm.text;
        return;
    case TelegrammArt::Zielzeit:
        signalton();
        m_empfangen.zeile(telegramm.text);
        zielzeitVerarbeiten(telegramm);
        return;
    }
}

void TRaceTimeForm::zielzeitVerarbeiten(const Telegramm& telegramm) {
    m_startNummerEdit->setText(telegramm.startNummerFeld);
    m_laufzeitMinutenEdit->setText(telegramm.minutenText);
    m_laufzeitSekundenEdit->setText(telegramm.sekundenText);

    const Zuordnung z = ZielzeitVerarbeiten(telegramm, AktuelleLaufNummer, m_dokument.startListe);
    switch (z.ergebnis) {
    case Zuordnung::Ergebnis::Ungueltig:
        starterZeigen(nullptr);
        m_comEditText = telegramm.text;
        if (z.nullzeit)
            hervorgehoben(u"Laufzeit 0 nicht gespeichert: StNr %1, Lauf %2"_s.arg(telegramm.startNummerFeld)
                              .arg(AktuelleLaufNummer));
        return;
    case Zuordnung::Ergebnis::NichtZugeordnet:
        starterZeigen(nullptr);
        m_nichtZugeordneteZeitenMemo->appendPlainText(z.nichtZugeordnet);
        m_comEditText = z.nichtZugeordnet;
        return;
    case Zuordnung::Ergebnis::Zugeordnet:
        starterZeigen(z.starter);
        m_comEditText = telegramm.text;
        ZeitZuordnenAusgeben(z.befehl, z.anzeige.anzeigeArt, z.anzeige.startNummer);
        return;
    }
}

void TRaceTimeForm::starterZeigen(const TStarter* starter) {
    m_starterNameEdit->setText(starter ? fromAnsi(starter->Name.view()) : QString());
    m_wettkampfKlasseEdit->setText(starter ? fromAnsi(starter->Wettkampfklasse.view()) : QString());
    m_vereinEdit->setText(starter ? fromAnsi(starter->Verein.view()) : QString());
}

// A line of the received list in red, for what the operator must look at.
void TRaceTimeForm::hervorgehoben(const QString& text) {
    m_empfangen.hervorgehoben(text);
}

// After a time was applied: the race document tells the displays, the grid,
// the live results and the backup copy. After a clear the LED board shows the
// competitor with the highest start index left, or the welcome text when
// nobody is left in the run.
void TRaceTimeForm::ZeitZuordnenAusgeben(int befehl, int anzeigeArt, std::int32_t startNummer) {
    Zeitmeldung meldung;
    meldung.tafelArt = anzeigeArt;
    meldung.laufschriftArt = AnzeigeArt::LaufenderWettkampf;
    meldung.lauf = AktuelleLaufNummer;
    meldung.startNummer = startNummer;
    if (befehl == ZeitBefehl::Loeschen && !LetzterStarterImLauf(AktuelleLaufNummer, m_dokument.startListe))
        meldung.laufschriftArt = AnzeigeArt::Willkommen;
    m_dokument.zeitGeaendert(meldung);
}
