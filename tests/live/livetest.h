#pragma once

// A plain HTTP client on a raw socket for the live server's tests, which run
// the server in the same thread: every wait turns the event loop.

#include "model/racedocument.h"
#include "model/startliste.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>

// Waits up to `ms`, turning the event loop, until `bedingung` holds.
inline bool warten(const std::function<bool()>& bedingung, int ms) {
    QElapsedTimer t;
    t.start();
    while (!bedingung()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(2);
    }
    return true;
}

// A port nobody listens on at the moment.
inline quint16 freierPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

struct HttpAntwort {
    int status = 0;
    QMap<QByteArray, QByteArray> kopf; // names in lower case
    QByteArray inhalt;
};

inline HttpAntwort httpZerlegen(const QByteArray& roh) {
    HttpAntwort a;
    const qsizetype ende = roh.indexOf("\r\n\r\n");
    if (ende < 0)
        return a;
    const QList<QByteArray> zeilen = roh.left(ende).split('\n');
    const QList<QByteArray> statusZeile = zeilen.front().trimmed().split(' ');
    a.status = statusZeile.size() > 1 ? statusZeile[1].toInt() : 0;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const qsizetype p = zeilen[i].indexOf(':');
        if (p > 0)
            a.kopf.insert(zeilen[i].left(p).trimmed().toLower(), zeilen[i].mid(p + 1).trimmed());
    }
    a.inhalt = roh.mid(ende + 4);
    return a;
}

// One request with "Connection: close"; the answer is what came until the
// server closed the connection.
inline HttpAntwort http(quint16 port, const QByteArray& methode, const QByteArray& pfad,
                        const QByteArray& inhalt = {}) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!warten([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 10000))
        return {};
    QByteArray anfrage = methode + ' ' + pfad + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!inhalt.isEmpty())
        anfrage +=
            "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(inhalt.size()) + "\r\n";
    anfrage += "\r\n" + inhalt;
    socket.write(anfrage);
    // Done when the server closed, or when the whole body announced came.
    QByteArray roh;
    warten(
        [&] {
            roh += socket.readAll();
            const HttpAntwort a = httpZerlegen(roh);
            return socket.state() == QAbstractSocket::UnconnectedState ||
                   (a.kopf.contains("content-length") &&
                    a.inhalt.size() >= a.kopf.value("content-length").toInt());
        },
        10000);
    roh += socket.readAll();
    return httpZerlegen(roh);
}

// Sends `bytes` as they are, without waiting for the server to take them, and
// collects what comes back until the server closes or `ms` pass.
struct RoheAntwort {
    QByteArray roh;
    bool geschlossen = false;
    HttpAntwort antwort() const { return httpZerlegen(roh); }
};
inline RoheAntwort rohSenden(quint16 port, const QByteArray& bytes, int ms = 5000) {
    QTcpSocket socket;
    RoheAntwort a;
    // A server that turns the connection away may have answered and closed
    // before the socket tells it is connected.
    socket.connectToHost(QHostAddress::LocalHost, port);
    warten(
        [&] {
            a.roh += socket.readAll();
            return socket.state() == QAbstractSocket::ConnectedState ||
                   socket.state() == QAbstractSocket::UnconnectedState;
        },
        10000);
    if (socket.state() == QAbstractSocket::ConnectedState)
        socket.write(bytes);
    a.geschlossen = warten(
        [&] {
            a.roh += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        ms);
    a.roh += socket.readAll();
    return a;
}

// A client of the event stream: the data of every event, with its id.
class EreignisClient {
public:
    struct Ereignis {
        quint64 id = 0;
        QJsonObject daten;
    };

    explicit EreignisClient(quint16 port) {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] { lesen(); });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        if (warten([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 10000))
            m_socket.write(
                "GET /ereignisse HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n\r\n");
    }

    bool verbunden() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    const QList<Ereignis>& ereignisse() const { return m_ereignisse; }
    const HttpAntwort& kopf() const { return m_kopf; }
    bool wartenAufEreignisse(int anzahl, int ms = 10000) {
        return warten([&] { return m_ereignisse.size() >= anzahl; }, ms);
    }

private:
    void lesen() {
        m_puffer += m_socket.readAll();
        if (m_kopf.status == 0) {
            const qsizetype ende = m_puffer.indexOf("\r\n\r\n");
            if (ende < 0)
                return;
            m_kopf = httpZerlegen(m_puffer.left(ende + 4));
            m_puffer.remove(0, ende + 4);
        }
        for (qsizetype ende = m_puffer.indexOf("\n\n"); ende >= 0; ende = m_puffer.indexOf("\n\n")) {
            const QByteArray block = m_puffer.left(ende);
            m_puffer.remove(0, ende + 2);
            Ereignis e;
            bool daten = false;
            for (const QByteArray& zeile : block.split('\n')) {
                if (zeile.startsWith("id: "))
                    e.id = zeile.mid(4).toULongLong();
                else if (zeile.startsWith("data: ")) {
                    e.daten = QJsonDocument::fromJson(zeile.mid(6)).object();
                    daten = true;
                }
            }
            if (daten)
                m_ereignisse << e;
        }
    }

    QTcpSocket m_socket;
    QByteArray m_puffer;
    HttpAntwort m_kopf;
    QList<Ereignis> m_ereignisse;
};

// A small race: two classes, a special scoring, run 1 and part of run 2.
inline TStarter liveStarter(std::int32_t nummer, const char* name, const char* klasse, const char* kategorie,
                            std::int32_t zeit1, std::int32_t zeit2 = 0) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>(name);
    s.Verein = KurzText<>("SC Oberau");
    s.Kategorie = KurzText<1>(kategorie);
    s.Wettkampfklasse = KurzText<>(klasse);
    s.Jahrgang = 2013;
    s.ZeitErsterLauf = zeit1;
    s.ZeitZweiterLauf = zeit2;
    return s;
}

inline RaceDocument liveRennen() {
    RaceDocument d;
    SonderwertungenVorbelegen(d.wettkampf.Sonderwertungen);
    d.wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft");
    d.wettkampf.WettkampfDaten[TWettkampfDaten::Austragungsort] = KurzText<>("Oberau");
    d.wettkampf.Sonderwertungen.SW1Anzeigen = true;
    d.wettkampf.Sonderwertungen.SW1Name = KurzText<>("Vereinswertung");
    d.wettkampf.Sonderwertungen.SWDamen = true;
    d.startListe = {liveStarter(1, "Anna Berger", "U12", "w", 61000, 59000),
                    liveStarter(2, "Bea M\xFCller", "U12", "w", 59500, 62000), // Windows-1252 ü
                    liveStarter(3, "Carla Dorn", "U12", "w", 61000),
                    liveStarter(4, "Dora Eck", "U12", "w", 60000),
                    liveStarter(5, "Emil Fuchs", "U14", "m", 58000, 57000),
                    liveStarter(6, "Franz Graf", "U14", "m", 0)};
    auto it = d.startListe.begin();
    it->Sonderwertung = SonderwertungsBit::SW1;
    std::next(it, 3)->DisqalifikationErsterLauf = true; // Dora
    std::next(it, 4)->Sonderwertung = SonderwertungsBit::SW1;
    // Run 1 arrived in list order, run 2 for 1, 2 and 5.
    std::int32_t index = 0;
    for (TStarter& s : d.startListe)
        if (s.ZeitErsterLauf > 0)
            s.StartIndexErsterLauf = ++index;
    index = 0;
    for (TStarter& s : d.startListe)
        if (s.ZeitZweiterLauf > 0)
            s.StartIndexZweiterLauf = ++index;
    return d;
}
