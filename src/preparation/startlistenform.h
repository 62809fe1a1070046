#pragma once

// The start list grid window: the whole list as a read-only table.

#include "model/datensaetze.h"

#include <QWidget>

class StartListenForm : public QWidget {
    Q_OBJECT
public:
    explicit StartListenForm(QWidget* parent = nullptr);

    // Shows the window with the list; `filterReset` sets the class filter back
    // to "Alle". `startListe` is the race document's list, which lives as long
    // as the program.
    void StartListeAnzeigen(bool filterReset, const TSonderwertung& dieseSonderwertungen,
                            const TStartListe& startListe);
};
