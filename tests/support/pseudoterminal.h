#pragma once

// A pseudo-terminal pair for serial tests: the program opens `pfad()` as its
// serial port, the test plays the device on the other end.

#include <QByteArray>
#include <QString>

class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return m_master >= 0; }
    // The device path of the program's end, e.g. /dev/pts/4.
    QString pfad() const { return m_pfad; }

    // Writes on the device's end; false on failure.
    bool schreiben(const QByteArray& bytes);
    // What arrived on the device's end so far, waiting until at least
    // `mindestens` bytes are there or `wartezeitMs` passed, with the event loop
    // running (so the program's end can send).
    QByteArray lesen(qsizetype mindestens, int wartezeitMs = 3000);
    // Everything that arrived, without waiting.
    QByteArray verfuegbar();

    // Closes the device's end: the program's port sees the device vanish.
    void geraetEntfernen();

private:
    int m_master = -1;
    int m_slave = -1; // kept open so the pair lives before the program opens it
    QString m_pfad;
};
