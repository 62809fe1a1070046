#pragma once

// The online window of the ALGE Timer S4. The S4 sends its start and finish
// impulses as times of day; the window keeps the start order, shows who starts
// next and who is expected at the finish, pairs the impulses into net run
// times (S4Zeitnahme) and, on the operator's confirmation or automatically
// after a delay, stores the time in the race document for the current run.

#include "s4zeitnahme.h"

#include "model/racedocument.h"
#include "timing/decoder/rahmenleser.h"
#include "timing/decoder/zeitnahmeprotokoll.h"

#include <QByteArrayView>
#include <QWidget>

#include <vector>

class ComPortComboBox;
class PortVerbindung;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TImportStartFolgeDialog;

class TAlgeS4OnlineForm : public QWidget {
    Q_OBJECT
public:
    // The window works on the race document, which lives as long as the
    // program; `importDialog` asks for line and column of an imported order.
    TAlgeS4OnlineForm(RaceDocument& dokument, TImportStartFolgeDialog& importDialog,
                      QWidget* parent = nullptr);
    ~TAlgeS4OnlineForm() override;

    // Opened from the control window's menu with its current run: shows the
    // window. Start order, marks, panels and the take-over settings stay as
    // they were when it was last closed.
    void AlgeS4OnlineFenster(int dieseLaufNummer);
    // The run chosen in the control window (1 or 2).
    void UpdateAlgeS4LaufNummer(int dieseLaufNummer);
    // The control window changed its start list (competitors added, edited,
    // removed, a list loaded or replaced): numbers on course that are no
    // longer in the list are shown as such.
    void StartListeGeaendert();

    // Every line of the device enters here, as the framing cut it: its bytes
    // without the terminator, and whether it ended with one (false for a
    // partial line dropped after the time-out). Nothing else feeds the pairing.
    void ZeileEmpfangen(QByteArrayView daten, bool abgeschlossen);

    // After a run of the program that did not end cleanly: the entries the
    // device log holds of that run. When the window opens next, the time
    // marks not taken over then are offered to the operator and on "Yes" go
    // back to their lists (start marks with their numbers, finish marks
    // unassigned). Nothing is taken over: a net time is only shown.
    void markenZurueckholenAnbieten(std::vector<ProtokollEintrag> eintraege);

    PortVerbindung& verbindung() { return *m_verbindung; }

    int aktuelleLaufNummer() const { return AktuelleLaufNummer; }
    const S4Zeitnahme& zeitnahme() const { return m_zeitnahme; }
    // The start order with its states and the take-over settings, as a
    // session taken back after a crash had them.
    void startfolgeZurueckholen(const TStarterListe& startfolge, bool autoUebernahme, int intervallMs);

Q_SIGNALS:
    // The start order, the marks or the take-over settings changed.
    void zustandGeaendert();

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void StartzeitEmpfangen(const QString& zeit);
    void ZielzeitEmpfangen(const QString& zeit);
    void StartTaste();
    void StopTaste();
    void TestCheckBoxClick();
    void AndereStartNummerAmStart(int index);
    void AndereStartNummerImZiel(int index);
    void DNSButtonClick();
    void DNFButtonClick();
    void ausfallMelden(bool nichtAmStart);
    void FehlimpulsStartButtonClick();
    void FehlimpulsStopButtonClick();
    void ZielZeitUebernehmen();
    void UebernahmeTimerTimer();
    void UebernahmeIntervalComboBoxSelect(int index);
    void AutoUebernahmeCheckBoxClick(bool an);
    void ImportButtonClick();
    void StartfolgeAusStartlisteButtonClick();
    void FormClose();
    void rahmenEmpfangen(const Rahmen& rahmen);
    void zeileVerarbeiten(QByteArrayView daten, bool abgeschlossen);
    // The marks into the device log when they changed since the last entry.
    void standProtokollieren();
    void protokollFehlerMelden();
    void markenZurueckholen();

    // From the button, or from the delay after a finish (`automatisch`).
    void LaufzeitUebernehmen(bool automatisch);
    // Shows the state of the pairing: panels, choices, mark lists, net time.
    void anzeigen();
    void nummerZeigen(QLabel* panel, QLabel* hinweis, std::int32_t nummer);
    bool inStartliste(std::int32_t nummer) const;
    void timerNachfuehren();

    RaceDocument& m_dokument;
    TImportStartFolgeDialog& m_importDialog;
    int AktuelleLaufNummer = 1;
    S4Zeitnahme m_zeitnahme;

    ComPortComboBox* m_comPortComboBox;
    QPushButton* m_verbindenButton;
    QLabel* m_verbindungsStatus;
    QPushButton* m_importButton;
    QPushButton* m_startfolgeAusStartlisteButton;
    QCheckBox* m_testCheckBox;
    QPushButton* m_startButton;
    QPushButton* m_stopButton;
    QLabel* m_laufNummerLabel;
    QLabel* m_amStartPanel;
    QLabel* m_amStartHinweis;
    QComboBox* m_startNummernListeComboBox;
    QPushButton* m_dnsButton;
    QPushButton* m_fehlimpulsStartButton;
    QListWidget* m_startZeitenListBox;
    QLabel* m_imZielPanel;
    QLabel* m_imZielHinweis;
    QComboBox* m_zielNummernComboBox;
    QPushButton* m_dnfButton;
    QPushButton* m_fehlimpulsStopButton;
    QListWidget* m_zielZeitenListBox;
    QLineEdit* m_laufZeitEdit;
    QPushButton* m_uebernehmenButton;
    QCheckBox* m_autoUebernahmeCheckBox;
    QComboBox* m_uebernahmeIntervalComboBox;
    QPlainTextEdit* m_comMemo;
    QTimer* m_uebernahmeTimer;
    PortVerbindung* m_verbindung;
    QByteArray m_protokollierterStand;
    // While a take-over is stored: the marks go to the log after the backup copy.
    bool m_standZurueckhalten = false;
    std::vector<ProtokollEintrag> m_zurueckholen;
};
