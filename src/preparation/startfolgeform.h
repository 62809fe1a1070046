#pragma once

// The dialog that orders the rating classes for the start numbers.

#include <QDialog>

class TStartfolgeForm : public QDialog {
    Q_OBJECT
public:
    explicit TStartfolgeForm(QWidget* parent = nullptr);
};
