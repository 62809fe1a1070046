#pragma once

// The starter entry dialog, for new starters and for correcting one.

#include "model/datensaetze.h"
#include "model/stammdatendatei.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TStammdatenForm;

// New mode appends one starter per "ÜBERNEHMEN" and stays open; edit mode
// shows one starter and writes it back only on "Ändern".
//
// Keyboard: Tab runs from the start number through name, club, year, category,
// class and special scorings to the buttons; Enter takes the starter over (new
// mode) or confirms the change (edit mode). While suggestions are listed, the
// Down key moves into the list, Enter chooses the highlighted person and Escape
// closes the list.
//
// Tests and scripted callers: NeuerStarter and StarterDatenEditieren open the
// dialog modally. Either install an action with setBeimOeffnen, which runs
// inside the dialog's event loop as soon as it is open (find the controls by
// objectName, type, click; a dialog still open when the action returns is
// closed with Cancel, so nothing ever waits for a person), or call the
// ...Vorbereiten step, drive the widgets, and for edit mode finish with
// StarterDatenEditierenAbschliessen(result()).
class TStarterForm : public QDialog {
    Q_OBJECT
public:
    // Only keeps the reference: the master data holder may be created after the dialog.
    TStarterForm(TStammdatenForm& stammdaten, QWidget* parent = nullptr);

    // New mode: appends starters to `dieseStartListe` until the dialog is closed.
    void NeuerStarter(const TKlassenListe& dieseKlassen, const TSonderwertung& sonderwertungen,
                      TStartListe& dieseStartListe);
    // Edit mode: changes `dieserStarter` in place when the operator confirms.
    // `startListe` is the list the starter belongs to; the start number cannot
    // be changed here, so it is only kept for symmetry with the caller.
    void StarterDatenEditieren(const TKlassenListe& dieseKlassen, const TSonderwertung& sonderwertungen,
                               TStarter& dieserStarter, const TStartListe& startListe);

    // The steps of the two modes without the modal loop.
    void NeuerStarterVorbereiten(const TKlassenListe& dieseKlassen, const TSonderwertung& sonderwertungen,
                                 TStartListe& dieseStartListe);
    void StarterDatenEditierenVorbereiten(const TKlassenListe& dieseKlassen,
                                          const TSonderwertung& sonderwertungen, TStarter& dieserStarter);
    // Writes the fields back when `ergebnis` is Accepted ("Ändern").
    void StarterDatenEditierenAbschliessen(int ergebnis);

    // Runs each time the dialog has opened modally (see above); an empty
    // function removes it.
    void setBeimOeffnen(std::function<void(TStarterForm&)> aktion) { m_beimOeffnen = std::move(aktion); }

    // 0 in new mode, 1 in edit mode; keeps its value after the dialog closed.
    int DialogModus() const { return m_dialogModus; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void StarterInListe();
    void JahrgangEditChange();
    void StarterNameEditChange();
    void StarterwahlListBoxClick(int zeile);

    int modalAnzeigen();
    void klassenFuellen();
    void sonderwertungenSetzen(const TSonderwertung& sonderwertungen, std::uint8_t gesetzt);
    std::uint8_t gesetzteSonderwertungen() const;
    int kategorieIndex() const;
    void kategorieWaehlen(int index);
    KurzText<> gewaehlteKlasse() const;
    void vorschlaegeVerbergen();
    void vorschlaegePlatzieren();

    TStammdatenForm& m_stammdaten;

    QLineEdit* m_startNummerEdit;
    QComboBox* m_wertungsKlassenComboBox;
    QLineEdit* m_jahrgangEdit;
    QButtonGroup* m_kategorie;
    std::array<QRadioButton*, 2> m_kategorieKnoepfe;
    QLineEdit* m_starterNameEdit;
    QLineEdit* m_vereinEdit;
    QListWidget* m_starterwahlListBox;
    std::array<QCheckBox*, 4> m_swCheckBoxen;
    QPushButton* m_addButton;
    QPushButton* m_exitButton;
    QPushButton* m_abbruchButton;
    QPushButton* m_aendernButton;

    // The list being extended (new mode) or the starter being edited (edit
    // mode); set only while the dialog is open.
    TStartListe* m_startListe = nullptr;
    TStarter* m_gewaehlterStarter = nullptr;
    TKlassenListe m_klassenListe;
    int m_dialogModus = 0;
    std::function<void(TStarterForm&)> m_beimOeffnen;
};
