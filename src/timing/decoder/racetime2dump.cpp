/*
 * Parses the dump as a state machine: `Kopf` waits for and checks the 12-byte header, `Saetze`
 * cuts 30-byte records off the front of the buffer, and ETX or a bad frame leads to `Fertig` or
 * `Fehler`, after which input is ignored.
 */
#include "racetime2dump.h"

#include "telegramm.h"

namespace {
constexpr char STX = 2;
constexpr char ETX = 3;
constexpr char CR = 13;
constexpr qsizetype KopfLaenge = 12;
constexpr qsizetype SatzLaenge = 30;

// Positions are 1-based and inclusive, as in the record layout: (5, 8) takes sliced(4, 4).
std::int32_t zahl(QByteArrayView satz, int von, int bis) {
    return FeldAlsZahl(QString::fromLatin1(satz.sliced(von - 1, bis - von + 1)));
}
} // namespace

Racetime2Satz Racetime2Dump::satzAuswerten(QByteArrayView satz) {
    Racetime2Satz s;
    s.text = satz.first(29).toByteArray();
    s.startNummer = zahl(satz, 5, 8);
    s.lauf = zahl(satz, 9, 11);
    s.zeit = zahl(satz, 21, 29);
    // Offset 11 with length 3 is positions 12-14, and index 17 is position 18.
    s.geladen = satz.sliced(11, 3) == "255" && s.startNummer > 0 && (s.lauf == 1 || s.lauf == 2) &&
                s.zeit > 0 && satz[17] == '1';
    return s;
}

std::vector<Racetime2Satz> Racetime2Dump::empfangen(QByteArrayView bytes) {
    std::vector<Racetime2Satz> saetze;
    if (m_zustand == Zustand::Fertig || m_zustand == Zustand::Fehler)
        return saetze;
    m_puffer.append(bytes);
    while (true) {
        if (m_zustand == Zustand::Kopf) {
            if (m_puffer.size() < KopfLaenge)
                break;
            // Only the first and last header bytes are checked; the ten between them are not.
            if (m_puffer[0] != STX || m_puffer[KopfLaenge - 1] != CR) {
                m_zustand = Zustand::Fehler;
                break;
            }
            m_puffer.remove(0, KopfLaenge);
            m_zustand = Zustand::Saetze;
            continue;
        }
        if (m_puffer.isEmpty())
            break;
        // ETX is looked for only where a record would begin, so it ends the dump at once, without
        // waiting for 30 bytes.
        if (m_puffer[0] == ETX) {
            m_zustand = Zustand::Fertig;
            break;
        }
        if (m_puffer.size() < SatzLaenge)
            break;
        if (m_puffer[SatzLaenge - 1] != CR) {
            m_zustand = Zustand::Fehler;
            break;
        }
        saetze.push_back(satzAuswerten(QByteArrayView(m_puffer).first(SatzLaenge)));
        m_puffer.remove(0, SatzLaenge);
    }
    if (m_zustand == Zustand::Fertig || m_zustand == Zustand::Fehler)
        m_puffer.clear();
    return saetze;
}

void Racetime2Dump::abbrechen() {
    if (m_zustand != Zustand::Fertig)
        m_zustand = Zustand::Fehler;
    m_puffer.clear();
}
