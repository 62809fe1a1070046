#pragma once

#include "model/datensaetze.h"

#include <QDialog>

// The special scorings dialog: names and switches of the four scorings and
// the women's and men's overall rankings.
class TSonderwertungsForm : public QDialog {
    Q_OBJECT
public:
    explicit TSonderwertungsForm(QWidget* parent = nullptr);

    // Edits the record in place when the operator confirms with "OK".
    void SonderwertungenBearbeiten(TSonderwertung& s);
};
