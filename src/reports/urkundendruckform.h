#pragma once

// The certificate window: lays out and prints the certificates of a ranking.

#include <QWidget>

class TUrkundenDruckForm : public QWidget {
    Q_OBJECT
public:
    explicit TUrkundenDruckForm(QWidget* parent = nullptr);
};
