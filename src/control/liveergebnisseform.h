#pragma once

// The window of the live results server: start and stop, the port, the
// addresses under which the phones in the finish area reach this laptop, and
// a QR code of the chosen address to print or show at the finish. Its status
// says how many phones are connected and how many were turned away; a flood of
// bad or too many connections is one line there, never a message. Closing the
// window leaves the server running; it stops with the program.

#include "live/qrcode.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TControlForm;
class TLiveServer;

// Draws a QR code module by module, with its quiet zone, as large as fits.
class TQrCodeFlaeche : public QWidget {
    Q_OBJECT
public:
    explicit TQrCodeFlaeche(QWidget* parent = nullptr);
    void setText(const QString& text);
    const QrMatrix& matrix() const { return m_matrix; }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QrMatrix m_matrix;
};

class TLiveErgebnisseForm : public QWidget {
    Q_OBJECT
public:
    explicit TLiveErgebnisseForm(TControlForm& control);
    ~TLiveErgebnisseForm() override;

    TLiveServer& server() { return *m_server; }
    // Starts on the port of the field, or stops; a port in use is reported.
    void StartStopClick();
    void stoppen();

    // The page's addresses on this computer's networks ("http://192.168.1.20:8080/").
    static QStringList adressen(quint16 port);

private:
    void zustandZeigen();

    TControlForm& m_control;
    std::unique_ptr<TLiveServer> m_server;
    QSpinBox* m_portSpinBox;
    QPushButton* m_startStopButton;
    QLabel* m_statusLabel;
    QListWidget* m_adressenListe;
    TQrCodeFlaeche* m_qrCode;
    QTimer m_statusTimer;
    // Turned away so far, and in the flood going on (0: none in the last ten seconds).
    std::uint64_t m_bisherAbgewiesen = 0;
    std::uint64_t m_ansturm = 0;
    int m_ruhigeSekunden = 0;
};
