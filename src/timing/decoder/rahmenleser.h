#pragma once

// Cuts the bytes that one serial port delivers into frames.
//
// Every device we read ends its frames with a carriage return (CR, 13), a line
// feed (LF, 10) or both (CR LF, which counts as one terminator). The reader
// collects the bytes of one port across reads, in whatever pieces the port
// hands them over, and returns each frame as soon as its terminator has
// arrived. What the frame means (its length, its fields, whether it is
// damaged) is the business of the device's decoder; the reader only cuts.
//
// - Empty lines are no frames: a terminator right after a terminator yields
//   nothing. A LF that directly follows a CR belongs to that CR, even when it
//   arrives in a later read.
// - A frame must be complete within the time-out of the window (200 ms online
//   timing, 500 ms S4), counted from its first byte: a partial frame older than
//   that is dropped before new bytes are added, so a frame cut short by a
//   disturbed line never swallows the start of the next one. Dropped frames
//   are handed out marked `verworfen`, for the window's log.
// - Bytes before a frame that arrive within the time-out (noise on the line)
//   stay at the front of the frame; the decoder recognises it by its length.
//
// Usage in a window: feed every readyRead's bytes to `empfangen`, and call
// `zeitlimitPruefen` from a timer (or before showing state) so that a partial
// frame is also dropped when no further bytes come.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

struct Rahmen {
    QByteArray daten;     // the frame without its terminator
    QByteArray ende;      // "\r", "\r\n" or "\n"; empty for a dropped partial frame
    qint64 empfangenMs{}; // when its first byte arrived (the caller's millisecond clock)
    bool verworfen = false;
};

class RahmenLeser {
public:
    // `zeitLimitMs`: how long a frame may take from its first to its last byte.
    explicit RahmenLeser(qint64 zeitLimitMs);

    // Adds the bytes of one read, received at `jetztMs`, and returns what they
    // complete, in order: first a partial frame dropped for its age (verworfen),
    // then every complete frame.
    std::vector<Rahmen> empfangen(QByteArrayView bytes, qint64 jetztMs);

    // Drops the partial frame when its first byte is older than the time-out,
    // and returns it (verworfen) for the log.
    std::optional<Rahmen> zeitlimitPruefen(qint64 jetztMs);

    // Forgets a partial frame, for example after a (re)connect.
    void zuruecksetzen();

    // Whether bytes of an unfinished frame are waiting.
    bool hatAngefangenenRahmen() const { return !m_puffer.isEmpty(); }
    qint64 zeitLimitMs() const { return m_zeitLimitMs; }
    // When the first byte of the unfinished frame arrived.
    qint64 ersterByteMs() const { return m_ersterByteMs; }

    // A frame longer than this is no frame of any device: it is dropped (verworfen)
    // and the reader starts anew, so a line without terminators cannot fill the memory.
    static constexpr qsizetype maxRahmenLaenge = 4096;

private:
    qint64 m_zeitLimitMs;
    QByteArray m_puffer;
    qint64 m_ersterByteMs = 0;
    // The last byte taken was a CR that ended a frame: a LF right after it is part of that terminator.
    bool m_nachCr = false;
};
