#include "programm.h"

// The dialogs take the control window as parent, so that they open over it;
// the other windows stand on their own.
Programm::Programm()
    : m_starterForm(m_stammdatenForm, &m_controlForm), // only keeps the reference; the holder follows below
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
