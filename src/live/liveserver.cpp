#include "liveserver.h"

#include "livedaten.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHttpServerRequest>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

using namespace Qt::StringLiterals;

// The HTTP layer: parses requests and keeps the connections; every request
// goes to the live server, which answers on the socket itself.
class LiveHttpServer : public QAbstractHttpServer {
public:
    explicit LiveHttpServer(TLiveServer& server) : m_server(server) {}

    // Closes every connection before the listening sockets go.
    ~LiveHttpServer() override {
        for (QTcpServer* tcp : servers()) {
            tcp->close();
            for (QTcpSocket* socket : tcp->findChildren<QTcpSocket*>())
                socket->abort();
        }
    }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        m_server.anfrage(request, socket);
        return true;
    }
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    TLiveServer& m_server;
};

namespace {
// The page may load its own style and script and talk to this server, and
// nothing else: no inline script, no outside source, no frames.
constexpr char Sicherheit[] =
    "Content-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
    "img-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Cache-Control: no-store\r\n";

struct Ressource {
    const char* pfad;
    const char* datei;
    const char* typ;
};
constexpr Ressource Ressourcen[] = {
    {"/", ":/live/index.html", "text/html; charset=utf-8"},
    {"/index.html", ":/live/index.html", "text/html; charset=utf-8"},
    {"/live.css", ":/live/live.css", "text/css; charset=utf-8"},
    {"/live.js", ":/live/live.js", "text/javascript; charset=utf-8"},
};

QByteArray ressource(const char* datei) {
    QFile f(QString::fromLatin1(datei));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void antworten(QTcpSocket* socket, const QByteArray& status, const QByteArray& typ, const QByteArray& inhalt,
               const QByteArray& weitere, bool schliessen) {
    QByteArray a = "HTTP/1.1 " + status + "\r\nContent-Type: " + typ +
                   "\r\nContent-Length: " + QByteArray::number(inhalt.size()) + "\r\n" + Sicherheit + weitere;
    if (schliessen)
        a += "Connection: close\r\n";
    a += "\r\n";
    a += inhalt;
    socket->write(a);
    if (schliessen)
        socket->disconnectFromHost();
}
} // namespace

TLiveServer::TLiveServer(const RaceDocument& dokument, std::function<int()> lauf, QObject* parent)
    : QObject(parent), m_dokument(dokument), m_laufQuelle(std::move(lauf)) {
    m_sendeTimer.setSingleShot(true);
    connect(&m_sendeTimer, &QTimer::timeout, this, &TLiveServer::senden);
    m_pruefTimer.setInterval(1000);
    connect(&m_pruefTimer, &QTimer::timeout, this, &TLiveServer::pruefen);
    m_lebenszeichenTimer.setInterval(15000);
    connect(&m_lebenszeichenTimer, &QTimer::timeout, this, &TLiveServer::lebenszeichen);
}

TLiveServer::~TLiveServer() {
    stoppen();
}

bool TLiveServer::starten(quint16 port, QString* fehler) {
    stoppen();
    auto http = std::make_unique<LiveHttpServer>(*this);
    const quint16 erhalten = http->listen(QHostAddress::Any, port);
    if (erhalten == 0) {
        if (fehler)
            *fehler = http->servers().isEmpty() ? u"Port %1 ist nicht verfügbar"_s.arg(port)
                                                : http->servers().front()->errorString();
        return false;
    }
    m_http = std::move(http);
    m_port = erhalten;
    m_datenGueltig = false;
    m_seitLetztemSenden.invalidate();
    m_pruefTimer.start();
    m_lebenszeichenTimer.start();
    return true;
}

void TLiveServer::stoppen() {
    m_sendeTimer.stop();
    m_pruefTimer.stop();
    m_lebenszeichenTimer.stop();
    m_clients.clear();
    m_http.reset();
    m_port = 0;
}

int TLiveServer::clientAnzahl() const {
    return int(std::count_if(m_clients.begin(), m_clients.end(), [](const auto& c) {
        return c.first->state() == QAbstractSocket::ConnectedState;
    }));
}

int TLiveServer::aktuellerLauf() const {
    const int lauf = m_laufQuelle ? m_laufQuelle() : m_letzterLauf;
    return lauf == 2 ? 2 : 1;
}

QJsonObject TLiveServer::datenBauen() const {
    return LiveDaten(m_dokument, aktuellerLauf());
}

QByteArray TLiveServer::json() {
    return LiveDatenJson(datenBauen(), m_aenderungen);
}

void TLiveServer::anzeigen(int, const TWettkampf&, int lauf, const TStartListe&, std::int32_t) {
    m_letzterLauf = lauf;
    aenderungMelden();
}

void TLiveServer::startListeGeaendert(const TWettkampf&) {
    aenderungMelden();
}

// Cheap on purpose: the store that calls it waits for nothing but a timer start.
void TLiveServer::aenderungMelden() {
    ++m_aenderungen;
    if (!m_http || m_sendeTimer.isActive())
        return;
    const qint64 seit = m_seitLetztemSenden.isValid() ? m_seitLetztemSenden.elapsed() : MindestAbstandMs;
    m_sendeTimer.start(int(std::max<qint64>(0, MindestAbstandMs - seit)));
}

void TLiveServer::senden() {
    if (!m_http)
        return;
    QJsonObject daten = datenBauen();
    m_seitLetztemSenden.start();
    if (m_datenGueltig && daten == m_letzteDaten)
        return; // nothing the page shows has changed
    m_letzteDaten = daten;
    m_datenGueltig = true;
    m_gesendeterStand = m_aenderungen;
    const QByteArray json = LiveDatenJson(std::move(daten), m_gesendeterStand);
    m_letzteNachricht =
        "id: " + QByteArray::number(quint64(m_gesendeterStand)) + "\nevent: daten\ndata: " + json + "\n\n";
    verteilen(m_letzteNachricht, true);
    Q_EMIT gesendet(m_gesendeterStand, int(m_clients.size()));
}

void TLiveServer::pruefen() {
    if (m_clients.empty() || m_sendeTimer.isActive())
        return;
    if (!m_datenGueltig || datenBauen() != m_letzteDaten)
        aenderungMelden();
}

void TLiveServer::lebenszeichen() {
    verteilen(":\n\n", false);
}

// A client whose socket still holds data is not written to: it gets the
// latest data once it has taken the last, and is dropped when it has taken
// nothing for too long. So a slow or vanished page costs one event's memory.
void TLiveServer::verteilen(const QByteArray& nachricht, bool daten) {
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        QTcpSocket* socket = it->first;
        Client& client = it->second;
        if (socket->state() != QAbstractSocket::ConnectedState) {
            it = m_clients.erase(it);
            continue;
        }
        if (socket->bytesToWrite() > 0) {
            if (client.geschrieben.elapsed() > m_haengenGrenzeMs) {
                it = m_clients.erase(it);
                socket->abort();
                continue;
            }
            client.veraltet = client.veraltet || daten;
        } else {
            socket->write(nachricht);
            client.geschrieben.start();
            client.veraltet = false;
        }
        ++it;
    }
}

