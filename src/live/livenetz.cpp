#include "livenetz.h"

#include "httpanfrage.h"
#include "livedaten.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTimer>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// The page may load its own style and script and talk to this server, and
// nothing else: no inline script, no outside source, no frames.
constexpr char Sicherheit[] =
    "Content-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
    "img-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Cache-Control: no-store\r\n";

// What the system buffers for one connection on the sending side. An event of
// a large race takes a few rounds of it, which costs nothing; a few thousand
// phones that stop reading hold no more than this each in the kernel.
constexpr int SendePuffer = 32 * 1024;

// Browsers keep the event stream alive with this comment line when nothing changes.
constexpr qint64 LebenszeichenMs = 15000;

QByteArray antwort(const QByteArray& status, const QByteArray& typ, qsizetype laenge,
                   const QByteArray& weitere, bool schliessen) {
    QByteArray a = "HTTP/1.1 " + status + "\r\nContent-Type: " + typ +
                   "\r\nContent-Length: " + QByteArray::number(laenge) + "\r\n" + Sicherheit + weitere;
    if (schliessen)
        a += "Connection: close\r\n";
    return a + "\r\n";
}

QByteArray textAntwort(const QByteArray& status, const QByteArray& text, const QByteArray& weitere = {}) {
    return antwort(status, "text/plain; charset=utf-8", text.size(), weitere, true) + text;
}

const QByteArray& zuVieleVerbindungen() {
    static const QByteArray a =
        textAntwort("503 Service Unavailable", "Zu viele Verbindungen.\n", "Retry-After: 5\r\n");
    return a;
}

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

// The fixed answers, whole: for keep-alive [0] and with "Connection: close" [1].
struct FesteAntwort {
    QByteArray pfad;
    std::array<QByteArray, 2> bytes;
};

const std::vector<FesteAntwort>& festeAntworten() {
    static const std::vector<FesteAntwort> alle = [] {
        std::vector<FesteAntwort> a;
        for (const Ressource& r : Ressourcen) {
            QFile f(QString::fromLatin1(r.datei));
            const QByteArray inhalt = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            a.push_back({r.pfad,
                         {antwort("200 OK", r.typ, inhalt.size(), {}, false) + inhalt,
                          antwort("200 OK", r.typ, inhalt.size(), {}, true) + inhalt}});
        }
        const QByteArray nichts = "Nicht gefunden.\n";
        a.push_back(
            {QByteArray(),
             {antwort("404 Not Found", "text/plain; charset=utf-8", nichts.size(), {}, false) + nichts,
              antwort("404 Not Found", "text/plain; charset=utf-8", nichts.size(), {}, true) + nichts}});
        return a;
    }();
    return alle;
}

const QByteArray& stromKopf() {
    static const QByteArray k =
        QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream; charset=utf-8\r\n") + Sicherheit +
        "Access-Control-Allow-Origin: *\r\n\r\nretry: 1000\n\n";
    return k;
}

// Takes the bytes a closing peer may still have sent, so that the close
// sends the answer and a FIN rather than a reset that could destroy it.
void abwerfen(int fd) {
    char puffer[4096];
    for (int i = 0; i < 4 && ::recv(fd, puffer, sizeof puffer, MSG_DONTWAIT) > 0; ++i) {
    }
}

// Sends without waiting; a short answer always fits the system's buffer.
void sofortSenden(int fd, const QByteArray& bytes) {
    [[maybe_unused]] const ssize_t n =
        ::send(fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
}

struct NotifierLoeschen {
    void operator()(QSocketNotifier* n) const {
        n->setEnabled(false);
        n->deleteLater();
    }
};
using Notifier = std::unique_ptr<QSocketNotifier, NotifierLoeschen>;

class Lauscher : public QTcpServer {
public:
    explicit Lauscher(LiveNetz& netz) : m_netz(netz) {}

protected:
    void incomingConnection(qintptr fd) override { m_netz.annehmen(int(fd)); }

private:
    LiveNetz& m_netz;
};
} // namespace

struct LiveNetz::Verbindung {
    enum class Art { Anfrage, Antwort, Strom };
    int fd = -1;
    Art art = Art::Anfrage;
    Notifier lesen;
    Notifier schreiben;
    QByteArray eingang;     // the request head being read, and what came after it
    qsizetype geprueft = 0; // bytes of `eingang` looked at so far
    // The answer being sent: pieces shared with every client that gets them.
    std::array<QByteArray, 2> ausgang;
    std::size_t teil = 0;
    qsizetype versandt = 0;
    bool schliessenDanach = false;
    bool veraltet = false; // an event stream: newer data waits until it has taken the last
    qint64 seit = 0;       // request begun, or the last progress of the answer
    bool sendetNoch() const { return teil < ausgang.size() && !ausgang[teil].isEmpty(); }
};

