/*
 * Owns every window of the program as a member and wires them together: the constructor hands them
 * all to the control window, registers the followers of the race document and, after a run that
 * was broken off, restores the last session and offers the logged times. While a run mark exists,
 * every change of run, view, window visibility or port connection schedules one write of the
 * session file. The destructor waits for pending writes, removes the session file and detaches the
 * followers again.
 */
#include "programm.h"

#include "liveergebnisseform.h"

#include "live/liveserver.h"
#include "model/sicherungsschreiber.h"
#include "platform/clock.h"
#include "platform/interaction.h"
#include "platform/portverbindung.h"
#include "timing/decoder/zeitnahmeprotokoll.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSpinBox>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Without a run mark (an off switch) no session is tracked: the writer is never made.
std::unique_ptr<Laufmarke> laufmarkeSetzen(bool an) {
    if (!an)
        return nullptr;
    auto marke = std::make_unique<Laufmarke>(Zeitnahmeprotokoll::programm().sitzung(), Clock::current().now(),
                                             QDir::currentPath());
    // A mark left by a run that did not end properly is reported once, here, before any window is
    // shown.
    if (marke->abgebrochen())
        ui().message(
            u"Pistora wurde beim letzten Mal nicht ordnungsgemäß beendet (Absturz, Stromausfall "
            "oder abgebrochen).\nLaden Sie die Sicherheitskopie der Startliste. Was danach noch "
            "empfangen wurde, bieten das Online-Fenster und das ALGE S4-Fenster beim nächsten Öffnen "
            "an, aus dem Zeitnahme-Protokoll zurückzuholen."_s,
            Interaction::programTitle());
    return marke;
}

// Tells when a window is shown or hidden.
class SichtbarkeitsFilter : public QObject {
public:
    SichtbarkeitsFilter(QObject* parent, std::function<void()> geaendert)
        : QObject(parent), m_geaendert(std::move(geaendert)) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Show || ereignis->type() == QEvent::Hide)
            m_geaendert();
        // Passes the event on, so the window still gets its show and hide.
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    std::function<void()> m_geaendert;
};

} // namespace

