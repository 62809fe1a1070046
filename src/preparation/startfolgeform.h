#pragma once

// The dialog in which the operator puts the rating classes into their start
// order ("Reihenfolge der Wertungsklassen"); the start list is then regrouped
// class by class in that order.

#include "model/datensaetze.h"

#include <QDialog>

#include <cstdint>

class QListWidget;

class TStartfolgeForm : public QDialog {
    Q_OBJECT
public:
    explicit TStartfolgeForm(QWidget* parent = nullptr);

    // Offers the classes of the list in order of first appearance and, on OK,
    // regroups the list (records are relinked, none is moved). Error: 0 done or
    // cancelled or nothing to order; 1 a start index is set; 3 a competitor
    // could not be placed; 4 not every class was put into the order.
    void KlassenfolgeFestlegen(TStartListe& StartListe, std::int32_t& Error);

    void ZurSortierungButtonClick();
    void ZurAusgangslisteButtonClick();

private:
    QListWidget* m_unsortiert;
    QListWidget* m_sortiert;
    int AnzahlWertungsklassen = 0;
};
