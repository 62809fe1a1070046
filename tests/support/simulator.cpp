/*
 * Runs the device simulator as a child process with "--pty" put before the caller's arguments, and
 * reads its standard output until the first newline. The text after a "PTY: " prefix on that line
 * becomes the path a test connects to. Whatever followed that line stays buffered for ausgabe(),
 * which adds any output that arrived since. warteAufEnde keeps the event loop running while it
 * waits, and the destructor kills a process that is still running.
 */
#include "simulator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

SimulatorProzess::SimulatorProzess(const QStringList& argumente) {
    m_prozess.setProcessChannelMode(QProcess::SeparateChannels);
    m_prozess.start(programm(), QStringList{QStringLiteral("--pty")} + argumente);
    QDeadlineTimer frist(10000);
    while (!frist.hasExpired() && !m_ausgabe.contains('\n')) {
        // A failed wait, from a timeout or the process ending, stops reading; the prefix check
        // below then reports whatever was collected.
        if (!m_prozess.waitForReadyRead(int(frist.remainingTime())))
            break;
        m_ausgabe += m_prozess.readAllStandardOutput();
    }
    const qsizetype zeilenEnde = m_ausgabe.indexOf('\n');
    if (zeilenEnde < 0 || !m_ausgabe.startsWith("PTY: ")) {
        qWarning("pistora-sim did not start: %s %s", m_ausgabe.constData(),
                 m_prozess.readAllStandardError().constData());
        return;
    }
    // 5 is the length of "PTY: "; for "PTY: x\n" the newline is at 6, so mid(5, 1) gives "x".
    m_pfad = QString::fromLocal8Bit(m_ausgabe.mid(5, zeilenEnde - 5).trimmed());
    // Dropping the path line leaves only later output for ausgabe().
    m_ausgabe.remove(0, zeilenEnde + 1);
}

SimulatorProzess::~SimulatorProzess() {
    if (m_prozess.state() != QProcess::NotRunning) {
        m_prozess.kill();
        m_prozess.waitForFinished(5000);
    }
}

int SimulatorProzess::warteAufEnde(int ms) {
    // The event loop keeps running, so the program's end reads while the simulator writes.
    QDeadlineTimer frist(ms);
    while (m_prozess.state() != QProcess::NotRunning && !frist.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        m_prozess.waitForFinished(5);
    }
    if (m_prozess.state() != QProcess::NotRunning)
        return -1;
    // A crash or a timeout both yield -1.
    return m_prozess.exitStatus() == QProcess::NormalExit ? m_prozess.exitCode() : -1;
}

QByteArray SimulatorProzess::ausgabe() {
    m_ausgabe += m_prozess.readAllStandardOutput();
    return m_ausgabe;
}

QString SimulatorProzess::programm() {
    return qEnvironmentVariable("PISTORA_SIM", QStringLiteral("pistora-sim"));
}
