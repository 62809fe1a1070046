#pragma once

// The online timing window: receives finish times from a timing device on a
// serial port and stores them in the start list.

#include "model/datensaetze.h"

#include <QWidget>

class TRaceTimeForm : public QWidget {
    Q_OBJECT
public:
    explicit TRaceTimeForm(QWidget* parent = nullptr);

    // The run chosen in the control window (1 or 2).
    void UpdateOnlineWindowLaufNummer(int dieserLauf);
    // The start list after competitors were added, removed or replaced. The
    // list is the race document's, which lives as long as the program.
    void UpdateOnlineWindowStartListe(const TStartListe& dieseStartListe);
    // A fresh copy of the competition, after its classes changed.
    void UpdateOnlineWindowWettkampf(const TWettkampf& dieserWettkampf);
};
