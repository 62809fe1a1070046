#pragma once

// The time entry of the control window: the run selection and one row per run
// with its disqualification box, the buttons for "did not start" and "did not
// finish", minutes and seconds.

#include "model/datensaetze.h"
#include "model/verbandsdaten.h"

#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TRadioGroup;

class TZeitEingabe : public QWidget {
    Q_OBJECT
public:
    explicit TZeitEingabe(QWidget* parent = nullptr);

    // What the row of a run holds (run 1 or 2).
    struct Zeile {
        bool disqualifiziert = false;
        QString minuten;
        QString sekunden;
    };
    Zeile zeile(int lauf) const;

    // Enables the row of the run (1 or 2) and disables the other one.
    void laufFreigeben(int lauf);

    // Both rows show the competitor's times and disqualifications.
    void starterZeigen(const TStarter& starter);
    // An unknown start number: run 1 empty, run 2 "0"; the boxes stay as they are.
    void unbekannteNummerZeigen();
    // Empties the minutes and seconds of both runs.
    void zeitenLeeren();
    // The d.n.s. and d.n.f. buttons of both runs show these additions; an
    // empty record for nobody shown.
    void ausfaelleZeigen(const TVerbandsStarter& zusatz);

    enum class Ausfall { NichtAngetreten, NichtImZiel };

Q_SIGNALS:
    // The operator clicked an item of the run group (0: run 1, 1: run 2).
    void laufGeklickt(int index);
    // The operator clicked the d.n.s. or d.n.f. button of a run (1 or 2). The
    // button shows what is recorded only once ausfaelleZeigen is called again.
    void ausfallGeklickt(int lauf, TZeitEingabe::Ausfall ausfall);

private:
    struct Reihe {
        QCheckBox* disqualifikation = nullptr;
        QPushButton* nichtAngetreten = nullptr;
        QPushButton* nichtImZiel = nullptr;
        QLineEdit* minuten = nullptr;
        QLineEdit* sekunden = nullptr;
    };
    const Reihe& reihe(int lauf) const { return m_reihen[lauf == 1 ? 0 : 1]; }

    TRadioGroup* m_durchgang;
    std::array<Reihe, 2> m_reihen;
};
