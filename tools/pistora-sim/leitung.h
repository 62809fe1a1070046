#pragma once

// Where the simulator's bytes go: a serial port, or a pseudo-terminal it
// creates for a program on the same machine.

#include <QByteArray>
#include <QString>

#include <memory>

class Leitung {
public:
    virtual ~Leitung() = default;
    // Writes all bytes; false when the line is gone.
    virtual bool schreiben(const QByteArray& bytes) = 0;
    // Waits up to `ms` for bytes and returns what came (empty when nothing).
    virtual QByteArray lesen(int ms) = 0;
    // Waits until the other end is open (a pseudo-terminal without a reader
    // would keep the bytes for whoever opens it later). True when it is.
    virtual bool gegenstelleOffen() { return true; }
    // What to tell the operator about the line.
    virtual QString beschreibung() const = 0;
    // Whether the bytes must be paced here (a real port paces itself).
    virtual bool mussTakten() const = 0;

    // A pseudo-terminal; nullptr with `fehler` set when none could be made.
    static std::unique_ptr<Leitung> pseudoTerminal(QString& fehler);
    // A serial port at the given rate, 8N1, DTR and RTS on.
    static std::unique_ptr<Leitung> seriellerPort(const QString& name, int baud, QString& fehler);
};
