// The live results server under load, in two parts.
//
// 300 pages hold the event stream open (clients in a thread of their own)
// while 1,000 times are stored, one every few milliseconds, as the timing
// windows store them. Measured: the time from storing a time to the moment
// the last of the 300 clients has the data that includes it, and the cost the
// server adds to storing a time (its notice, taken in the storing call). Also
// the JSON build and the size of one push.
//
// Under a flood: 2,000 idle event streams (phones that read nothing; dropped
// when they hang, they come back as a browser does) and slow requests that
// fill the rest of the connection cap and beyond, from a process of their
// own, while one phone reads and a time is stored every 100 ms, with the
// backup copy written and the display board repainting in the window's
// thread. Measured: stored time -> board repainted, and stored time -> the
// reading phone has it.

#include "benchdaten.h"
#include "benchutil.h"

#include "displays/listenanzeige.h"
#include "live/livedaten.h"
#include "live/liveserver.h"
#include "model/racedocument.h"
#include "model/startliste.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

namespace {

using Uhr = std::chrono::steady_clock;

constexpr int Clients = 300;
constexpr int Speicherungen = 1000;
constexpr int AbstandMs = 50;

// CPU time of the calling thread: what the work costs, however busy the
// machine is with other programs.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double ms(Uhr::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void ausgeben(const char* name, std::vector<double> werte, const char* einheit, double faktor) {
    std::sort(werte.begin(), werte.end());
    const auto p = [&](double q) {
        return werte[std::min(werte.size() - 1, std::size_t(q * double(werte.size())))] * faktor;
    };
    std::printf("%-50s median %8.3f %s   p99 %8.3f %s   max %8.3f %s   (%zu)\n", name, p(0.5), einheit,
                p(0.99), einheit, werte.back() * faktor, einheit, werte.size());
    std::fflush(stdout);
}

// One page: reads the stream and notes when each stand arrived. It reads
// into a fixed buffer and keeps only the start of the current line, as a
// browser's stream parser does, so that the clients' thread spends its time
// on the network, not on copying.
struct Seite {
    QTcpSocket* socket = nullptr;
    char zeile[24] = {};
    std::size_t zeilenLaenge = 0;
    std::uint64_t stand = 0; // id of the event being read; 0: none
    std::vector<std::pair<std::uint64_t, Uhr::time_point>> staende;
    std::atomic<std::uint64_t> letzterStand{0};
    std::atomic<bool> getrennt{false};

    void lesen() {
        static thread_local char puffer[1 << 16];
        for (qint64 n = socket->read(puffer, sizeof puffer); n > 0; n = socket->read(puffer, sizeof puffer)) {
            const char* p = puffer;
            const char* ende = puffer + n;
            while (p < ende) {
                const char* nl = static_cast<const char*>(std::memchr(p, '\n', std::size_t(ende - p)));
                const char* bis = nl ? nl : ende;
                const std::size_t platz = sizeof zeile - zeilenLaenge;
                const std::size_t neu = std::min(platz, std::size_t(bis - p));
                std::memcpy(zeile + zeilenLaenge, p, neu);
                zeilenLaenge += neu;
                if (!nl)
                    break;
                // A line ends: an empty one ends the event (header lines end in CR).
                if (zeilenLaenge == 0) {
                    if (stand != 0) {
                        staende.emplace_back(stand, Uhr::now());
                        letzterStand = stand;
                    }
                    stand = 0;
                } else if (zeilenLaenge > 4 && std::memcmp(zeile, "id: ", 4) == 0) {
                    stand = std::strtoull(std::string(zeile + 4, zeilenLaenge - 4).c_str(), nullptr, 10);
                }
                zeilenLaenge = 0;
                p = nl + 1;
            }
        }
    }
};

