#pragma once

// The export ("dump") of a Microgate RACETIME 2: a 12-byte header (STX ...
// CR), records of 30 bytes ending in CR, and ETX in place of the next record.
// The reader takes the bytes in whatever pieces they arrive and hands out
// each record as soon as it is complete; it never waits itself.
//
// Record (1-based): 5-8 start number, 9-11 run, 12-14 marker "255", 18 flag
// "1", 21-29 run time in ms; numbers may carry leading blanks.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

struct Racetime2Satz {
    QByteArray text; // bytes 1-29, as the list shows them
    std::int32_t startNummer = -1;
    std::int32_t lauf = -1;
    std::int32_t zeit = -1;
    bool geladen = false; // marker "255", number above 0, run 1 or 2, time above 0, flag "1"
};

class Racetime2Dump {
public:
    enum class Zustand { Kopf, Saetze, Fertig, Fehler };

    // Adds received bytes; returns the records they complete. After the end
    // or a failure further bytes are ignored.
    std::vector<Racetime2Satz> empfangen(QByteArrayView bytes);
    Zustand zustand() const { return m_zustand; }
    // A wait that ran out or was cancelled: the transfer failed.
    void abbrechen();

    static Racetime2Satz satzAuswerten(QByteArrayView satz);

private:
    Zustand m_zustand = Zustand::Kopf;
    QByteArray m_puffer;
};
