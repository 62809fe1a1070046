#pragma once

// The online window of the ALGE Timer S4: takes run times over from the
// device's frames.

#include <QWidget>

class TAlgeS4OnlineForm : public QWidget {
    Q_OBJECT
public:
    explicit TAlgeS4OnlineForm(QWidget* parent = nullptr);

    // The run chosen in the control window (1 or 2).
    void UpdateAlgeS4LaufNummer(int dieserLauf);
};