LiveNetz::LiveNetz(std::shared_ptr<LiveZaehler> zaehler) : m_zaehler(std::move(zaehler)) {}

LiveNetz::~LiveNetz() {
    stoppen();
}

bool LiveNetz::starten(quint16 port, const LiveGrenzen& grenzen, std::shared_ptr<const LiveStand> erster,
                       quint16* erhalten, QString* fehler) {
    stoppen();
    m_grenzen = grenzen;
    m_uhr.start();
    auto lauscher = std::make_unique<Lauscher>(*this);
    // A crowd of phones that connect at once waits in the queue instead of
    // being told to retry seconds later.
    lauscher->setListenBacklogSize(1024);
    if (!lauscher->listen(QHostAddress::Any, port)) {
        if (fehler)
            *fehler = lauscher->errorString();
        return false;
    }
    *erhalten = lauscher->serverPort();
    m_lauscher = std::move(lauscher);
    m_datenGueltig = false;
    datenBauen(*erster);
    m_pruefTimer = std::make_unique<QTimer>();
    const int kuerzeste = std::min(grenzen.anfrageFristMs, grenzen.haengenGrenzeMs);
    m_pruefTimer->setInterval(std::clamp(kuerzeste / 4, 10, 1000));
    connect(m_pruefTimer.get(), &QTimer::timeout, this, &LiveNetz::pruefen);
    m_pruefTimer->start();
    m_letztesLebenszeichen = m_uhr.elapsed();
    return true;
}

void LiveNetz::stoppen() {
    m_pruefTimer.reset();
    if (m_lauscher)
        m_lauscher->close();
    m_lauscher.reset();
    while (!m_verbindungen.empty())
        beenden(m_verbindungen.begin()->first, false);
    m_stroeme = 0;
    m_zaehler->verbindungen = 0;
    m_zaehler->stroeme = 0;
}

void LiveNetz::annehmen(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    if (int(m_verbindungen.size()) >= m_grenzen.maxVerbindungen) {
        // Turned away at once: the descriptor is free again before the next accept.
        sofortSenden(fd, zuVieleVerbindungen());
        abwerfen(fd);
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
        ++m_zaehler->abgewiesen;
        return;
    }
    const int puffer = SendePuffer;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &puffer, sizeof puffer);
    auto v = std::make_unique<Verbindung>();
    v->fd = fd;
    v->seit = m_uhr.elapsed();
    v->lesen.reset(new QSocketNotifier(qintptr(fd), QSocketNotifier::Read));
    connect(v->lesen.get(), &QSocketNotifier::activated, this, [this, fd] { lesbar(fd); });
    v->schreiben.reset(new QSocketNotifier(qintptr(fd), QSocketNotifier::Write));
    v->schreiben->setEnabled(false);
    connect(v->schreiben.get(), &QSocketNotifier::activated, this, [this, fd] { schreibbar(fd); });
    m_verbindungen.emplace(fd, std::move(v));
    m_zaehler->verbindungen = int(m_verbindungen.size());
}