class Seiten : public QObject {
public:
    explicit Seiten(quint16 port, int anzahl = Clients) : m_port(port) {
        m_seiten.resize(std::size_t(anzahl));
        for (auto& s : m_seiten)
            s = std::make_unique<Seite>();
    }
    // In the clients' thread.
    void verbinden(int von, int bis) {
        for (int i = von; i < bis; ++i) {
            Seite& s = *m_seiten[std::size_t(i)];
            s.socket = new QTcpSocket(this);
            s.socket->setReadBufferSize(0);
            connect(s.socket, &QTcpSocket::readyRead, this, [&s] { s.lesen(); });
            connect(s.socket, &QTcpSocket::disconnected, this, [&s] { s.getrennt = true; });
            connect(s.socket, &QTcpSocket::connected, this, [&s] {
                s.socket->write(
                    "GET /ereignisse HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n\r\n");
            });
            s.socket->connectToHost(QHostAddress::LocalHost, m_port);
        }
    }
    std::uint64_t kleinsterStand() const {
        std::uint64_t m = UINT64_MAX;
        for (const auto& s : m_seiten)
            m = std::min<std::uint64_t>(m, s->letzterStand);
        return m;
    }
    int getrennt() const {
        int n = 0;
        for (const auto& s : m_seiten)
            n += s->getrennt ? 1 : 0;
        return n;
    }
    const std::vector<std::unique_ptr<Seite>>& seiten() const { return m_seiten; }
    // In the clients' thread, whose sockets these are.
    void schliessen() {
        for (const auto& s : m_seiten) {
            if (s->socket)
                s->socket->disconnect();
            delete s->socket;
            s->socket = nullptr;
        }
    }

private:
    quint16 m_port;
    std::vector<std::unique_ptr<Seite>> m_seiten;
};

void laufenLassen(int ms) {
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

template <typename Bedingung> bool wartenBis(Bedingung bedingung, int ms) {
    const auto ende = Uhr::now() + std::chrono::milliseconds(ms);
    while (!bedingung()) {
        if (Uhr::now() > ende)
            return false;
        laufenLassen(5);
    }
    return true;
}

} // namespace

// The board that notes when a paint has finished.
class Tafel : public TListenAnzeige {
public:
    Uhr::time_point gemalt{};
    bool neu = false;

protected:
    void paintEvent(QPaintEvent* event) override {
        TListenAnzeige::paintEvent(event);
        gemalt = Uhr::now();
        neu = true;
    }
};

