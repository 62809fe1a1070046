#pragma once

#include "model/datensaetze.h"

#include <QDialog>

// The protocol data dialog: the 28 texts of the official protocol, with
// their own ".wkd" file.
class TWettkampfdatenForm : public QDialog {
    Q_OBJECT
public:
    explicit TWettkampfdatenForm(QWidget* parent = nullptr);

    // Shows the texts and writes them back when closed with "Übernehmen".
    void WettkampfDatenHolen(TWettkampfDaten& w);
};
