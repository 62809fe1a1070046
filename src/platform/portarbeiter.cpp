/*
 * Owns the serial port, the frame timer and the optional frame reader, all used on the worker's
 * thread. Bytes arrive in gelesen: without a reader they are emitted raw; with one, each finished
 * frame goes through weitergeben into the device log and out as a signal, and fristStellen then
 * arms a single-shot timer for a frame still open. Instrument and run for the log are the only
 * state shared across threads and sit behind the mutex.
 */
#include "portarbeiter.h"

#include "timing/decoder/zeitnahmeprotokoll.h"

#include <QTimer>

#include <algorithm>

PortArbeiter::PortArbeiter() = default;

PortArbeiter::~PortArbeiter() = default;

qint64 PortArbeiter::jetztMs() {
    // One clock started on first use and shared by every worker, so receive times of all
    // connections are comparable.
    static const QElapsedTimer uhr = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return uhr.elapsed();
}

bool PortArbeiter::oeffnen(const QString& name, qint32 baudRate, QString* fehler) {
    // Port and timer are created on the first open, on the thread this call runs on, so the timer
    // belongs to that thread and can be started there.
    if (!m_port) {
        m_port = std::make_unique<SeriellerPort>();
        connect(m_port.get(), &SeriellerPort::empfangen, this, &PortArbeiter::gelesen);
        // Now plus the limit plus one lies past the deadline of any frame begun so far, so the
        // reader gives up its open frame at once.
        connect(m_port.get(), &SeriellerPort::verloren, this, [this](const QString& grund) {
            // A frame cut short by the loss is dropped now, for the log.
            if (m_leser)
                if (std::optional<Rahmen> rest =
                        m_leser->zeitlimitPruefen(jetztMs() + m_leser->zeitLimitMs() + 1))
                    weitergeben(std::move(*rest));
            Q_EMIT verloren(grund);
        });
        m_frist = std::make_unique<QTimer>();
        m_frist->setSingleShot(true);
        connect(m_frist.get(), &QTimer::timeout, this, &PortArbeiter::fristAbgelaufen);
    }
    // A new connection starts with no partial frame.
    if (m_leser)
        m_leser->zuruecksetzen();
    m_frist->stop();
    const bool ok = m_port->oeffnen(name, baudRate);
    if (!ok && fehler)
        *fehler = m_port->fehlerText();
    return ok;
}

void PortArbeiter::schliessen() {
    if (m_port)
        m_port->schliessen();
    if (m_frist)
        m_frist->stop();
    if (m_leser)
        m_leser->zuruecksetzen();
}

void PortArbeiter::schreiben(const QByteArray& bytes) {
    if (m_port)
        m_port->schreiben(bytes);
}

void PortArbeiter::rahmenEinstellen(qint64 zeitLimitMs) {
    // Zero or less removes the reader, so bytes go out raw; a positive limit replaces any reader
    // with a fresh one, dropping a partial frame.
    if (zeitLimitMs <= 0)
        m_leser.reset();
    else
        m_leser.emplace(zeitLimitMs);
}

void PortArbeiter::aufraeumen() {
    // Both are freed here, on the thread that made them, before that thread ends.
    m_frist.reset();
    m_port.reset();
}

void PortArbeiter::protokollSetzen(const QString& instrument, int lauf) {
    std::lock_guard sperre(m_mutex);
    m_instrument = instrument;
    m_lauf = lauf;
}

void PortArbeiter::gelesen(const QByteArray& bytes) {
    if (!m_leser) {
        Q_EMIT bytesEmpfangen(bytes);
        return;
    }
    for (Rahmen& rahmen : m_leser->empfangen(bytes, jetztMs()))
        weitergeben(std::move(rahmen));
    fristStellen();
}

// A frame must be complete within the time-out counted from its first byte.
void PortArbeiter::fristStellen() {
    if (!m_leser || !m_leser->hatAngefangenenRahmen()) {
        m_frist->stop();
        return;
    }
    // Example: first byte at 1000 ms, limit 200, now 1150: the timer runs 51 ms and fires at 1201,
    // one ms past the limit.
    const qint64 rest = m_leser->ersterByteMs() + m_leser->zeitLimitMs() + 1 - jetztMs();
    // A deadline already passed fires on the next turn of the event loop.
    m_frist->start(int(std::max<qint64>(rest, 0)));
}

void PortArbeiter::fristAbgelaufen() {
    if (!m_leser)
        return;
    if (std::optional<Rahmen> alt = m_leser->zeitlimitPruefen(jetztMs()))
        weitergeben(std::move(*alt));
    fristStellen();
}

// Into the device log before the window sees it.
void PortArbeiter::weitergeben(Rahmen rahmen) {
    // Copied under the lock, so the log call itself runs without holding it.
    QString instrument;
    int lauf = 1;
    {
        std::lock_guard sperre(m_mutex);
        instrument = m_instrument;
        lauf = m_lauf;
    }
    if (!instrument.isEmpty())
        Zeitnahmeprotokoll::programm().rahmen(instrument, lauf, rahmen);
    Q_EMIT rahmenEmpfangen(rahmen);
}
