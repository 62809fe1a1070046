#pragma once

// The dialog that assigns the columns of a start list text file to the fields
// of a starter ("Import-Format"). The layout is remembered in
// "StartlistenImportFilter.sip" between program runs.

#include "startlistenimport.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;

class TImportFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit TImportFilterDialog(QWidget* parent = nullptr);

    // Shows the stored layout (or the defaults), lets the operator change it
    // and, on "Importieren", stores it and hands it back in `ImportFilter`.
    // False when the dialog was closed otherwise.
    bool ImportFilterDefinieren(TImportFilter& ImportFilter);

private:
    void FelderFuellen(const std::optional<TImportFilter>& gespeichert);
    TImportFilter FelderLesen() const;

    // The edits in the order of the record's positions.
    enum Feld {
        Kopfzeilen,
        Startnummer,
        Startername,
        Kategorie,
        Jahrgang,
        Verein,
        Wertungsklasse,
        Laufzeit1,
        Laufzeit2,
        Sonderwertung,
        AnzahlFelder
    };
    std::array<QLineEdit*, AnzahlFelder> m_edits{};
    QCheckBox* m_laufzeit1;
    QCheckBox* m_laufzeit2;
    QCheckBox* m_sonderwertung;
};
