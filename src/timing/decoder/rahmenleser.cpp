/*
 * Cuts a byte stream into lines at CR, LF or CR LF. Pending bytes and the arrival time of their
 * first byte carry over between reads. Stale or overlong partial lines go out flagged, with no
 * terminator.
 */
#include "rahmenleser.h"

RahmenLeser::RahmenLeser(qint64 zeitLimitMs) : m_zeitLimitMs(zeitLimitMs) {}

std::optional<Rahmen> RahmenLeser::zeitlimitPruefen(qint64 jetztMs) {
    // The age counts from the first byte of the pending line and must exceed the limit; it is
    // checked at the start of each read.
    if (m_puffer.isEmpty() || jetztMs - m_ersterByteMs <= m_zeitLimitMs)
        return std::nullopt;
    Rahmen verworfen{m_puffer, {}, m_ersterByteMs, true};
    m_puffer.clear();
    return verworfen;
}

void RahmenLeser::zuruecksetzen() {
    m_puffer.clear();
    m_nachCr = false;
}

std::vector<Rahmen> RahmenLeser::empfangen(QByteArrayView bytes, qint64 jetztMs) {
    std::vector<Rahmen> rahmen;
    if (auto alt = zeitlimitPruefen(jetztMs))
        rahmen.push_back(std::move(*alt));
    // The frame in `rahmen` that the CR just before ended, when that CR came in this read.
    std::optional<std::size_t> crRahmen;
    for (const char b : bytes) {
        if (b == '\n' && m_nachCr) {
            // The second half of a CR LF.
            m_nachCr = false;
            // A CR that came in an earlier read leaves no frame here to widen, so its LF is only
            // swallowed.
            if (crRahmen)
                rahmen[*crRahmen].ende = QByteArray("\r\n");
            crRahmen.reset();
            continue;
        }
        m_nachCr = false;
        crRahmen.reset();
        if (b == '\r' || b == '\n') {
            m_nachCr = b == '\r';
            if (m_puffer.isEmpty())
                continue; // an empty line
            if (m_nachCr)
                crRahmen = rahmen.size();
            rahmen.push_back(Rahmen{m_puffer, QByteArray(1, b), m_ersterByteMs, false});
            m_puffer.clear();
            continue;
        }
        // A full buffer goes out flagged as a partial line, and the current byte starts a new one.
        if (m_puffer.size() >= maxRahmenLaenge) {
            rahmen.push_back(Rahmen{m_puffer, {}, m_ersterByteMs, true});
            m_puffer.clear();
        }
        if (m_puffer.isEmpty())
            m_ersterByteMs = jetztMs;
        m_puffer.append(b);
    }
    return rahmen;
}
