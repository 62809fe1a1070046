#pragma once

// The starter entry dialog, for new starters and for correcting one.

#include "model/datensaetze.h"

#include <QDialog>

class TStammdatenForm;

class TStarterForm : public QDialog {
    Q_OBJECT
public:
    TStarterForm(TStammdatenForm& stammdaten, QWidget* parent = nullptr);

    // New mode: appends starters to `dieseStartListe` until the dialog is closed.
    void NeuerStarter(const TKlassenListe& dieseKlassen, const TSonderwertung& sonderwertungen,
                      TStartListe& dieseStartListe);
    // Edit mode: changes `dieserStarter` in place when the operator confirms.
    // `startListe` is the list the starter belongs to (for the duplicate check).
    void StarterDatenEditieren(const TKlassenListe& dieseKlassen, const TSonderwertung& sonderwertungen,
                               TStarter& dieserStarter, const TStartListe& startListe);

private:
    TStammdatenForm& m_stammdaten;
};
