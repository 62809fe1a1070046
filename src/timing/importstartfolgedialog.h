#pragma once

// The small dialog of the S4 start order import: the line to begin at and the
// column to read, both 1-based. It keeps the values last confirmed for the
// next import.

#include <QDialog>

class QLineEdit;

class TImportStartFolgeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TImportStartFolgeDialog(QWidget* parent = nullptr);

    // Shows the dialog modally. On "OK" the line and column go into the two
    // arguments and the result is true; on "Abbrechen" or closing they stay.
    bool ShowImportDialog(int& dieseZeile, int& dieseSpalte);

    int Zeile = 1;
    int Spalte = 1;

private:
    void ZeileEditChange(const QString& text);
    void SpalteEditChange(const QString& text);

    QLineEdit* m_zeileEdit;
    QLineEdit* m_spalteEdit;
};
