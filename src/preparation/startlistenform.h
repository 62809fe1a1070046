#pragma once

// The start list grid window: the whole list as a read-only table.

#include "model/datensaetze.h"

#include <QString>
#include <QWidget>

#include <string>

class QComboBox;
class QTableView;
class StartListenModell;

// A non-modal window over the race's start list. It keeps only a pointer to the
// list object (which lives as long as the program) and copies the shown
// starters at every refresh, so it never holds on to a single record.
class TStartListenForm : public QWidget {
    Q_OBJECT
public:
    explicit TStartListenForm(QWidget* parent = nullptr);

    // Shows the window with the list; `filterReset` sets the class filter back
    // to "Alle". `startListe` is the race document's list, which lives as long
    // as the program.
    void StartListeAnzeigen(bool filterReset, const TSonderwertung& dieseSonderwertungen,
                            const TStartListe& startListe);
    // The window keeps the list to read it again when the filter box opens, so
    // a temporary list would be gone by then.
    void StartListeAnzeigen(bool, const TSonderwertung&, TStartListe&&) = delete;

    // "Alle" or the class whose starters are shown.
    QString WettkampfKlassenFilter() const;

protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void GroesseAendern();
    void StartListenFilterListe();
    void StartListenFilterSetzen(int index);
    void TabelleFuellen();
    void TabelleAnpassen();

    const TStartListe* m_angezeigteStartListe = nullptr;
    std::string m_wettkampfKlassenFilter = "Alle";
    TSonderwertung m_sonderwertungen;

    QTableView* m_starterStringGrid;
    QComboBox* m_klassenComboBox;
    StartListenModell* m_modell;
};

// The same window under the T-prefixed name of the program's other window types.
