#pragma once

// The window that downloads the stored times of a Microgate RACETIME 2 in one
// go: the operator starts the export on the device, the window lists every
// record and writes the run times into the matching competitors.
//
// The transfer runs on the port's events, so the window never freezes: the
// download button's caption shows how far it got, and "Abbrechen" ends the
// wait at any time. A cancel, a wait of more than 10 s and a damaged record
// end the transfer as a failure; records applied before stay applied. Every
// applied record goes the race document's road at once (grid, live results,
// backup copy; the boards keep their page). Esc, closing the window and
// "Abbrechen" always end the transfer and close the port, so no time can
// arrive into a hidden window.

#include "model/racedocument.h"
#include "timing/decoder/racetime2dump.h"

#include <QDialog>

class ComPortComboBox;
class PortVerbindung;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TRacetime2DownloadForm : public QDialog {
    Q_OBJECT
public:
    explicit TRacetime2DownloadForm(QWidget* parent = nullptr);
    ~TRacetime2DownloadForm() override;

    // Shows the window modally on the race document; returns when the
    // operator closes it.
    void OpenRaceTime2Download(RaceDocument& dokument);

    // The document the records go to, for showing the window without waiting.
    void dokumentSetzen(RaceDocument& dokument) { m_dokument = &dokument; }
    PortVerbindung& verbindung() { return *m_verbindung; }
    bool uebertragungLaeuft() const { return m_laeuft; }
    // How long the window waits for the next byte (10 s).
    void setWartezeitMs(int ms) { m_wartezeitMs = ms; }

    void DownloadButtonClick();
    void AbbrechenButtonClick();

    // Esc: the same as closing the window.
    void reject() override;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void ComPortInit();
    void FormClose();
    void bytesEmpfangen(const QByteArray& bytes);
    void beenden(bool erfolgreich, bool melden = true);

    RaceDocument* m_dokument = nullptr;
    Racetime2Dump m_dump;
    bool m_laeuft = false;
    int m_geladen = 0;
    int m_zugeordnet = 0;
    int m_wartezeitMs = 10000;

    ComPortComboBox* m_comPortComboBox;
    QPushButton* m_connectButton;
    QLabel* m_verbindungsLabel;
    PortVerbindung* m_verbindung;
    QPushButton* m_downloadButton;
    QPushButton* m_abbrechenButton;
    QPlainTextEdit* m_downloadMemo;
    QTimer* m_warteTimer;
};