void LiveNetz::beenden(int fd, bool abgewiesen) {
    const auto it = m_verbindungen.find(fd);
    if (it == m_verbindungen.end())
        return;
    if (it->second->art == Verbindung::Art::Strom)
        m_zaehler->stroeme = --m_stroeme;
    // Notifiers go before the descriptor, which the next accept may reuse;
    // the counts are right before the peer can see the end.
    m_verbindungen.erase(it);
    m_zaehler->verbindungen = int(m_verbindungen.size());
    if (abgewiesen)
        ++m_zaehler->abgewiesen;
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

void LiveNetz::lesbar(int fd) {
    const auto it = m_verbindungen.find(fd);
    if (it == m_verbindungen.end())
        return;
    Verbindung& v = *it->second;
    char puffer[16 * 1024];
    if (v.art == Verbindung::Art::Strom) {
        // A page sends nothing after its request; whatever comes is dropped
        // unkept, and the end of the connection is seen at once.
        // A few reads at a time, so that a page that sends without end
        // cannot keep the thread from the others.
        for (int runde = 0;; ++runde) {
            const ssize_t n = ::recv(fd, puffer, sizeof puffer, MSG_DONTWAIT);
            if (n > 0 && runde < 4)
                continue;
            if (n > 0)
                return;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                return;
            beenden(fd, false);
            return;
        }
    }
    if (v.art != Verbindung::Art::Anfrage) {
        v.lesen->setEnabled(false);
        return;
    }
    // Never more than one request head (and a byte to see that it is too
    // long) is taken from the system.
    const qsizetype platz = MaxKopfBytes + 1 - v.eingang.size();
    if (platz <= 0) {
        verarbeiten(v);
        return;
    }
    const ssize_t n =
        ::recv(fd, puffer, std::size_t(std::min<qsizetype>(platz, sizeof puffer)), MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        beenden(fd, false);
        return;
    }
    if (n < 0)
        return;
    v.eingang.append(puffer, n);
    verarbeiten(v);
}

void LiveNetz::schreibbar(int fd) {
    const auto it = m_verbindungen.find(fd);
    if (it == m_verbindungen.end())
        return;
    Verbindung& v = *it->second;
    if (senden(v) == Ausgang::Offen && v.art == Verbindung::Art::Anfrage)
        verarbeiten(v);
}

// Answers the requests in the buffer one at a time: the next is looked at
// only once the answer to the last has gone out.
LiveNetz::Ausgang LiveNetz::verarbeiten(Verbindung& v) {
    while (v.art == Verbindung::Art::Anfrage && !v.eingang.isEmpty()) {
        HttpAnfrage anfrage;
        qsizetype laenge = 0;
        const HttpLesen ergebnis = HttpAnfrageLesen(v.eingang, anfrage, laenge, v.geprueft);
        v.geprueft = v.eingang.size();
        switch (ergebnis) {
        case HttpLesen::Unvollstaendig:
            return Ausgang::Offen;
        case HttpLesen::ZuGross: {
            static const QByteArray a =
                textAntwort("431 Request Header Fields Too Large", "Anfrage zu groß.\n");
            return fehlerAntwort(v, a, true);
        }
        case HttpLesen::MitInhalt: {
            static const QByteArray a =
                textAntwort("413 Content Too Large", "Anfragen mit Inhalt werden nicht angenommen.\n");
            return fehlerAntwort(v, a, true);
        }
        case HttpLesen::AndereMethode: {
            static const QByteArray a =
                textAntwort("405 Method Not Allowed", "Nur GET ist erlaubt.\n", "Allow: GET\r\n");
            return fehlerAntwort(v, a, false);
        }
        case HttpLesen::Fehlerhaft: {
            static const QByteArray a = textAntwort("400 Bad Request", "Fehlerhafte Anfrage.\n");
            return fehlerAntwort(v, a, false);
        }
        case HttpLesen::Fertig:
            v.eingang.remove(0, laenge);
            v.geprueft = 0;
            if (beantworten(v, anfrage.pfad, anfrage.schliessen) == Ausgang::Geschlossen)
                return Ausgang::Geschlossen;
            break;
        }
    }
    return Ausgang::Offen;
}

LiveNetz::Ausgang LiveNetz::fehlerAntwort(Verbindung& v, const QByteArray& antwort, bool abgewiesen) {
    if (abgewiesen)
        ++m_zaehler->abgewiesen;
    v.eingang = QByteArray();
    v.art = Verbindung::Art::Antwort;
    v.lesen->setEnabled(false);
    v.ausgang = {antwort, QByteArray()};
    v.teil = 0;
    v.versandt = 0;
    v.schliessenDanach = true;
    v.seit = m_uhr.elapsed();
    return senden(v);
}

LiveNetz::Ausgang LiveNetz::beantworten(Verbindung& v, const QByteArray& pfad, bool schliessen) {
    v.art = Verbindung::Art::Antwort;
    v.lesen->setEnabled(false);
    v.teil = 0;
    v.versandt = 0;
    v.schliessenDanach = schliessen;
    v.seit = m_uhr.elapsed();
    if (pfad == "/ereignisse") {
        if (m_stroeme >= m_grenzen.maxStroeme) {
            v.ausgang = {zuVieleVerbindungen(), QByteArray()};
            v.schliessenDanach = true;
            ++m_zaehler->abgewiesen;
            return senden(v);
        }
        v.art = Verbindung::Art::Strom;
        m_zaehler->stroeme = ++m_stroeme;
        v.eingang = QByteArray();
        const int an = 1;
        ::setsockopt(v.fd, IPPROTO_TCP, TCP_NODELAY, &an, sizeof an);
        // Reading goes on only to see the end of the connection.
        v.lesen->setEnabled(true);
        v.ausgang = {stromKopf(), m_ereignis};
        return senden(v);
    }
    if (pfad == "/daten.json") {
        v.ausgang = {m_jsonKopf[schliessen ? 1 : 0], m_json};
        return senden(v);
    }
    const auto& feste = festeAntworten();
    auto it = std::find_if(feste.begin(), feste.end(), [&](const FesteAntwort& a) { return a.pfad == pfad; });
    if (it == feste.end())
        it = std::prev(feste.end()); // not found
    v.ausgang = {it->bytes[schliessen ? 1 : 0], QByteArray()};
    return senden(v);
}

// Sends what the system takes now; the rest when it has room again.
LiveNetz::Ausgang LiveNetz::senden(Verbindung& v) {
    for (;;) {
        while (v.sendetNoch()) {
            const QByteArray& stueck = v.ausgang[v.teil];
            const ssize_t n = ::send(v.fd, stueck.constData() + v.versandt,
                                     std::size_t(stueck.size() - v.versandt), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                    v.schreiben->setEnabled(true);
                    return Ausgang::Offen;
                }
                beenden(v.fd, false);
                return Ausgang::Geschlossen;
            }
            v.seit = m_uhr.elapsed();
            v.versandt += n;
            if (v.versandt == stueck.size()) {
                v.ausgang[v.teil] = QByteArray();
                ++v.teil;
                v.versandt = 0;
            }
        }
        v.ausgang = {};
        v.teil = 0;
        v.schreiben->setEnabled(false);
        if (v.art == Verbindung::Art::Strom) {
            if (!v.veraltet)
                return Ausgang::Offen;
            v.veraltet = false;
            v.ausgang[0] = m_ereignis;
            continue;
        }
        if (v.schliessenDanach) {
            abwerfen(v.fd);
            beenden(v.fd, false);
            return Ausgang::Geschlossen;
        }
        // The answer is out: the next request may come, and has its own time.
        v.art = Verbindung::Art::Anfrage;
        v.seit = m_uhr.elapsed();
        v.lesen->setEnabled(true);
        return Ausgang::Offen;
    }
}

