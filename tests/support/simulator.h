#pragma once

// The device simulator `pistora-sim` as a test's device: it runs on a
// pseudo-terminal of its own, and the test connects the program to `pfad()`.

#include <QProcess>
#include <QStringList>

class SimulatorProzess {
public:
    // Starts pistora-sim with `argumente` plus "--pty" and waits for the path
    // it prints. `ok()` tells whether that worked.
    explicit SimulatorProzess(const QStringList& argumente);
    ~SimulatorProzess();

    bool ok() const { return !m_pfad.isEmpty(); }
    QString pfad() const { return m_pfad; }
    // Waits until the simulator has ended (its script is done); its exit status, or -1.
    int warteAufEnde(int ms = 30000);
    // What it printed after the path line.
    QByteArray ausgabe();
    QProcess& prozess() { return m_prozess; }

    // The program from PISTORA_SIM.
    static QString programm();

private:
    QProcess m_prozess;
    QString m_pfad;
    QByteArray m_ausgabe;
};
