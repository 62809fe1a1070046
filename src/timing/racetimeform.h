#pragma once

// The online timing window: receives finish times and running times from a
// timing device on a serial port and stores each finish time in the
// competitor's record for the current run. The race document tells the
// audience displays, the start list grid, the live results and the backup
// copy; the port's own thread cuts the frames and logs them.
//
// The window works on the race document of the control window (a reference
// for the program's whole life): the start list and the competition record it
// uses are always the current ones, never a copy.

#include "model/racedocument.h"
#include "timing/decoder/rahmenleser.h"
#include "timing/decoder/zeitnahmeprotokoll.h"
#include "timing/empfangsliste.h"

#include <QByteArrayView>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class ComPortComboBox;
class PortVerbindung;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TRaceTimeForm : public QWidget {
    Q_OBJECT
public:
    explicit TRaceTimeForm(RaceDocument& dokument, QWidget* parent = nullptr);
    ~TRaceTimeForm() override;

    // The four entries of the "Online" menu: instrument type 0, 1, 3 or 4 with the current run.
    void OpenOnlineWindow(int dieseLaufNummer, int dieserZeitmesser);
    // The run chosen in the control window (1 or 2).
    void UpdateOnlineWindowLaufNummer(int dieseLaufNummer);
    // The start list changed (competitors added, removed, replaced, reordered):
    // the starter shown is looked up again, so the window never shows one that is gone.
    void UpdateOnlineWindowStartListe(const TStartListe& dieseStartListe);

    // Bytes as a port delivers them, cut here into frames, each handled at
    // once (the port's own bytes are cut on its thread).
    void bytesEmpfangen(QByteArrayView bytes);
    // The one place where a frame enters the window.
    void rahmenEmpfangen(const Rahmen& rahmen);
    // Frames from the port that are in the device log but not yet handled: a
    // flood is handled in short turns between the window's other events.
    bool rahmenWarten() const { return !m_warteschlange.empty(); }

    // After a run of the program that did not end cleanly: the entries the
    // device log holds of that run. When the window opens next, the finish
    // times among them that are not in the start list are offered to the
    // operator, and on "Yes" listed under "Nicht zugeordnete Zeiten" (and
    // logged again, so a further crash does not lose them). Nothing is assigned.
    void zeitenZurueckholenAnbieten(std::vector<ProtokollEintrag> eintraege);

    // How many lines the list of received lines shows at most (the oldest go first).
    static constexpr int maxEmpfangeneZeilen = 5000;
    // How long one turn of handling frames from the port may take.
    static constexpr int stapelZeitMs = 5;
    // ... and at most this many frames, so that showing a turn's lines stays
    // short too.
    static constexpr int stapelRahmen = 64;

    int instrumentType() const { return InstrumentType; }
    int aktuelleLaufNummer() const { return AktuelleLaufNummer; }
    int defaultBaudRate() const { return DefaultBaudRate; }
    PortVerbindung& verbindung() { return *m_verbindung; }

Q_SIGNALS:
    // An instrument was chosen from the menu.
    void instrumentGewaehlt();

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void ComPortInit();
    void ExitRaceTime();
    void rahmenVerarbeiten(const Rahmen& rahmen);
    void portRahmenEmpfangen(const Rahmen& rahmen);
    void warteschlangeAbarbeiten();
    void zielzeitVerarbeiten(const struct Telegramm& telegramm);
    void hervorgehoben(const QString& text);
    void anzeigenNachfuehren();
    void protokollNachfuehren();
    void starterZeigen(const TStarter* starter);
    void zeitenZurueckholen();
    void ZeitZuordnenAusgeben(int befehl, int anzeigeArt, std::int32_t startNummer);

    RaceDocument& m_dokument;
    int AktuelleLaufNummer = 1;
    int InstrumentType = 0;
    int DefaultBaudRate = 2400;
    int TimeOut = 200;
    RahmenLeser m_leser{200};

    QLabel* m_zeitmesserLabel;
    QHBoxLayout* m_portZeile = nullptr;
    ComPortComboBox* m_comPortComboBox;
    QPushButton* m_connectButton;
    QLabel* m_verbindungsLabel;
    PortVerbindung* m_verbindung;
    // The time-out of a frame fed with `bytesEmpfangen` (the port's frames
    // are timed on its own thread).
    QTimer* m_comPortTimer;
    QLineEdit* m_comEdit;
    QPlainTextEdit* m_comMemo;
    QLineEdit* m_startNummerEdit;
    QLineEdit* m_starterNameEdit;
    QLineEdit* m_wettkampfKlasseEdit;
    QLineEdit* m_vereinEdit;
    QLineEdit* m_laufNummerEdit;
    QLineEdit* m_laufzeitMinutenEdit;
    QLineEdit* m_laufzeitSekundenEdit;
    QPlainTextEdit* m_nichtZugeordneteZeitenMemo;
    Empfangsliste m_empfangen;
    std::optional<QString> m_comEditText; // the frame line at the end of the batch
    std::vector<ProtokollEintrag> m_zurueckholen;
    // Frames from the port, logged, waiting for their turn.
    std::deque<Rahmen> m_warteschlange;
    bool m_inAbarbeitung = false;
    bool m_abarbeitenGeplant = false;
};
