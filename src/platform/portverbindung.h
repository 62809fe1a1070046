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
//   beeps, is said once in a message box naming the device and the port, is
//   shown in the window's status label and in a red banner of the control
//   window (Portstatus) until it is connected again; the button goes back to
//   "Verbinden" and the operator can connect again, also to the port's new
//   name after replugging.
// - The port is opened, read, written and closed on a thread of its own
//   (PortArbeiter). Received bytes are handed on with `empfangen`, or, after
//   `rahmenSchneiden`, cut into frames on that thread (with the frame
//   time-out, the receive time and the device log line) and handed on whole
//   with `rahmenEmpfangen`. A busy window delays them; it never cuts them.

#include "platform/seriellerport.h"
#include "timing/decoder/rahmenleser.h"

#include <QComboBox>
#include <QMap>
#include <QThread>

class QAbstractButton;
class QLabel;
class QWidget;
class PortArbeiter;

// The lost connections of the program, for the banner of the control window.
class Portstatus : public QObject {
    Q_OBJECT
public:
    static Portstatus& instanz();
    void verloren(const QObject* verbindung, const QString& text);
    void wiederDa(const QObject* verbindung);
    bool gestoert() const { return !m_verloren.isEmpty(); }
    // One line per lost connection; empty when none is lost.
    QString hinweis() const;
Q_SIGNALS:
    void geaendert();

private:
    Portstatus() = default;
    QMap<const QObject*, QString> m_verloren;
};

// The red banner of the lost connections; its objectName is "PortHinweisLabel".
QLabel* PortHinweisErstellen(QWidget* parent);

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
    ~PortVerbindung() override;

    // The device as the operator knows it, for the message of a lost port ("LED Laufschrift").
    void geraetSetzen(const QString& geraet) { m_geraet = geraet; }
    QString geraet() const { return m_geraet; }

    // From now on frames are cut on the port's thread, each complete within
    // `zeitLimitMs` of its first byte; they arrive with `rahmenEmpfangen`.
    void rahmenSchneiden(qint64 zeitLimitMs);
    // The device log's instrument ("tdc-rs232", "s4") and the run for the next frames.
    void protokollSetzen(const QString& instrument, int lauf);

    // Applies from the next connect.
    void setBaudRate(qint32 baudRate) { m_baudRate = baudRate; }
    qint32 baudRate() const { return m_baudRate; }

    bool istVerbunden() const { return m_verbunden; }
    // The port connected last (also after it was closed or lost).
    QString portName() const { return m_portName; }
    // The platform's text for the last failure to open or the loss.
    QString fehlerText() const { return m_fehlerText; }
    // The chosen port: the combo box's text, unless it is empty or the placeholder.
    QString gewaehlterPort() const;

    // The button's click: connects or disconnects by its caption.
    void knopfGeklickt();
    // Refills the port list, keeping the chosen or typed text. The ports of the
    // machine are listed and probed once for this.
    void portsSuchen();
    // Connects to `name` without a message (a session taken back after a
    // crash); false when it could not be opened.
    bool stillVerbinden(const QString& name);
    // For the window's close: closes the port without a message; button "Verbinden".
    void schliessen();

    // Sends bytes while connected. False when not connected or when the write
    // failed (then the port is lost and shown as such).
    bool schreiben(const QByteArray& bytes);

    // The window's status texts.
    static QString verlorenText(const QString& port, const QString& grund);

Q_SIGNALS:
    void empfangen(const QByteArray& bytes);
    void rahmenEmpfangen(const Rahmen& rahmen);
    void verbunden();
    // After every end of the connection: the button, the window's close, a lost port.
    void getrennt();
    void verloren(const QString& grund);

private:
    void verbinden();
    void trennen();
    bool oeffnen(const QString& name);
    void portVerloren(const QString& grund);

    ComPortComboBox& m_comboBox;
    QAbstractButton& m_knopf;
    QLabel& m_status;
    qint32 m_baudRate;
    QString m_platzhalter;
    QString m_geraet;
    QThread m_thread;
    PortArbeiter* m_arbeiter; // lives on m_thread; deleted after it ended
    bool m_verbunden = false;
    QString m_portName;
    QString m_fehlerText;
};
