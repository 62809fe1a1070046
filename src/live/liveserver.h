#pragma once

// The live results server: a small HTTP server in the GUI thread that offers
// the page, its style and script, the race as JSON and a stream of
// server-sent events that carries every change to the open pages.
//
// It only reads: GET is the one method it answers (anything else gets 405),
// its few addresses are fixed resources built into the program, and it
// never touches a file. Sockets are non-blocking. Each page gets the latest
// data only once it has taken what it got before, so a slow page skips
// states instead of piling them up: no page holds more than one event in
// the server's buffer. A page that takes nothing for a while is dropped; its
// browser connects again by itself and gets the current state.
//
// As an audience display it hears of every stored time from the control
// window and the timing windows. Notices are coalesced: the first change
// after a quiet moment goes out at once, further ones at most every 100 ms,
// so a burst of stores costs one JSON build per period, not one per store.
// Changes that reach no display (settings, downloads) are found by a check
// once a second.

#include "displays/anzeige.h"
#include "model/racedocument.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QHttpServerRequest;
class QTcpSocket;
class LiveHttpServer;

class TLiveServer : public QObject, public Anzeige {
    Q_OBJECT
public:
    // `lauf` tells the run the control window has chosen; the document is the
    // control window's, which outlives the server.
    TLiveServer(const RaceDocument& dokument, std::function<int()> lauf, QObject* parent = nullptr);
    ~TLiveServer() override;

    // Listens on every address of this computer. False when the port cannot
    // be had; `fehler` then says why.
    bool starten(quint16 port, QString* fehler = nullptr);
    void stoppen();
    bool laeuft() const { return m_http != nullptr; }
    quint16 port() const { return m_port; }

    // Open event streams.
    int clientAnzahl() const;
    // Change notices received so far; the stand of the data that includes them.
    std::uint64_t aenderungen() const { return m_aenderungen; }
    // The data as the JSON address serves it now.
    QByteArray json();

    // How long a client may leave its data untaken before it is dropped.
    void setHaengenGrenze(int ms) { m_haengenGrenzeMs = ms; }
    static constexpr int MindestAbstandMs = 100;
    static constexpr int MaxClients = 2000;

    // Anzeige
    void anzeigen(int anzeigeArt, const TWettkampf& wettkampf, int lauf, const TStartListe& liste,
                  std::int32_t startNummer) override;
    void informationenAnzeigen(const InfoZeilen&) override {}
    void startListeGeaendert(const TWettkampf& wettkampf) override;

    // Called by the HTTP layer for every parsed request.
    void anfrage(const QHttpServerRequest& request, QTcpSocket* socket);

Q_SIGNALS:
    // Data went out to the event streams (stand, number of clients reached).
    void gesendet(quint64 stand, int clients);

private:
    void aenderungMelden();
    void senden();
    void pruefen();
    void lebenszeichen();
    // Writes to every client that has taken its last data; `daten`: the
    // others get it as soon as they have.
    void verteilen(const QByteArray& nachricht, bool daten);
    void nachliefern(QTcpSocket* socket);
    QJsonObject datenBauen() const;
    int aktuellerLauf() const;

    const RaceDocument& m_dokument;
    std::function<int()> m_laufQuelle;
    int m_letzterLauf = 1;
    std::unique_ptr<LiveHttpServer> m_http;
    quint16 m_port = 0;

    struct Client {
        bool veraltet = false;     // newer data waits until the socket has taken the last
        QElapsedTimer geschrieben; // since the last write
    };
    std::unordered_map<QTcpSocket*, Client> m_clients;
    QByteArray m_letzteNachricht;
    int m_haengenGrenzeMs = 10000;

    std::uint64_t m_aenderungen = 0;
    std::uint64_t m_gesendeterStand = 0;
    QJsonObject m_letzteDaten;
    bool m_datenGueltig = false;
    QElapsedTimer m_seitLetztemSenden;
    QTimer m_sendeTimer;
    QTimer m_pruefTimer;
    QTimer m_lebenszeichenTimer;
};
