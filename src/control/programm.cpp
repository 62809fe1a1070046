#include "programm.h"

#include "platform/clock.h"
#include "platform/interaction.h"
#include "timing/decoder/zeitnahmeprotokoll.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<Laufmarke> laufmarkeSetzen(bool an) {
    if (!an)
        return nullptr;
    auto marke = std::make_unique<Laufmarke>(Zeitnahmeprotokoll::programm().sitzung(), Clock::current().now(),
                                             QDir::currentPath());
    if (marke->abgebrochen())
        ui().message(
            u"Pistora wurde beim letzten Mal nicht ordnungsgemäß beendet (Absturz, Stromausfall "
            "oder abgebrochen).\nLaden Sie die Sicherheitskopie der Startliste. Was danach noch "
            "empfangen wurde, bieten das Online-Fenster und das ALGE S4-Fenster beim nächsten Öffnen "
            "an, aus dem Zeitnahme-Protokoll zurückzuholen."_s,
            Interaction::programTitle());
    return marke;
}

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

    m_controlForm.anzeigeHinzufuegen(m_listenAnzeige);
    m_controlForm.anzeigeHinzufuegen(m_laufschriftForm);
    m_raceTimeForm.fensterVerbinden(&m_listenAnzeige, m_controlForm.anzeigen(), &m_startListenForm);

    if (m_laufmarke && m_laufmarke->abgebrochen()) {
        const AbgebrochenerLauf& lauf = *m_laufmarke->abgebrochen();
        const QDate heute = Clock::current().now().date();
        std::vector<ProtokollEintrag> eintraege =
            lauf.sitzung.isEmpty() ? std::vector<ProtokollEintrag>{}
                                   : SitzungLesen(QDir::currentPath(), lauf.sitzung,
                                                  lauf.beginn.isValid() ? lauf.beginn.date() : heute, heute);
        m_raceTimeForm.zeitenZurueckholenAnbieten(eintraege);
        m_algeS4OnlineForm.markenZurueckholenAnbieten(std::move(eintraege));
    }
}

void Programm::starten() {
    m_controlForm.show();
}

QList<QWidget*> Programm::fenster() {
    return {&m_controlForm,        &m_starterForm,        &m_listenAnzeige,          &m_raceTimeForm,
            &m_startListenForm,    &m_urkundenDruckForm,  &m_importStartFolgeDialog, &m_algeS4OnlineForm,
            &m_importFilterDialog, &m_sonderwertungsForm, &m_wettkampfdatenForm,     &m_racetime2DownloadForm,
            &m_startfolgeForm,     &m_stammdatenForm,     &m_laufschriftForm,        &m_rangListenModusForm};
}
