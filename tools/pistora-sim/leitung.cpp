#include "leitung.h"

#include <QSerialPort>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

class PseudoTerminalLeitung : public Leitung {
public:
    PseudoTerminalLeitung(int master, QString pfad) : m_master(master), m_pfad(std::move(pfad)) {}
    ~PseudoTerminalLeitung() override { ::close(m_master); }

    bool schreiben(const QByteArray& bytes) override {
        qsizetype geschrieben = 0;
        while (geschrieben < bytes.size()) {
            const ssize_t n =
                ::write(m_master, bytes.constData() + geschrieben, size_t(bytes.size() - geschrieben));
            if (n > 0) {
                geschrieben += n;
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            pollfd p{m_master, POLLOUT, 0};
            ::poll(&p, 1, 50);
        }
        return true;
    }

    QByteArray lesen(int ms) override {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0 || !(p.revents & POLLIN)) {
            // Nobody has the other end open: do not spin.
            if (p.revents & POLLHUP)
                ::usleep(useconds_t(ms) * 1000);
            return {};
        }
        char puffer[4096];
        const ssize_t n = ::read(m_master, puffer, sizeof puffer);
        return n > 0 ? QByteArray(puffer, n) : QByteArray();
    }

    // While no program has the other end open, the master reports a hang-up.
    bool gegenstelleOffen() override {
        bool warGeschlossen = false;
        while (true) {
            pollfd p{m_master, POLLOUT, 0};
            ::poll(&p, 1, 0);
            if (!(p.revents & POLLHUP))
                break;
            warGeschlossen = true;
            ::usleep(20000);
        }
        // The program clears its buffers right after opening: give it time for that.
        if (warGeschlossen)
            ::usleep(300000);
        return true;
    }

    QString beschreibung() const override { return m_pfad; }
    bool mussTakten() const override { return true; }

private:
    int m_master;
    QString m_pfad;
};

class PortLeitung : public Leitung {
public:
    bool oeffnen(const QString& name, int baud, QString& fehler) {
        m_port.setPortName(name);
        m_port.setBaudRate(baud);
        m_port.setDataBits(QSerialPort::Data8);
        m_port.setParity(QSerialPort::NoParity);
        m_port.setStopBits(QSerialPort::OneStop);
        m_port.setFlowControl(QSerialPort::NoFlowControl);
        if (!m_port.open(QIODevice::ReadWrite)) {
            fehler = m_port.errorString();
            return false;
        }
        m_port.setDataTerminalReady(true);
        m_port.setRequestToSend(true);
        return true;
    }

    bool schreiben(const QByteArray& bytes) override {
        if (m_port.write(bytes) != bytes.size())
            return false;
        while (m_port.bytesToWrite() > 0)
            if (!m_port.waitForBytesWritten(5000))
                return false;
        return true;
    }

    QByteArray lesen(int ms) override {
        if (m_port.bytesAvailable() == 0 && !m_port.waitForReadyRead(ms))
            return {};
        return m_port.readAll();
    }

    QString beschreibung() const override { return m_port.portName(); }
    bool mussTakten() const override { return false; }

private:
    QSerialPort m_port;
};

} // namespace

std::unique_ptr<Leitung> Leitung::pseudoTerminal(QString& fehler) {
    int master = -1, slave = -1;
    char name[256] = {};
    termios roh{};
    cfmakeraw(&roh);
    if (openpty(&master, &slave, name, &roh, nullptr) != 0) {
        fehler = QString::fromLocal8Bit(strerror(errno));
        return nullptr;
    }
    // Only the program opens the other end; the simulator sees when it does.
    ::close(slave);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    return std::make_unique<PseudoTerminalLeitung>(master, QString::fromLocal8Bit(name));
}

std::unique_ptr<Leitung> Leitung::seriellerPort(const QString& name, int baud, QString& fehler) {
    auto port = std::make_unique<PortLeitung>();
    if (!port->oeffnen(name, baud, fehler))
        return nullptr;
    return port;
}
