#pragma once

// The reading side of one serial connection, on a thread of its own: the port
// is opened, read, written and closed there. Received bytes are either handed
// on as they come, or cut into frames here: the frame time-out runs on this
// thread, every frame gets its receive time and its line in the device log
// here, and only then goes to the window as a queued event. A window that is
// busy therefore delays a frame but never cuts or loses one. The loss of the
// port is found here too.
//
// Everything but `protokollSetzen` is called on the port's thread (the
// connection calls it through queued or blocking calls).

#include "platform/seriellerport.h"
#include "timing/decoder/rahmenleser.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

class QTimer;

class PortArbeiter : public QObject {
    Q_OBJECT
public:
    PortArbeiter();
    ~PortArbeiter() override;

    bool oeffnen(const QString& name, qint32 baudRate, QString* fehler);
    void schliessen();
    void schreiben(const QByteArray& bytes);
    // 0: bytes are handed on as they come; otherwise frames with this time-out.
    void rahmenEinstellen(qint64 zeitLimitMs);
    // Frees what belongs to the port's thread, before the thread ends.
    void aufraeumen();

    // The device log's instrument name (empty: no log) and run for the next
    // frames. May be called from any thread.
    void protokollSetzen(const QString& instrument, int lauf);

    // The receive clock of the frames, in milliseconds.
    static qint64 jetztMs();

Q_SIGNALS:
    void bytesEmpfangen(const QByteArray& bytes);
    void rahmenEmpfangen(const Rahmen& rahmen);
    void verloren(const QString& grund);

private:
    void gelesen(const QByteArray& bytes);
    void fristAbgelaufen();
    void weitergeben(Rahmen rahmen);
    void fristStellen();

    std::unique_ptr<SeriellerPort> m_port;
    std::unique_ptr<QTimer> m_frist;
    std::optional<RahmenLeser> m_leser;

    std::mutex m_mutex;
    QString m_instrument;
    int m_lauf = 1;
};
