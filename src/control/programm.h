#pragma once

// The program: its sixteen windows, created in a fixed order with the control
// window first, wired to each other and kept until the program ends. Only the
// control window is shown; the others wait hidden for a command.

#include "controlform.h"
#include "ranglistenmodusform.h"
#include "sitzung.h"
#include "sonderwertungsform.h"
#include "wettkampfdatenform.h"

#include "displays/laufschriftform.h"
#include "displays/listenanzeige.h"
#include "hilfe/handbuch.h"
#include "preparation/importfilterdialog.h"
#include "preparation/stammdaten.h"
#include "preparation/starterform.h"
#include "preparation/startfolgeform.h"
#include "preparation/startlistenform.h"
#include "reports/urkundendruckform.h"
#include "timing/alges4onlineform.h"
#include "timing/decoder/laufmarke.h"
#include "timing/importstartfolgedialog.h"
#include "timing/racetime2downloadform.h"
#include "timing/racetimeform.h"

#include <QObject>

#include <memory>

class Sicherungsschreiber;

class Programm {
public:
    // `mitLaufmarke`: the program proper marks its run in the working directory
    // (timing/decoder/laufmarke.h). After a run that did not end cleanly it
    // says so before anything else, and its timing windows offer what the
    // device log holds of that run. Tests of single windows leave it off.
    explicit Programm(bool mitLaufmarke = false);
    ~Programm();
    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

    // Shows the control window.
    void starten();

    TControlForm& controlForm() { return m_controlForm; }
    TStarterForm& starterForm() { return m_starterForm; }
    TListenAnzeige& listenAnzeige() { return m_listenAnzeige; }
    TRaceTimeForm& raceTimeForm() { return m_raceTimeForm; }
    TStartListenForm& startListenForm() { return m_startListenForm; }
    TSonderwertungsForm& sonderwertungsForm() { return m_sonderwertungsForm; }
    TWettkampfdatenForm& wettkampfdatenForm() { return m_wettkampfdatenForm; }
    TStammdatenForm& stammdatenForm() { return m_stammdatenForm; }
    TLaufschriftForm& laufschriftForm() { return m_laufschriftForm; }
    TRangListenModusForm& rangListenModusForm() { return m_rangListenModusForm; }
    TImportFilterDialog& importFilterDialog() { return m_importFilterDialog; }
    TStartfolgeForm& startfolgeForm() { return m_startfolgeForm; }
    TAlgeS4OnlineForm& algeS4OnlineForm() { return m_algeS4OnlineForm; }

    // All sixteen windows in the order of their creation.
    QList<QWidget*> fenster();

    // The session as the windows show it now.
    Sitzungsstand sitzungsstand();

private:
    // Watches for F1 in every window; made first, so it outlives them.
    Handbuch m_handbuch;
    void sitzungVormerken();
    void sitzungSchreiben();
    // After a run that did not end cleanly: the windows, the run, the view and
    // the connections of that run's session.
    void sitzungZurueckholen(const Sitzungsstand& stand);

    // Set before the first window asks anything; removed after the last one went.
    std::unique_ptr<Laufmarke> m_laufmarke;
    // Declared in the order of creation; they go in the reverse order, the
    // control window, which owns the race document, last.
    TControlForm m_controlForm;
    TStarterForm m_starterForm;
    TListenAnzeige m_listenAnzeige;
    TRaceTimeForm m_raceTimeForm;
    TStartListenForm m_startListenForm;
    TUrkundenDruckForm m_urkundenDruckForm;
    TImportStartFolgeDialog m_importStartFolgeDialog;
    TAlgeS4OnlineForm m_algeS4OnlineForm;
    TImportFilterDialog m_importFilterDialog;
    TSonderwertungsForm m_sonderwertungsForm;
    TWettkampfdatenForm m_wettkampfdatenForm;
    TRacetime2DownloadForm m_racetime2DownloadForm;
    TStartfolgeForm m_startfolgeForm;
    TStammdatenForm m_stammdatenForm;
    TLaufschriftForm m_laufschriftForm;
    TRangListenModusForm m_rangListenModusForm;

    int m_rasterFolger = 0;
    // The session file, kept by the program proper (with its run marker).
    std::unique_ptr<Sicherungsschreiber> m_sitzungsSchreiber;
    QObject m_sitzungsKontext;
    bool m_sitzungGeplant = false;
    QByteArray m_sitzungGeschrieben;
};
