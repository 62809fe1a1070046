#pragma once

// The dialog that imports the start order of a run from an ALGE Timer S4 text file.

#include <QDialog>

class TImportStartFolgeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TImportStartFolgeDialog(QWidget* parent = nullptr);
};