void TLiveServer::nachliefern(QTcpSocket* socket) {
    if (socket->bytesToWrite() > 0)
        return;
    const auto it = m_clients.find(socket);
    if (it == m_clients.end() || !it->second.veraltet)
        return;
    it->second.veraltet = false;
    it->second.geschrieben.start();
    socket->write(m_letzteNachricht);
}

void TLiveServer::anfrage(const QHttpServerRequest& request, QTcpSocket* socket) {
    if (request.method() != QHttpServerRequest::Method::Get) {
        antworten(socket, "405 Method Not Allowed", "text/plain; charset=utf-8", "Nur GET ist erlaubt.\n",
                  "Allow: GET\r\n", true);
        return;
    }
    const bool schliessen = request.value("connection").compare("close", Qt::CaseInsensitive) == 0;
    const QByteArray pfad = request.url().path(QUrl::FullyEncoded).toLatin1();
    for (const Ressource& r : Ressourcen) {
        if (pfad == r.pfad) {
            antworten(socket, "200 OK", r.typ, ressource(r.datei), {}, schliessen);
            return;
        }
    }
    if (pfad == "/daten.json") {
        // Other sites of the club may show the data on their own pages.
        antworten(socket, "200 OK", "application/json; charset=utf-8", json(),
                  "Access-Control-Allow-Origin: *\r\n", schliessen);
        return;
    }
    if (pfad == "/ereignisse") {
        if (int(m_clients.size()) >= MaxClients) {
            antworten(socket, "503 Service Unavailable", "text/plain; charset=utf-8",
                      "Zu viele Verbindungen.\n", "Retry-After: 5\r\n", true);
            return;
        }
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // What the system buffers for a page is bounded too.
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 256 * 1024);
        QByteArray kopf = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream; charset=utf-8\r\n";
        kopf += Sicherheit;
        kopf += "Access-Control-Allow-Origin: *\r\n\r\nretry: 1000\n\n";
        // The data last sent while no notice is pending, else built now.
        if (!m_datenGueltig || m_gesendeterStand != m_aenderungen) {
            m_letzteDaten = datenBauen();
            m_datenGueltig = true;
            m_gesendeterStand = m_aenderungen;
        }
        m_letzteNachricht = "id: " + QByteArray::number(quint64(m_gesendeterStand)) +
                            "\nevent: daten\ndata: " + LiveDatenJson(m_letzteDaten, m_gesendeterStand) +
                            "\n\n";
        socket->write(kopf + m_letzteNachricht);
        m_clients[socket].geschrieben.start();
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { nachliefern(socket); });
        connect(socket, &QObject::destroyed, this, [this, socket] { m_clients.erase(socket); });
        return;
    }
    antworten(socket, "404 Not Found", "text/plain; charset=utf-8", "Nicht gefunden.\n", {}, schliessen);
}
