#include "seriellerport.h"

#include <QCollator>
#include <QSerialPortInfo>

#include <algorithm>

SeriellerPort::SeriellerPort(QObject* parent) : QObject(parent) {
    connect(&m_port, &QSerialPort::readyRead, this, &SeriellerPort::lesen);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SeriellerPort::fehler);
}

SeriellerPort::~SeriellerPort() {
    // No signals out of a half-destroyed object.
    m_port.disconnect(this);
    schliessen();
}

bool SeriellerPort::oeffnen(const QString& name, qint32 baudRate) {
    schliessen();
    m_fehlerText.clear();
    m_port.setPortName(name);
    m_port.setBaudRate(baudRate);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_fehlerText = m_port.errorString();
        m_port.clearError();
        return false;
    }
    m_name = name;
    // A pseudo-terminal or a virtual port may refuse these; the port works without them.
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
    m_port.clear(QSerialPort::AllDirections);
    m_port.clearError();
    return true;
}

void SeriellerPort::schliessen() {
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

bool SeriellerPort::schreiben(const QByteArray& bytes) {
    if (!m_port.isOpen())
        return false;
    if (m_port.write(bytes) != bytes.size()) {
        if (m_port.isOpen())
            fehler(QSerialPort::WriteError);
        return false;
    }
    return m_port.isOpen();
}

void SeriellerPort::lesen() {
    const QByteArray bytes = m_port.readAll();
    if (!bytes.isEmpty())
        Q_EMIT empfangen(bytes);
}

void SeriellerPort::fehler(QSerialPort::SerialPortError art) {
    switch (art) {
    case QSerialPort::ResourceError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        break;
    default:
        // Settings the port does not support, parity and framing errors of a
        // single byte: the connection goes on.
        return;
    }
    if (!m_port.isOpen())
        return;
    m_fehlerText = m_port.errorString();
    if (m_fehlerText.isEmpty() || m_fehlerText == QStringLiteral("Unknown error"))
        m_fehlerText =
            art == QSerialPort::WriteError ? QStringLiteral("Schreibfehler") : QStringLiteral("Portfehler");
    // Bytes that came before the error still count.
    lesen();
    schliessen();
    Q_EMIT verloren(m_fehlerText);
}

QString SeriellerPort::anzeigeName(const QSerialPortInfo& info) {
#ifdef Q_OS_WIN
    return info.portName();
#else
    return info.systemLocation();
#endif
}

QStringList SeriellerPort::oeffenbarePorts(const QStringList& kandidaten) {
    QStringList frei;
    for (const QString& name : kandidaten) {
        QSerialPort probe;
        probe.setPortName(name);
        if (probe.open(QIODevice::ReadWrite)) {
            probe.close();
            frei << name;
        }
    }
    return frei;
}

QStringList SeriellerPort::verfuegbarePorts() {
    QStringList kandidaten;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        kandidaten << anzeigeName(info);
    // COM3 before COM10, /dev/ttyS2 before /dev/ttyS10.
    QCollator sortierung;
    sortierung.setNumericMode(true);
    std::sort(kandidaten.begin(), kandidaten.end(), sortierung);
    kandidaten.removeDuplicates();
    return oeffenbarePorts(kandidaten);
}
