#pragma once

// The master data holder: persons of earlier races, offered while names are typed.

#include "model/datensaetze.h"

#include <QWidget>

class TStammdatenForm : public QWidget {
    Q_OBJECT
public:
    explicit TStammdatenForm(QWidget* parent = nullptr);

    // Merges the starters of a start list into the master data, saves the file
    // and reports the counts.
    void StammdatenErweitern(const TStartListe& startliste);
};