// The dialogs take the control window as parent, so that they open over it;
// the other windows stand on their own.
Programm::Programm(bool mitLaufmarke)
    : m_laufmarke(laufmarkeSetzen(mitLaufmarke)),
      m_starterForm(m_stammdatenForm, &m_controlForm), // only keeps the reference; the holder follows below
      m_raceTimeForm(m_controlForm.dokument()), m_urkundenDruckForm(nullptr),
      m_importStartFolgeDialog(&m_controlForm),
      m_algeS4OnlineForm(m_controlForm.dokument(), m_importStartFolgeDialog),
      m_importFilterDialog(&m_controlForm), m_sonderwertungsForm(&m_controlForm),
      m_wettkampfdatenForm(&m_controlForm), m_racetime2DownloadForm(&m_controlForm),
      m_startfolgeForm(&m_controlForm), m_rangListenModusForm(&m_controlForm) {
    // Every member is constructed at this point, so each pointer handed over is valid.
    ControlFenster verbunden;
    verbunden.starterForm = &m_starterForm;
    verbunden.listenAnzeige = &m_listenAnzeige;
    verbunden.raceTimeForm = &m_raceTimeForm;
    verbunden.racetime2DownloadForm = &m_racetime2DownloadForm;
    verbunden.startListenForm = &m_startListenForm;
    verbunden.algeS4OnlineForm = &m_algeS4OnlineForm;
    verbunden.sonderwertungsForm = &m_sonderwertungsForm;
    verbunden.wettkampfdatenForm = &m_wettkampfdatenForm;
    verbunden.stammdatenForm = &m_stammdatenForm;
    verbunden.rangListenModusForm = &m_rangListenModusForm;
    verbunden.importFilterDialog = &m_importFilterDialog;
    verbunden.startfolgeForm = &m_startfolgeForm;
    verbunden.laufschriftForm = &m_laufschriftForm;
    verbunden.urkundenDruckForm = &m_urkundenDruckForm;
    m_controlForm.fensterVerbinden(verbunden);

    // The followers of every change of a time, in the road's order: display
    // board, LED board, grid, live results (when started), backup copy.
    m_controlForm.anzeigeHinzufuegen(m_listenAnzeige, Folgerrolle::Tafel);
    m_controlForm.anzeigeHinzufuegen(m_laufschriftForm, Folgerrolle::Laufschrift);
    RaceDocument& dokument = m_controlForm.dokument();
    // The grid redraws only while the start list window is visible; the key is kept so that the
    // destructor can remove exactly this follower.
    m_rasterFolger =
        dokument.folgerHinzufuegen(Folgerrolle::Raster, [this](const RaceDocument& d, const Zeitmeldung&) {
            if (m_startListenForm.isVisible())
                m_startListenForm.StartListeAnzeigen(false, d.wettkampf.Sonderwertungen, d.startListe);
        });
    // Running times go to the display board alone.
    dokument.laufzeitFolgerSetzen([this](const RaceDocument& d, std::int32_t nummer, const QString& zeit) {
        m_listenAnzeige.LaufendeZeitAnzeigen(nummer, d.startListe, zeit);
    });

    if (m_laufmarke && m_laufmarke->abgebrochen()) {
        const AbgebrochenerLauf& lauf = *m_laufmarke->abgebrochen();
        const QDate heute = Clock::current().now().date();
        // No session recorded: no log entries. Otherwise the log is read from the day the run
        // began (today if unknown) up to today.
        std::vector<ProtokollEintrag> eintraege =
            lauf.sitzung.isEmpty() ? std::vector<ProtokollEintrag>{}
                                   : SitzungLesen(QDir::currentPath(), lauf.sitzung,
                                                  lauf.beginn.isValid() ? lauf.beginn.date() : heute, heute);
        // The desk as it was first, its ports connected again; then the
        // questions about the times the log holds, in the windows restored.
        if (QFile datei(SitzungsDateiName); datei.open(QIODevice::ReadOnly))
            if (const std::optional<Sitzungsstand> stand = SitzungAusText(datei.readAll()))
                sitzungZurueckholen(*stand);
        // Both windows get the same entries; the S4 window takes them by move as their last use.
        m_raceTimeForm.zeitenZurueckholenAnbieten(eintraege);
        m_algeS4OnlineForm.markenZurueckholenAnbieten(std::move(eintraege));
        // Windows the restored session made visible are opened again for the current run after the
        // offers.
        if (m_raceTimeForm.isVisible())
            m_raceTimeForm.OpenOnlineWindow(m_controlForm.aktuelleLaufNummer(),
                                            m_raceTimeForm.instrumentType());
        if (m_algeS4OnlineForm.isVisible())
            m_algeS4OnlineForm.AlgeS4OnlineFenster(m_controlForm.aktuelleLaufNummer());
    }

    // Only with a run mark is the writer made; without it sitzungVormerken and sitzungSchreiben
    // return at once.
    if (m_laufmarke) {
        m_sitzungsSchreiber = std::make_unique<Sicherungsschreiber>();
        const auto vormerken = [this] {
            sitzungVormerken();
        };
        // Every connection uses m_sitzungsKontext as context, and the visibility filters are its
        // children, so the destructor can drop them in one step.
        QObject::connect(&m_controlForm, &TControlForm::sitzungGeaendert, &m_sitzungsKontext, vormerken);
        QObject::connect(&m_algeS4OnlineForm, &TAlgeS4OnlineForm::zustandGeaendert, &m_sitzungsKontext,
                         vormerken);
        for (PortVerbindung* v : {&m_raceTimeForm.verbindung(), &m_algeS4OnlineForm.verbindung(),
                                  &m_laufschriftForm.verbindung()}) {
            QObject::connect(v, &PortVerbindung::verbunden, &m_sitzungsKontext, vormerken);
            QObject::connect(v, &PortVerbindung::getrennt, &m_sitzungsKontext, vormerken);
        }
        QObject::connect(&m_raceTimeForm, &TRaceTimeForm::instrumentGewaehlt, &m_sitzungsKontext, vormerken);
        for (QWidget* w :
             std::initializer_list<QWidget*>{&m_raceTimeForm, &m_algeS4OnlineForm, &m_laufschriftForm})
            w->installEventFilter(new SichtbarkeitsFilter(&m_sitzungsKontext, vormerken));
        // Writes the first state right away, so a session file exists from the start.
        sitzungSchreiben();
    }
}

Sitzungsstand Programm::sitzungsstand() {
    Sitzungsstand s;
    s.lauf = m_controlForm.aktuelleLaufNummer();
    s.ansicht = m_controlForm.ansicht();
    s.onlineOffen = m_raceTimeForm.isVisible();
    s.onlineInstrument = m_raceTimeForm.instrumentType();
    // Ports are recorded only while connected, so a restore reconnects only what was really in
    // use.
    if (m_raceTimeForm.verbindung().istVerbunden())
        s.onlinePort = m_raceTimeForm.verbindung().portName();
    s.s4Offen = m_algeS4OnlineForm.isVisible();
    if (m_algeS4OnlineForm.verbindung().istVerbunden())
        s.s4Port = m_algeS4OnlineForm.verbindung().portName();
    s.s4Auto = m_algeS4OnlineForm.zeitnahme().autoUebernahme();
    s.s4Intervall = m_algeS4OnlineForm.zeitnahme().uebernahmeInterval();
    s.s4Startfolge = m_algeS4OnlineForm.zeitnahme().startfolge();
    s.ledOffen = m_laufschriftForm.isVisible();
    if (m_laufschriftForm.verbindung().istVerbunden())
        s.ledPort = m_laufschriftForm.verbindung().portName();
    if (TLiveErgebnisseForm* live = m_controlForm.liveErgebnisseForm(); live && live->server().laeuft())
        s.livePort = live->server().port();
    return s;
}

