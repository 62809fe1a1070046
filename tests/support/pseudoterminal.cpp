/*
 * Opens a pseudo-terminal pair and drives its master end without blocking, while the slave end
 * stays open. Writes retry until every byte is out, reads drain whatever is buffered, and lesen
 * repeats that drain until enough bytes arrive or the deadline passes.
 */
#include "pseudoterminal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal() {
    char name[256] = {};
    termios roh{};
    // Raw mode passes bytes unchanged, with no echo or line editing, as a serial line would.
    cfmakeraw(&roh);
    if (openpty(&m_master, &m_slave, name, &roh, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // Non-blocking, so verfuegbar returns as soon as nothing is left to read instead of waiting.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_pfad = QString::fromLocal8Bit(name);
}

PseudoTerminal::~PseudoTerminal() {
    geraetEntfernen();
    if (m_slave >= 0)
        ::close(m_slave);
}

bool PseudoTerminal::schreiben(const QByteArray& bytes) {
    qsizetype geschrieben = 0;
    while (m_master >= 0 && geschrieben < bytes.size()) {
        const ssize_t n =
            ::write(m_master, bytes.constData() + geschrieben, size_t(bytes.size() - geschrieben));
        if (n > 0) {
            geschrieben += n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else {
            // When the buffer is full, waits up to 10 ms for room and runs the event loop so the
            // program's end can drain it.
            pollfd p{m_master, POLLOUT, 0};
            ::poll(&p, 1, 10);
            QCoreApplication::processEvents();
        }
    }
    return geschrieben == bytes.size();
}

QByteArray PseudoTerminal::verfuegbar() {
    QByteArray daten;
    char puffer[4096];
    while (m_master >= 0) {
        const ssize_t n = ::read(m_master, puffer, sizeof puffer);
        if (n <= 0)
            break;
        daten.append(puffer, n);
    }
    return daten;
}

QByteArray PseudoTerminal::lesen(qsizetype mindestens, int wartezeitMs) {
    QByteArray daten;
    QDeadlineTimer frist(wartezeitMs);
    while (true) {
        daten += verfuegbar();
        if (daten.size() >= mindestens || frist.hasExpired())
            break;
        QTest::qWait(5);
    }
    return daten;
}

void PseudoTerminal::geraetEntfernen() {
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
}
