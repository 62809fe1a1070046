#pragma once

// The session of the desk, kept in "Pistora.sitzung" in the working directory
// and written again (atomically) on every change: the run and the view of the
// control window, the timing windows that are open with their instrument,
// port and take-over settings, the S4 start order with the state of each
// entry, the LED board's port and the live server's port. After a run of the
// program that did not end cleanly the program starts where that one was, its
// ports connected again; after a clean end the file is not read.

#include "timing/s4zeitnahme.h"

#include <QByteArray>
#include <QString>

#include <optional>

inline const QString SitzungsDateiName = QStringLiteral("Pistora.sitzung");

struct Sitzungsstand {
    int lauf = 1;
    int ansicht = -1; // the view's entry, -1 none
    bool onlineOffen = false;
    int onlineInstrument = 0;
    QString onlinePort; // empty: not connected
    bool s4Offen = false;
    QString s4Port;
    bool s4Auto = false;
    int s4Intervall = 5000;
    TStarterListe s4Startfolge;
    bool ledOffen = false;
    QString ledPort;
    int livePort = 0; // 0: the live server does not run
};

// The file's content (JSON, UTF-8) and back; nullopt for a file that is none.
QByteArray SitzungsText(const Sitzungsstand& stand);
std::optional<Sitzungsstand> SitzungAusText(const QByteArray& text);
