#pragma once

// The network side of the live results server, on a thread of its own: the
// listening socket, every connection, the reading of requests, the JSON and
// the event streams. The window hands it each new state of the race and never
// waits for it; it builds the JSON of a state once and sends the same bytes
// to every client.
//
// Everything it holds is bounded: a connection holds at most one request head
// (16 KB) and the answer being sent, which is shared with every other client
// that gets the same answer; there are at most `maxVerbindungen` connections
// and `maxStroeme` event streams. A connection that is beyond a limit is
// answered with the matching status and closed, and counted as turned away.

#include "model/racedocument.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QTcpServer;
class QTimer;

// One state of the race as the window handed it over: a copy, so the server
// thread never reads the window's document.
struct LiveStand {
    RaceDocument dokument;
    int lauf = 1;
    std::uint8_t genauigkeit = 0;
    std::uint64_t stand = 0;
};

// What the window reads of the server thread, without waiting for it.
struct LiveZaehler {
    std::atomic<int> verbindungen{0};
    std::atomic<int> stroeme{0};
    std::atomic<std::uint64_t> abgewiesen{0};
    std::atomic<std::uint64_t> gesendeterStand{0};
};

struct LiveGrenzen {
    int maxVerbindungen = 0;
    int maxStroeme = 0;
    int anfrageFristMs = 0;
    int haengenGrenzeMs = 0;
};

class LiveNetz : public QObject {
    Q_OBJECT
public:
    explicit LiveNetz(std::shared_ptr<LiveZaehler> zaehler);
    ~LiveNetz() override;

    // In the server thread. `erster`: the state to serve from the first request on.
    bool starten(quint16 port, const LiveGrenzen& grenzen, std::shared_ptr<const LiveStand> erster,
                 quint16* erhalten, QString* fehler);
    // Closes every connection and the listening socket.
    void stoppen();
    // A new state of the race: built once, pushed to every event stream.
    void zustand(std::shared_ptr<const LiveStand> stand);

    // From the listening socket: a connection the system has accepted.
    void annehmen(int fd);

Q_SIGNALS:
    // Data went out to the event streams (stand, number of streams).
    void gesendet(quint64 stand, int stroeme);

private:
    struct Verbindung;
    enum class Ausgang { Offen, Geschlossen };

    void lesbar(int fd);
    void schreibbar(int fd);
    Ausgang verarbeiten(Verbindung& v);
    Ausgang beantworten(Verbindung& v, const QByteArray& pfad, bool schliessen);
    Ausgang fehlerAntwort(Verbindung& v, const QByteArray& antwort, bool abgewiesen);
    Ausgang senden(Verbindung& v);
    void beenden(int fd, bool abgewiesen);
    void pruefen();
    void datenBauen(const LiveStand& stand);

    std::shared_ptr<LiveZaehler> m_zaehler;
    LiveGrenzen m_grenzen;
    std::unique_ptr<QTcpServer> m_lauscher;
    std::unique_ptr<QTimer> m_pruefTimer;
    std::unordered_map<int, std::unique_ptr<Verbindung>> m_verbindungen;
    int m_stroeme = 0;
    QElapsedTimer m_uhr;
    qint64 m_letztesLebenszeichen = 0;

    // The current state's answers, built once and shared by every client.
    QJsonObject m_daten;
    bool m_datenGueltig = false;
    QByteArray m_json;
    QByteArray m_jsonKopf[2]; // keep-alive, close
    QByteArray m_ereignis;
};