// Stored time -> board repainted and -> a reading phone has it, with 2,000
// idle streams and slow requests at the connection cap.
int unterAnsturm() {
    constexpr int Leerlauf = 2000;
    constexpr int AnsturmSpeicherungen = 400;
    constexpr int AnsturmAbstandMs = 100;
    RaceDocument dok;
    dok.wettkampf = BeispielWettkampf(8);
    dok.startListe = BeispielStartliste(120, 8);
    for (TStarter& s : dok.startListe) {
        s.ZeitZweiterLauf = 0;
        s.StartIndexZweiterLauf = 0;
    }
    QTemporaryDir verzeichnis;
    QDir::setCurrent(verzeichnis.path());
    Tafel tafel;
    tafel.resize(1280, 720);
    tafel.show();
    tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, dok.wettkampf, 2, dok.startListe, 0);
    TLiveServer server(dok, [] { return 2; });
    if (!server.starten(0)) {
        std::printf("no port\n");
        return 1;
    }
    // A first time, so that the data the phones get first has a stand of its own.
    dok.startListe.front().ZeitZweiterLauf = 50000;
    dok.startListe.front().StartIndexZweiterLauf = 1;
    server.anzeigen(AnzeigeArt::LaufenderWettkampf, dok.wettkampf, 2, dok.startListe, 1);
    const int grenze = server.verbindungsGrenze();
    std::printf("-- under a flood: 120 competitors, connection cap %d, event stream cap %d\n", grenze,
                TLiveServer::MaxClients);
    QProcess leerlauf;
    QProcess langsam;
    const auto angriff = [&](QProcess& p, const char* art, int anzahl) {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(PISTORA_ANSTURM), {QString::number(server.port()), QString::fromLatin1(art),
                                                  QString::number(anzahl), QStringLiteral("600")});
    };
    angriff(leerlauf, "stumm", Leerlauf);
    if (!wartenBis([&] { return server.clientAnzahl() >= Leerlauf; }, 60000)) {
        std::printf("idle streams did not connect (%d)\n", server.clientAnzahl());
        return 1;
    }
    // The reading phone has the page open when the slow requests come.
    QThread faden;
    Seiten seiten(server.port(), 1);
    seiten.moveToThread(&faden);
    faden.start();
    QMetaObject::invokeMethod(
        &seiten, [&seiten] { seiten.verbinden(0, 1); }, Qt::QueuedConnection);
    if (!wartenBis([&] { return seiten.kleinsterStand() > 0; }, 60000)) {
        std::printf(
            "the reading phone got no data (%d connections, %d streams, %zu events, %s, stand %llu)\n",
            server.verbindungen(), server.clientAnzahl(), seiten.seiten()[0]->staende.size(),
            seiten.getrennt() ? "dropped" : "connected",
            static_cast<unsigned long long>(server.gesendeterStand()));
        return 1;
    }
    // The rest of the cap, and 200 beyond it that are turned away again and again.
    angriff(langsam, "langsam", grenze - Leerlauf + 200);
    if (!wartenBis([&] { return server.verbindungen() >= grenze - 1; }, 60000)) {
        std::printf("slow requests did not fill the cap (%d)\n", server.verbindungen());
        return 1;
    }
    std::uint64_t vorher = server.abgewiesen();
    laufenLassen(2000);
    std::printf("%d connections open, %d event streams, %llu turned away in the first 2 s\n",
                server.verbindungen(), server.clientAnzahl(),
                static_cast<unsigned long long>(server.abgewiesen() - vorher));

    std::vector<double> tafelMs;
    std::vector<std::pair<std::uint64_t, Uhr::time_point>> gespeichert;
    int fehler = 0;
    int wenigsteVerbindungen = grenze;
    auto starter = std::next(dok.startListe.begin());
    std::int32_t index = 1;
    vorher = server.abgewiesen();
    const double fensterCpu = threadCpuMs();
    for (int i = 0; i < AnsturmSpeicherungen; ++i) {
        if (starter == dok.startListe.end())
            starter = dok.startListe.begin();
        TStarter& s = *starter++;
        s.ZeitZweiterLauf = 51000 + (i * 104729) % 30000;
        if (s.StartIndexZweiterLauf == 0)
            s.StartIndexZweiterLauf = ++index;
        // The desk writes the backup copy, then tells the displays.
        if (SicherungskopieSchreiben(dok.wettkampf, dok.startListe) != 0)
            ++fehler;
        const auto anfang = Uhr::now();
        tafel.neu = false;
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, dok.wettkampf, 2, dok.startListe, s.StartNummer);
        server.anzeigen(AnzeigeArt::LaufenderWettkampf, dok.wettkampf, 2, dok.startListe, s.StartNummer);
        gespeichert.emplace_back(server.aenderungen(), anfang);
        wartenBis([&] { return tafel.neu; }, 1000);
        if (tafel.neu)
            tafelMs.push_back(ms(tafel.gemalt - anfang));
        wenigsteVerbindungen = std::min(wenigsteVerbindungen, server.verbindungen());
        laufenLassen(std::max(0, AnsturmAbstandMs - int(ms(Uhr::now() - anfang))));
    }
    const double fensterCpuMs = threadCpuMs() - fensterCpu;
    const std::uint64_t letzter = server.aenderungen();
    wartenBis([&] { return seiten.kleinsterStand() >= letzter; }, 10000);
    const std::uint64_t abgewiesen = server.abgewiesen() - vorher;
    QMetaObject::invokeMethod(&seiten, [&seiten, &faden] {
        seiten.schliessen();
        faden.quit();
    });
    faden.wait();
    leerlauf.kill();
    langsam.kill();
    leerlauf.waitForFinished();
    langsam.waitForFinished();

    std::vector<double> telefonMs;
    const auto& st = seiten.seiten()[0]->staende;
    for (const auto& [stand, zeit] : gespeichert) {
        const auto it = std::lower_bound(st.begin(), st.end(), stand,
                                         [](const auto& e, std::uint64_t k) { return e.first < k; });
        if (it != st.end())
            telefonMs.push_back(ms(it->second - zeit));
    }
    std::printf("%d stores %d ms apart: backup copy written %d times of %d; connections between %d and %d; "
                "%llu turned away; the phone got %zu of the stores%s\n",
                AnsturmSpeicherungen, AnsturmAbstandMs, AnsturmSpeicherungen - fehler, AnsturmSpeicherungen,
                wenigsteVerbindungen, grenze, static_cast<unsigned long long>(abgewiesen), telefonMs.size(),
                seiten.getrennt() ? ", THE PHONE WAS DROPPED" : "");
    double last[3] = {};
    getloadavg(last, 3);
    std::printf("the window's thread CPU per store (backup copy, board, notice, copy): %.2f ms; load average "
                "now %.1f\n",
                fensterCpuMs / AnsturmSpeicherungen, last[0]);
    medianUndP99Ausgeben("stored time -> board repainted (1280x720)", tafelMs);
    medianUndP99Ausgeben("stored time -> the reading phone has it", telefonMs);
    server.stoppen();
    return fehler == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Only the part under a flood: bench_liveergebnisse ansturm
    if (argc > 1 && std::strcmp(argv[1], "ansturm") == 0)
        return unterAnsturm();
    double last[3] = {};
    getloadavg(last, 3);
    std::printf("machine load average at start: %.1f (on %d cores)\n", last[0], QThread::idealThreadCount());
    for (const int starterAnzahl : {120, 300}) {
        RaceDocument dok;
        dok.wettkampf = BeispielWettkampf(8);
        dok.wettkampf.Sonderwertungen.SW1Anzeigen = true;
        dok.wettkampf.Sonderwertungen.SW2Anzeigen = true;
        dok.wettkampf.Sonderwertungen.SWDamen = true;
        dok.wettkampf.Sonderwertungen.SWHerren = true;
        dok.startListe = BeispielStartliste(starterAnzahl, 8);
        // Run 2 is on: its times are stored one after another.
        for (TStarter& s : dok.startListe) {
            s.ZeitZweiterLauf = 0;
            s.StartIndexZweiterLauf = 0;
        }

        std::printf("-- %d competitors in 8 classes, 2 special scorings, women's and men's overall; run 2\n",
                    starterAnzahl);
        const QByteArray beispiel = LiveDatenJson(LiveDaten(dok, 2), 1);
        std::printf("%-50s %8.1f kB\n", "JSON of the race", double(beispiel.size()) / 1024.0);
        messen("JSON build (rankings + serialisation)", 50, [&] { LiveDatenJson(LiveDaten(dok, 2), 1); });

        if (starterAnzahl != 120)
            continue; // the pages under load: a club race
        TLiveServer server(dok, [] { return 2; });
        std::size_t gesendet = 0;
        QObject::connect(&server, &TLiveServer::gesendet, &server, [&gesendet] { ++gesendet; });
        if (!server.starten(0)) {
            std::printf("no port\n");
            return 1;
        }
        QThread faden;
        Seiten seiten(server.port());
        seiten.moveToThread(&faden);
        faden.start();
        for (int von = 0; von < Clients; von += 25) {
            QMetaObject::invokeMethod(
                &seiten, [&seiten, von] { seiten.verbinden(von, von + 25); }, Qt::QueuedConnection);
            if (!wartenBis([&] { return server.clientAnzahl() >= von + 25; }, 30000)) {
                std::printf("clients did not connect (%d)\n", server.clientAnzahl());
                return 1;
            }
        }
        if (!wartenBis([&] { return seiten.kleinsterStand() > 0 || server.aenderungen() == 0; }, 30000))
            return 1;

        double clientCpu = 0;
        QMetaObject::invokeMethod(
            &seiten, [&clientCpu] { clientCpu = threadCpuMs(); }, Qt::BlockingQueuedConnection);
        const double serverCpu = threadCpuMs();
        const auto anfang = Uhr::now();
        std::vector<double> kosten;
        std::vector<std::pair<std::uint64_t, Uhr::time_point>> gespeichert;
        auto starter = dok.startListe.begin();
        std::int32_t index = 0;
        for (int i = 0; i < Speicherungen; ++i) {
            if (starter == dok.startListe.end())
                starter = dok.startListe.begin();
            TStarter& s = *starter++;
            const auto vorher = Uhr::now();
            s.ZeitZweiterLauf = 51000 + (i * 104729) % 30000;
            if (s.StartIndexZweiterLauf == 0)
                s.StartIndexZweiterLauf = ++index;
            server.anzeigen(0, dok.wettkampf, 2, dok.startListe, s.StartNummer);
            const auto nachher = Uhr::now();
            kosten.push_back(ms(nachher - vorher));
            gespeichert.emplace_back(server.aenderungen(), vorher);
            laufenLassen(AbstandMs);
        }
        const std::uint64_t letzter = server.aenderungen();
        const bool alle = wartenBis([&] { return seiten.kleinsterStand() >= letzter; }, 60000);
        const double serverCpuMs = threadCpuMs() - serverCpu;
        const double dauerMs = ms(Uhr::now() - anfang);
        QMetaObject::invokeMethod(
            &seiten, [&clientCpu] { clientCpu = threadCpuMs() - clientCpu; }, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(&seiten, [&seiten, &faden] {
            seiten.schliessen();
            faden.quit();
        });
        faden.wait();

        std::vector<double> bisZumLetzten;
        std::size_t pushes = 0;
        for (const auto& [stand, zeit] : gespeichert) {
            Uhr::time_point spaetester = zeit;
            bool fehlt = false;
            for (const auto& seite : seiten.seiten()) {
                const auto& st = seite->staende;
                const auto it = std::lower_bound(st.begin(), st.end(), stand,
                                                 [](const auto& e, std::uint64_t k) { return e.first < k; });
                if (it == st.end()) {
                    fehlt = true;
                    break;
                }
                spaetester = std::max(spaetester, it->second);
            }
            if (!fehlt)
                bisZumLetzten.push_back(ms(spaetester - zeit));
        }
        pushes = gesendet;
        std::printf("%d clients, %d stores %d ms apart: %zu pushes sent, %zu taken by the first client, "
                    "%d clients dropped%s\n",
                    Clients, Speicherungen, AbstandMs, pushes, seiten.seiten()[0]->staende.size(),
                    seiten.getrennt(), alle ? "" : ", NOT ALL RECEIVED");
        ausgeben("store -> last of 300 clients has it", bisZumLetzten, "ms", 1.0);
        ausgeben("cost added to storing a time (the notice)", kosten, "us", 1000.0);
        std::printf("%-50s %8.2f ms per push (%.0f ms CPU in %.0f ms)\n",
                    "the window's thread CPU (stores, notices, copies)",
                    serverCpuMs / double(std::max<std::size_t>(pushes, 1)), serverCpuMs, dauerMs);
        std::printf("%-50s %8.2f ms per push\n", "the 300 clients' thread CPU (the phones' part)",
                    clientCpu / double(std::max<std::size_t>(pushes, 1)));
        server.stoppen();
    }
    return unterAnsturm();
}
