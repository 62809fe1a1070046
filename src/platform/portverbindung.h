#pragma once

// The connection controls of a device window: its port combo box, its connect
// button and a line of its own text, bound to one `SeriellerPort`.
//
// - The combo box is editable: the operator picks a port from the list or
//   types a device path. The list is filled anew each time it drops down, with
//   the ports that can be opened now (a port held by another program or by any
//   window of ours, this one included, is not listed); the connection stays.
// - The button reads "Verbinden" while no port is open and "Trennen" while
//   one is. "Verbinden" opens the chosen port at the window's baud rate and
//   says "COM Port wurde aktiviert", or "COM Port konnte nicht geöffnet werden";
//   without a chosen port it says "Bitte zuerst einen COM Port auswählen!" and
//   does nothing else. "Trennen" closes it and says "COM Port wurde deaktiviert".
// - A port lost while connected (device unplugged, port error, failed write)
//   is shown in the window's status label, with no message box; the button goes
//   back to "Verbinden" and the operator can connect again, also to the port's
//   new name after replugging.
// - Received bytes are handed on with `empfangen`; the window cuts them into
//   frames itself (timing/decoder/rahmenleser.h).

#include "platform/seriellerport.h"

#include <QComboBox>

class QAbstractButton;
class QLabel;

// A port combo box that tells when its list is about to drop down.
class ComPortComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComPortComboBox(QWidget* parent = nullptr);
    void showPopup() override;
Q_SIGNALS:
    void aufklappen();
};

class PortVerbindung : public QObject {
    Q_OBJECT
public:
    // The controls belong to the window and outlive this object (make it a child of the window).
    // `platzhalter` is the combo box's text while no port is chosen, e.g. "COM Port auswählen!".
    PortVerbindung(ComPortComboBox& comboBox, QAbstractButton& knopf, QLabel& status, qint32 baudRate,
                   const QString& platzhalter, QObject* parent = nullptr);

    // Applies from the next connect.
    void setBaudRate(qint32 baudRate) { m_baudRate = baudRate; }
    qint32 baudRate() const { return m_baudRate; }

    bool istVerbunden() const { return m_port.istOffen(); }
    // The chosen port: the combo box's text, unless it is empty or the placeholder.
    QString gewaehlterPort() const;

    // The button's click: connects or disconnects by its caption.
    void knopfGeklickt();
    // Refills the port list, keeping the chosen or typed text.
    void portsSuchen();
    // For the window's close: closes the port without a message; button "Verbinden".
    void schliessen();

    // Sends bytes while connected. False when not connected or when the write
    // failed (then the port is lost and shown as such).
    bool schreiben(const QByteArray& bytes);

    SeriellerPort& port() { return m_port; }

    // The window's status texts.
    static QString verlorenText(const QString& port, const QString& grund);

Q_SIGNALS:
    void empfangen(const QByteArray& bytes);
    void verbunden();
    // After every end of the connection: the button, the window's close, a lost port.
    void getrennt();
    void verloren(const QString& grund);

private:
    void verbinden();
    void trennen();
    void portVerloren(const QString& grund);

    ComPortComboBox& m_comboBox;
    QAbstractButton& m_knopf;
    QLabel& m_status;
    qint32 m_baudRate;
    QString m_platzhalter;
    SeriellerPort m_port;
    QString m_verlorenerPort;
};