// Several changes of one moment make one write.
void Programm::sitzungVormerken() {
    // At most one write is pending; the zero timer runs after the current event, so a run and a
    // view changed in one handler give one write.
    if (m_sitzungGeplant || !m_sitzungsSchreiber)
        return;
    m_sitzungGeplant = true;
    QTimer::singleShot(0, &m_sitzungsKontext, [this] {
        m_sitzungGeplant = false;
        sitzungSchreiben();
    });
}

// Off the window's thread, replaced atomically.
void Programm::sitzungSchreiben() {
    if (!m_sitzungsSchreiber)
        return;
    QByteArray text = SitzungsText(sitzungsstand());
    // Unchanged text is not written again, so a show or hide that leaves the state as it was costs
    // no disk write.
    if (text == m_sitzungGeschrieben)
        return;
    m_sitzungsSchreiber->schreiben(SitzungsDateiName, text);
    m_sitzungGeschrieben = std::move(text);
}

void Programm::sitzungZurueckholen(const Sitzungsstand& stand) {
    // Run and view come first, so the windows below open in the restored run.
    m_controlForm.laufWaehlen(stand.lauf);
    m_controlForm.ansichtSetzen(stand.ansicht);
    QStringList nichtVerbunden;
    const auto verbinden = [&](PortVerbindung& verbindung, const QString& port) {
        // An empty port means nothing to connect; a failed silent connect is collected for one
        // message at the end.
        if (!port.isEmpty() && !verbindung.stillVerbinden(port))
            nichtVerbunden << u"%1 an %2 (%3)"_s.arg(verbindung.geraet(), port, verbindung.fehlerText());
    };
    if (stand.onlineOffen) {
        m_raceTimeForm.OpenOnlineWindow(stand.lauf, stand.onlineInstrument);
        verbinden(m_raceTimeForm.verbindung(), stand.onlinePort);
    }
    if (stand.s4Offen) {
        // The start order and its automatic takeover are set before the window opens.
        m_algeS4OnlineForm.startfolgeZurueckholen(stand.s4Startfolge, stand.s4Auto, stand.s4Intervall);
        m_algeS4OnlineForm.AlgeS4OnlineFenster(stand.lauf);
        verbinden(m_algeS4OnlineForm.verbindung(), stand.s4Port);
    }
    // The LED window is opened even when it was hidden but its port was connected.
    if (stand.ledOffen || !stand.ledPort.isEmpty()) {
        m_controlForm.LEDGroanzeigeClick();
        verbinden(m_laufschriftForm.verbindung(), stand.ledPort);
    }
    if (stand.livePort > 0) {
        m_controlForm.LiveErgebnisseClick();
        if (TLiveErgebnisseForm* live = m_controlForm.liveErgebnisseForm()) {
            // The port is set in the window's spin box, because StartStopClick reads it from
            // there.
            if (auto* feld = live->findChild<QSpinBox*>())
                feld->setValue(stand.livePort);
            // StartStopClick toggles; here it starts the server, and a failure is reported by the
            // live window itself.
            live->StartStopClick();
        }
    }
    if (!nichtVerbunden.isEmpty())
        ui().message(
            u"Diese Verbindungen der letzten Sitzung konnten nicht wieder hergestellt werden:\n%1\n\n"
            "Bitte Geräte prüfen und in ihren Fenstern neu verbinden."_s.arg(nichtVerbunden.join(u'\n')),
            Interaction::programTitle());
}

// The last content handed to the backup writer is on disk before the windows go.
Programm::~Programm() {
    if (m_sitzungsSchreiber) {
        // The windows hide as they go: that is no change of the session.
        std::unique_ptr<Sicherungsschreiber> schreiber = std::move(m_sitzungsSchreiber);
        // With the writer moved out, any late call of sitzungVormerken returns early.
        qDeleteAll(m_sitzungsKontext.children());
        // The last write finishes before the file is removed, so no late write brings it back.
        schreiber->warten();
        schreiber.reset();
        // A clean end: the next start begins as usual.
        QFile::remove(SitzungsDateiName);
    }
    // The program-wide backup writer is waited for as well.
    Sicherungsschreiber::programm().warten();
    RaceDocument& dokument = m_controlForm.dokument();
    // The followers are detached so that none of them calls into a window as it is destroyed.
    dokument.laufzeitFolgerSetzen({});
    dokument.folgerEntfernen(m_rasterFolger);
    m_controlForm.anzeigeEntfernen(m_listenAnzeige);
    m_controlForm.anzeigeEntfernen(m_laufschriftForm);
}

void Programm::starten() {
    m_controlForm.show();
}

// Every window this object owns, the control window first.
QList<QWidget*> Programm::fenster() {
    return {&m_controlForm,        &m_starterForm,        &m_listenAnzeige,          &m_raceTimeForm,
            &m_startListenForm,    &m_urkundenDruckForm,  &m_importStartFolgeDialog, &m_algeS4OnlineForm,
            &m_importFilterDialog, &m_sonderwertungsForm, &m_wettkampfdatenForm,     &m_racetime2DownloadForm,
            &m_startfolgeForm,     &m_stammdatenForm,     &m_laufschriftForm,        &m_rangListenModusForm};
}
