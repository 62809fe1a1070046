#include "seriellerport.h"

#include <QCollator>
#include <QSerialPortInfo>

#include <algorithm>
#include <atomic>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <termios.h>
#endif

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
    m_leereLesefehler = 0;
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
    if (!bytes.isEmpty()) {
        m_leereLesefehler = 0;
        Q_EMIT empfangen(bytes);
    }
}

// QSerialPort takes every read that returns no bytes for a read error and
// reports it with whatever the system's last error was, unrelated to the port
// (a stale "File exists" of some earlier call). A terminal returns no bytes in
// two cases: the other end hung up (a pseudo-terminal's device program ended,
// an adapter's line dropped), or a wake-up found nothing to read yet. The port
// is asked: a device that still answers keeps the connection, and the next
// notification reads on; one that does not is lost, with its own reason
// ("Input/output error") instead of the stale one.
bool SeriellerPort::scheinbarerLesefehler() {
#ifdef Q_OS_UNIX
    termios einstellungen{};
    if (m_port.handle() < 0)
        return false;
    if (::tcgetattr(m_port.handle(), &einstellungen) != 0) {
        m_lesefehlerGrund = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // A port that only ever returns nothing is given up after a while, so it never spins.
    return ++m_leereLesefehler < maxLeereLesefehler;
#else
    return false;
#endif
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
    m_lesefehlerGrund.clear();
    if (art == QSerialPort::ReadError && scheinbarerLesefehler()) {
        m_port.clearError();
        lesen();
        return;
    }
    m_fehlerText = m_lesefehlerGrund.isEmpty() ? m_port.errorString() : m_lesefehlerGrund;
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

namespace {
std::atomic<int> aufzaehlungenBisher = 0;
std::atomic<int> probenBisher = 0;
} // namespace

int SeriellerPort::aufzaehlungen() {
    return aufzaehlungenBisher;
}

int SeriellerPort::proben() {
    return probenBisher;
}

QList<QSerialPortInfo> SeriellerPort::anschluesse() {
    ++aufzaehlungenBisher;
    return QSerialPortInfo::availablePorts();
}

QStringList SeriellerPort::oeffenbarePorts(const QStringList& kandidaten) {
    QStringList frei;
    for (const QString& name : kandidaten) {
        ++probenBisher;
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
    for (const QSerialPortInfo& info : anschluesse())
        kandidaten << anzeigeName(info);
    return verfuegbarePorts(std::move(kandidaten));
}

QStringList SeriellerPort::verfuegbarePorts(QStringList kandidaten) {
    // COM3 before COM10, /dev/ttyS2 before /dev/ttyS10.
    QCollator sortierung;
    sortierung.setNumericMode(true);
    std::sort(kandidaten.begin(), kandidaten.end(), sortierung);
    kandidaten.removeDuplicates();
    return oeffenbarePorts(kandidaten);
}
