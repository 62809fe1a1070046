#pragma once

// The dialog that assigns the columns of a start list text file to the fields
// of a starter ("Import-Format"). It shows the separator found in the chosen
// file (the operator may change it) and the first rows of the file split into
// numbered columns, so the positions can be read off. The layout is
// remembered in "StartlistenImportFilter.sip" between program runs.

#include "startlistenimport.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

class TImportFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit TImportFilterDialog(QWidget* parent = nullptr);

    // Shows the stored layout (or the defaults) beside the first rows of
    // `dateiText`, lets the operator change it and, on "Importieren", stores
    // it and hands it back in `ImportFilter`, with the separator in
    // `trennzeichen` (when given). False when the dialog was closed otherwise.
    bool ImportFilterDefinieren(TImportFilter& ImportFilter, const QString& dateiText = {},
                                QChar* trennzeichen = nullptr);

    // Rows of the file the preview shows.
    static constexpr int VorschauZeilen = 8;

private:
    void FelderFuellen(const std::optional<TImportFilter>& gespeichert);
    TImportFilter FelderLesen() const;
    QChar gewaehltesTrennzeichen() const;
    void VorschauAktualisieren();
    void SpaltenKoepfeAktualisieren();

    // The edits in the order of the record's positions, the first-name
    // column last.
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
        Vorname,
        AnzahlFelder
    };
    std::array<QLineEdit*, AnzahlFelder> m_edits{};
    QCheckBox* m_laufzeit1;
    QCheckBox* m_laufzeit2;
    QCheckBox* m_sonderwertung;
    QComboBox* m_trennzeichen;
    QTableWidget* m_vorschau;
    QString m_text;
};