void LiveNetz::pruefen() {
    const qint64 jetzt = m_uhr.elapsed();
    const bool lebenszeichen = jetzt - m_letztesLebenszeichen >= LebenszeichenMs;
    if (lebenszeichen)
        m_letztesLebenszeichen = jetzt;
    std::vector<std::pair<int, bool>> schliessen;
    std::vector<int> zeichen;
    for (const auto& [fd, v] : m_verbindungen) {
        if (v->art == Verbindung::Art::Anfrage) {
            // No complete request in time: a phone that left, or one that sends by the byte.
            if (jetzt - v->seit > m_grenzen.anfrageFristMs)
                schliessen.emplace_back(fd, !v->eingang.isEmpty());
        } else if (v->sendetNoch()) {
            // An answer nobody takes.
            if (jetzt - v->seit > m_grenzen.haengenGrenzeMs)
                schliessen.emplace_back(fd, true);
        } else if (lebenszeichen && v->art == Verbindung::Art::Strom) {
            zeichen.push_back(fd);
        }
    }
    for (const auto& [fd, abgewiesen] : schliessen)
        beenden(fd, abgewiesen);
    static const QByteArray kommentar = ":\n\n";
    for (const int fd : zeichen) {
        const auto it = m_verbindungen.find(fd);
        if (it == m_verbindungen.end())
            continue;
        it->second->ausgang = {kommentar, QByteArray()};
        it->second->teil = 0;
        it->second->versandt = 0;
        senden(*it->second);
    }
}

void LiveNetz::datenBauen(const LiveStand& stand) {
    QJsonObject daten = LiveDaten(stand.dokument, stand.lauf);
    if (m_datenGueltig && daten == m_daten)
        return; // nothing the page shows has changed
    m_daten = daten;
    m_datenGueltig = true;
    m_json = LiveDatenJson(std::move(daten), stand.stand);
    // Other sites of the club may show the data on their own pages.
    for (const bool schliessen : {false, true})
        m_jsonKopf[schliessen ? 1 : 0] = antwort("200 OK", "application/json; charset=utf-8", m_json.size(),
                                                 "Access-Control-Allow-Origin: *\r\n", schliessen);
    m_ereignis =
        "id: " + QByteArray::number(quint64(stand.stand)) + "\nevent: daten\ndata: " + m_json + "\n\n";
    m_zaehler->gesendeterStand = stand.stand;
}

void LiveNetz::zustand(std::shared_ptr<const LiveStand> stand) {
    const std::uint64_t vorher = m_zaehler->gesendeterStand;
    datenBauen(*stand);
    if (m_zaehler->gesendeterStand == vorher || !m_lauscher)
        return;
    // A page that has not taken the last event gets the newest once it has:
    // a slow page skips states instead of piling them up.
    std::vector<int> stroeme;
    stroeme.reserve(std::size_t(m_stroeme));
    for (const auto& [fd, v] : m_verbindungen)
        if (v->art == Verbindung::Art::Strom)
            stroeme.push_back(fd);
    for (const int fd : stroeme) {
        const auto it = m_verbindungen.find(fd);
        if (it == m_verbindungen.end())
            continue;
        Verbindung& v = *it->second;
        if (v.sendetNoch()) {
            v.veraltet = true;
            continue;
        }
        v.ausgang = {m_ereignis, QByteArray()};
        v.teil = 0;
        v.versandt = 0;
        senden(v);
    }
    Q_EMIT gesendet(stand->stand, m_stroeme);
}
