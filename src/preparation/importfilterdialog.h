#pragma once

// The dialog that assigns the columns of a start list text file to the fields of a starter.

#include <QDialog>

class TImportFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit TImportFilterDialog(QWidget* parent = nullptr);
};
