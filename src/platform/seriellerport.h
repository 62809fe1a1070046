#pragma once

// One serial port of a device window, over QSerialPort.
//
// - `oeffnen` opens the port for reading and writing with 8 data bits, no
//   parity, one stop bit and no flow control at the given baud rate, raises
//   DTR and RTS (the devices draw their interface power from them) and clears
//   both buffers, so nothing from before the connect is taken for a frame.
//   Settings a port cannot take (a pseudo-terminal has no DTR) are ignored:
//   the connection counts once the port is open.
// - Reading is event-driven: every batch of received bytes is handed out with
//   `empfangen` as soon as the event loop sees it. Nothing ever blocks.
// - A port error while open (adapter pulled, the other end gone, a failed
//   write) closes the port and is reported once with `verloren`, with the
//   device's reason. A read that merely found nothing on a device that still
//   answers is no error.
// - A port that is open here is held exclusively: no other program and no
//   other window of ours can open it, and `verfuegbarePorts` leaves it out.
//
// Port names are the platform's: "COM3" on Windows, "/dev/ttyUSB0" on Linux;
// any device path (a Bluetooth or virtual port, a pseudo-terminal) may be given.

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QString>
#include <QStringList>

class SeriellerPort : public QObject {
    Q_OBJECT
public:
    explicit SeriellerPort(QObject* parent = nullptr);
    ~SeriellerPort() override;

    // Opens `name`; false when it cannot be opened (missing, held elsewhere, no permission).
    bool oeffnen(const QString& name, qint32 baudRate);
    // Closes the port if open. Reports nothing.
    void schliessen();
    bool istOffen() const { return m_port.isOpen(); }
    // The name the port was last opened with (also after it was closed or lost).
    QString name() const { return m_name; }
    // The platform's text for the last failure to open or the error that lost the port.
    QString fehlerText() const { return m_fehlerText; }

    // Queues the bytes for sending. False when no port is open or the write
    // failed at once (then `verloren` has been emitted too); an error while the
    // bytes are sent later is reported by `verloren`.
    bool schreiben(const QByteArray& bytes);

    // The ports of the machine that can be opened now, sorted. A port that
    // another program or another window (or this one) holds is left out.
    static QStringList verfuegbarePorts();
    // The same of the given ports of the machine (sorted, each probed once).
    static QStringList verfuegbarePorts(QStringList kandidaten);
    // The serial ports of the machine, as the system lists them (one enumeration).
    static QList<QSerialPortInfo> anschluesse();
    // How often the ports were enumerated and probed in this process.
    static int aufzaehlungen();
    static int proben();
    // Of `kandidaten`, those that can be opened now (each is opened and closed at once).
    static QStringList oeffenbarePorts(const QStringList& kandidaten);
    // What the port list shows for a port: "COM3" on Windows, the device path elsewhere.
    static QString anzeigeName(const QSerialPortInfo& info);

Q_SIGNALS:
    void empfangen(const QByteArray& bytes);
    // The open port failed and was closed; `grund` is the platform's text.
    void verloren(const QString& grund);

private:
    void lesen();
    void fehler(QSerialPort::SerialPortError fehler);
    bool scheinbarerLesefehler();

    QSerialPort m_port;
    QString m_name;
    QString m_fehlerText;
    // Reads in a row that returned nothing on a device that still answers.
    int m_leereLesefehler = 0;
    // The device's own reason when a read of nothing turned out to be a loss.
    QString m_lesefehlerGrund;
    static constexpr int maxLeereLesefehler = 10000;
};
