// The live results server on a free port: the page and its resources, the
// JSON, methods other than GET, markup in names, pushes after stores through
// the control window, and clients that do not read.

#include "livetest.h"

#include "control/liveergebnisseform.h"
#include "control/rennumgebung.h"
#include "live/httpanfrage.h"
#include "live/livedaten.h"
#include "live/liveserver.h"
#include "model/laufzeit.h"
#include "support/testmain.h"
#include "support/verbandsrennen.h"

#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// Searches the "wertungen" array for the entry whose "bit" matches, then its "gruppen" for the one
// whose "klasse" matches, and returns the first hit. When nothing matches it returns an empty
// object, which callers reject with isEmpty. An empty klasse, as the "Damen über alle Klassen" row
// passes, matches a group whose "klasse" is empty or absent, because toString on a missing value
// gives an empty string.
QJsonObject gruppe(const QJsonObject& daten, int bit, const QString& klasse) {
    for (const QJsonValue w : daten[u"wertungen"_s].toArray())
        if (w[u"bit"_s].toInt() == bit)
            for (const QJsonValue g : w[u"gruppen"_s].toArray())
                if (g[u"klasse"_s].toString() == klasse)
                    return g.toObject();
    return {};
}

// "nr rang zeit rueckstand" per row, and the disqualified numbers.
QStringList zeilen(const QJsonObject& rangliste) {
    // With two strings, the last arg fills %3 and %4 at once. A leader has an empty "rueckstand",
    // which leaves a trailing space that trimmed removes, so rows read like "2 1 0:59,50" and "1 2
    // 1:01,00 +1,50".
    QStringList z;
    for (const QJsonValue r : rangliste[u"rangliste"_s].toArray())
        z << u"%1 %2 %3 %4"_s.arg(r[u"nr"_s].toInt())
                 .arg(r[u"rang"_s].toInt())
                 .arg(r[u"zeit"_s].toString(), r[u"rueckstand"_s].toString())
                 .trimmed();
    // Disqualified numbers come after all ranked rows, so comparing whole lists checks both the
    // ranks and the position of the "disq" entries.
    for (const QJsonValue nr : rangliste[u"disq"_s].toArray())
        z << u"disq %1"_s.arg(nr.toInt());
    return z;
}

// "nr text run" of every competitor of a ranking who did not start or finish.
QStringList ausfaelle(const QJsonObject& rangliste) {
    // One line per "ausfall" entry, kept in the order the JSON gives, since tests compare that
    // order. A ranking without the key yields an empty list.
    QStringList z;
    for (const QJsonValue a : rangliste[u"ausfall"_s].toArray())
        z << u"%1 %2 %3"_s.arg(a[u"nr"_s].toInt()).arg(a[u"text"_s].toString()).arg(a[u"lauf"_s].toInt());
    return z;
}

// "run 1|run 2" of a competitor, as the page shows his runs.
QString laeufe(const QJsonObject& daten, int nr) {
    // Uses the first competitor with that number. A missing one gives "fehlt", so it fails a
    // compare instead of looking like a competitor with no runs ("|").
    for (const QJsonValue s : daten[u"starter"_s].toArray())
        if (s[u"nr"_s].toInt() == nr)
            return s[u"lauf1"_s].toString() + u'|' + s[u"lauf2"_s].toString();
    return u"fehlt"_s;
}

// Empty string when no competitor carries the number, so a compare against a real name fails.
QString starterName(const QJsonObject& daten, int nr) {
    for (const QJsonValue s : daten[u"starter"_s].toArray())
        if (s[u"nr"_s].toInt() == nr)
            return s[u"name"_s].toString();
    return {};
}

// A client that connects and then never reads: a phone that left the Wi-Fi.
class StummerClient {
public:
    // Uses a raw socket with no Qt object behind it, so nothing in the event loop ever reads what
    // the server sends back. By default it asks for the event stream.
    explicit StummerClient(
        quint16 port, const QByteArray& anfrage = "GET /ereignisse HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Shrinks the receive buffer before connecting, so the kernel soon stops taking the
        // server's bytes and the server's own writes back up. The kernel may adjust the requested
        // size.
        int klein = 4096;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &klein, sizeof klein);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // m_ok becomes true only when the connect succeeds and a single send writes the whole
        // request. A refused connect or a partial write leaves it false, and each test checks that
        // with ok().
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
            m_ok = ::send(m_fd, anfrage.constData(), std::size_t(anfrage.size()), 0) == anfrage.size();
    }
    // Closing the descriptor at the end of scope is the moment the silent phone finally goes away.
    ~StummerClient() { ::close(m_fd); }
    bool ok() const { return m_ok; }

private:
    int m_fd = -1;
    bool m_ok = false;
};
} // namespace

class TestLiveServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function. zuletztImZiel and ereignisStrom switch to
    // Genauigkeit::Anzeigen, and every other expected text (two decimals such as "0:59,50") relies
    // on truncation being back in force.
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    // Each row gives a path, the exact content type expected and a fragment the body must contain.
    // The last row shows that a query string on "/" still serves the page.
    void seiteUndRessourcen_data() {
        QTest::addColumn<QByteArray>("pfad");
        QTest::addColumn<QByteArray>("typ");
        QTest::addColumn<QByteArray>("enthaelt");
        QTest::newRow("Seite") << QByteArray("/") << QByteArray("text/html; charset=utf-8")
                               << QByteArray("<script src=\"live.js\" defer></script>");
        QTest::newRow("Seite mit Namen")
            << QByteArray("/index.html") << QByteArray("text/html; charset=utf-8")
            << QByteArray("<html lang=\"de\">");
        QTest::newRow("Stil") << QByteArray("/live.css") << QByteArray("text/css; charset=utf-8")
                              << QByteArray("#000");
        QTest::newRow("Skript") << QByteArray("/live.js") << QByteArray("text/javascript; charset=utf-8")
                                << QByteArray("textContent");
        QTest::newRow("Anfrage mit Parametern")
            << QByteArray("/?x=<b>") << QByteArray("text/html; charset=utf-8")
            << QByteArray("Live-Ergebnisse");
    }
    void seiteUndRessourcen() {
        QFETCH(QByteArray, pfad);
        QFETCH(QByteArray, typ);
        QFETCH(QByteArray, enthaelt);
        const RaceDocument dok = liveRennen();
        TLiveServer server(dok, [] { return 1; });
        QVERIFY(server.starten(0));
        // Port 0 in starten lets the system pick a free port, which server.port() then reports.
        const HttpAntwort a = http(server.port(), "GET", pfad);
        QCOMPARE(a.status, 200);
        QCOMPARE(a.kopf.value("content-type"), typ);
        QVERIFY2(a.inhalt.contains(enthaelt), a.inhalt.left(200).constData());
        // The declared length must equal the body actually read, so the server's framing agrees
        // with what it sent.
        QCOMPARE(a.kopf.value("content-length").toInt(), a.inhalt.size());
        // A strict policy on every answer: own script and style only, nothing inline, no frames.
        const QByteArray csp = a.kopf.value("content-security-policy");
        // startsWith fixes both the order and the values of the first four directives. Any extra
        // directives may only follow them.
        QVERIFY(
            csp.startsWith("default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'"));
        QVERIFY(csp.contains("frame-ancestors 'none'"));
        QVERIFY(!csp.contains("unsafe"));
        QCOMPARE(a.kopf.value("x-content-type-options"), QByteArray("nosniff"));
    }

    // The page carries no script or style of its own: the policy would block it.
    void seiteOhneEingebettetesSkript() {
        // A default-constructed document is enough, since only the static page is checked here.
        const RaceDocument dok;
        TLiveServer server(dok, [] { return 1; });
        QVERIFY(server.starten(0));
        const QByteArray seite = http(server.port(), "GET", "/").inhalt;
        // The one script tag allowed is the include of live.js that the data rows check for.
        QCOMPARE(seite.count("<script"), 1);
        QVERIFY(!seite.contains("<style"));
        QVERIFY(!seite.contains(" style="));
        // Catches any attribute beginning with "on" after a space, which covers inline event
        // handlers such as onclick.
        QVERIFY(!seite.contains(" on"));
        // No absolute links at all, in line with the policy's connect-src 'self'.
        QVERIFY(!seite.contains("http://"));
        QVERIFY(!seite.contains("https://"));
    }

    // Paths outside the served set: a system file, raw and percent-encoded upward segments, a
    // directory, a Qt resource path, and the backup file's name.
    void unbekannteAdressen_data() {
        QTest::addColumn<QByteArray>("pfad");
        QTest::newRow("fremde Datei") << QByteArray("/etc/passwd");
        QTest::newRow("aufwärts") << QByteArray("/../../../etc/passwd");
        QTest::newRow("kodiert aufwärts") << QByteArray("/%2e%2e/%2e%2e/etc/passwd");
        QTest::newRow("Verzeichnis") << QByteArray("/live/");
        QTest::newRow("Ressourcenpfad") << QByteArray("/:/live/index.html");
        QTest::newRow("Arbeitsverzeichnis") << QByteArray("/Sicherungskopie.stlst");
    }
    void unbekannteAdressen() {
        QFETCH(QByteArray, pfad);
        TemporaeresArbeitsverzeichnis verzeichnis;
        const RaceDocument dok = liveRennen();
        // The backup file really exists in the temporary working directory. The last row therefore
        // shows that an existing file beside the program is still not served.
        QVERIFY(StartListeSchreiben(SicherungskopieDateiName, dok.wettkampf, dok.startListe) == 0);
        TLiveServer server(dok, [] { return 1; });
        QVERIFY(server.starten(0));
        const HttpAntwort a = http(server.port(), "GET", pfad);
        QCOMPARE(a.status, 404);
        // Every unknown path gets the same body, so the answer gives away nothing about the path
        // asked for.
        QCOMPARE(a.inhalt, QByteArray("Nicht gefunden.\n"));
    }

    void nurGet_data() {
        QTest::addColumn<QByteArray>("methode");
        // Every common method except GET, HEAD included.
        for (const char* m : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "HEAD", "TRACE"})
            QTest::newRow(m) << QByteArray(m);
    }
    void nurGet() {
        QFETCH(QByteArray, methode);
        RaceDocument dok = liveRennen();
        const RaceDocument vorher = dok;
        TLiveServer server(dok, [] { return 1; });
        QVERIFY(server.starten(0));
        for (const QByteArray pfad : {"/", "/daten.json", "/ereignisse"}) {
            // Each request carries a JSON body, which must have no effect on any of the three
            // paths, the event stream included.
            const HttpAntwort a = http(server.port(), methode, pfad, "{\"lauf\":2}");
            QCOMPARE(a.status, 405);
            QCOMPARE(a.kopf.value("allow"), QByteArray("GET"));
        }
        // Zero clients means a refused request to /ereignisse opened no stream.
        QCOMPARE(server.clientAnzahl(), 0);
        // The document is compared with its copy taken before the server started, so no method
        // changed the race data.
        QVERIFY(dok.startListe == vorher.startListe);
        QVERIFY(dok.wettkampf == vorher.wettkampf);
    }

    // The rankings are those of the program's routines: run 1, run 2 alone and
    // the total in the ranking mode, per class and per scoring shown.
    void json_data() {
        // From the row names, modus 0 adds the runs and modus 1 takes the best run. Bit 0 holds
        // the class groups, bit 1 a special scoring and bit 16 the ladies' ranking over all
        // classes.
        QTest::addColumn<int>("modus");
        QTest::addColumn<int>("bit");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QStringList>("lauf1");
        QTest::addColumn<QStringList>("lauf2");
        QTest::addColumn<QStringList>("gesamt");
        // The two equal times 1:01,00 are both +1,50 behind, yet in this fixture they get ranks 2
        // and 3.
        const QStringList u12lauf1{u"2 1 0:59,50"_s, u"1 2 1:01,00 +1,50"_s, u"3 3 1:01,00 +1,50"_s,
                                   u"disq 4"_s};
        const QStringList u12lauf2{u"1 1 0:59,00"_s, u"2 2 1:02,00 +3,00"_s};
        // Addition, traced: nr 1 runs 1:01,00 + 0:59,00 = 2:00,00 and nr 2 runs 0:59,50 + 1:02,00
        // = 2:01,50, which is +1,50 behind. Nr 3 has no run 2 time, so he is missing from the
        // total, while disq 4 stays.
        QTest::newRow("Klasse, Addition")
            << 0 << 0 << u"U12"_s << u12lauf1 << u12lauf2
            << QStringList{u"1 1 2:00,00"_s, u"2 2 2:01,50 +1,50"_s, u"disq 4"_s};
        // Best run, traced: nr 1 with 0:59,00 leads, nr 2 with 0:59,50 is +0,50, and nr 3 with
        // 1:01,00 is +2,00 behind. Nr 3 is ranked here because one run is enough.
        QTest::newRow("Klasse, bester Lauf")
            << 1 << 0 << u"U12"_s << u12lauf1 << u12lauf2
            << QStringList{u"1 1 0:59,00"_s, u"2 2 0:59,50 +0,50"_s, u"3 3 1:01,00 +2,00"_s, u"disq 4"_s};
        // The only U14 competitor: 0:58,00 + 0:57,00 = 1:55,00.
        QTest::newRow("Klasse ohne Zeit im 2. Lauf")
            << 0 << 0 << u"U14"_s << QStringList{u"5 1 0:58,00"_s} << QStringList{u"5 1 0:57,00"_s}
            << QStringList{u"5 1 1:55,00"_s};
        QTest::newRow("Sonderwertung") << 0 << 1 << u"U12"_s << QStringList{u"1 1 1:01,00"_s}
                                       << QStringList{u"1 1 0:59,00"_s} << QStringList{u"1 1 2:00,00"_s};
        // An empty class selects the one group of this scoring. Run 1 matches U12 without disq 4,
        // and the total again lists only nr 1 and nr 2.
        QTest::newRow("Damen über alle Klassen")
            << 0 << 16 << QString()
            << QStringList{u"2 1 0:59,50"_s, u"1 2 1:01,00 +1,50"_s, u"3 3 1:01,00 +1,50"_s} << u12lauf2
            << QStringList{u"1 1 2:00,00"_s, u"2 2 2:01,50 +1,50"_s};
    }
    void json() {
        QFETCH(int, modus);
        QFETCH(int, bit);
        QFETCH(QString, klasse);
        QFETCH(QStringList, lauf1);
        QFETCH(QStringList, lauf2);
        QFETCH(QStringList, gesamt);
        RaceDocument dok = liveRennen();
        dok.wettkampf.RanglistenModus = std::uint8_t(modus);
        // The run provider answers 2, which the JSON reports as "lauf".
        TLiveServer server(dok, [] { return 2; });
        QVERIFY(server.starten(0));
        const HttpAntwort a = http(server.port(), "GET", "/daten.json");
        QCOMPARE(a.status, 200);
        QCOMPARE(a.kopf.value("content-type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(a.kopf.value("access-control-allow-origin"), QByteArray("*"));
        QJsonParseError fehler;
        const QJsonObject daten = QJsonDocument::fromJson(a.inhalt, &fehler).object();
        QCOMPARE(fehler.error, QJsonParseError::NoError);

        QCOMPARE(daten[u"wettkampf"_s][u"name"_s].toString(), u"Vereinsmeisterschaft"_s);
        QCOMPARE(daten[u"wettkampf"_s][u"ort"_s].toString(), u"Oberau"_s);
        QCOMPARE(daten[u"lauf"_s].toInt(), 2);
        QCOMPARE(daten[u"modus"_s].toInt(), modus);
        QStringList wertungen;
        for (const QJsonValue w : daten[u"wertungen"_s].toArray())
            wertungen << w[u"name"_s].toString();
        // The names of the scorings, in the order the JSON lists them.
        QCOMPARE(wertungen, (QStringList{u"Startgruppen"_s, u"Vereinswertung"_s, u"Gesamtwertung Damen"_s}));
        QCOMPARE(starterName(daten, 2), u"Bea Müller"_s);

        const QJsonObject g = gruppe(daten, bit, klasse);
        // An empty group would make the three compares below test nothing useful, hence this check
        // first.
        QVERIFY(!g.isEmpty());
        QCOMPARE(zeilen(g[u"lauf1"_s].toObject()), lauf1);
        QCOMPARE(zeilen(g[u"lauf2"_s].toObject()), lauf2);
        QCOMPARE(zeilen(g[u"gesamt"_s].toObject()), gesamt);
    }

    // The competitor on course and the last finishers of the run chosen in the
    // control window, newest first, with rank and time behind in their class;
    // texts follow the display accuracy in force.
    void zuletztImZiel() {
        const RaceDocument dok = liveRennen();
        int lauf = 1;
        // lauf is captured by reference, so each later json() call reads whatever run the test has
        // set by then.
        TLiveServer server(dok, [&lauf] { return lauf; });
        QVERIFY(server.starten(0));
        // The accuracy mode is read when the JSON is built. After this line the times show three
        // decimals ("0:58,000").
        GenauigkeitsmodusSetzen(Genauigkeit::Anzeigen);
        QJsonObject daten = QJsonDocument::fromJson(server.json()).object();
        QCOMPARE(daten[u"aufDerStrecke"_s].toInt(), 5);
        QStringList z;
        for (const QJsonValue e : daten[u"zuletztImZiel"_s].toArray())
            z << u"%1 %2 %3 %4"_s.arg(e[u"nr"_s].toInt())
                     .arg(e[u"zeit"_s].toString())
                     .arg(e[u"rang"_s].toInt())
                     .arg(e[u"rueckstand"_s].toString())
                     .trimmed();
        // Newest first, from nr 5 down to nr 1. The disqualified nr 4 shows "disq." with rank 0
        // and no time behind.
        QCOMPARE(z, (QStringList{u"5 0:58,000 1"_s, u"4 disq. 0"_s, u"3 1:01,000 3 +1,500"_s,
                                 u"2 0:59,500 1"_s, u"1 1:01,000 2 +1,500"_s}));

        lauf = 2;
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
        daten = QJsonDocument::fromJson(server.json()).object();
        QCOMPARE(daten[u"lauf"_s].toInt(), 2);
        QCOMPARE(daten[u"aufDerStrecke"_s].toInt(), 5);
        const QJsonArray letzte = daten[u"zuletztImZiel"_s].toArray();
        QCOMPARE(letzte.size(), 3);
        // "2:00,00" and "+1,50" are the total figures of json_data's Addition row (1:01,00 +
        // 0:59,00, and 2:01,50 − 2:00,00), not the run-2-alone gap of +3,00.
        QCOMPARE(letzte[2][u"ergebnis"_s].toString(), u"2:00,00"_s);
        QCOMPARE(letzte[1][u"rueckstand"_s].toString(), u"+1,50"_s);

        daten = QJsonDocument::fromJson(server.json()).object();
        const RaceDocument leer;
        // This server is never started: json() is called directly on an empty document.
        TLiveServer leerServer(leer, [] { return 1; });
        const QJsonObject nichts = QJsonDocument::fromJson(leerServer.json()).object();
        // With no competitors, "aufDerStrecke" is null rather than 0, there are no finishers, and
        // the first scoring has no groups.
        QVERIFY(nichts[u"aufDerStrecke"_s].isNull());
        QVERIFY(nichts[u"zuletztImZiel"_s].toArray().isEmpty());
        QVERIFY(nichts[u"wertungen"_s].toArray()[0][u"gruppen"_s].toArray().isEmpty());
    }

    // A federation race: a run not started or not finished reads "n.a.S." or
    // "n.i.Z." in the competitor's data and among the last finishers, and
    // every ranking lists those competitors after its disqualified ones with
    // the run: run 1 its own, run 2 alone its own, the total either run,
    // those who did not start first. A race without additions has no such
    // list; a change of the additions alone reaches the page by the server's
    // own check.
    void ausfaelleImJson() {
        RaceDocument dok;
        dok.wettkampf = verbandsrennen::wettkampf();
        dok.startListe = verbandsrennen::startliste();
        dok.verbandsdaten = verbandsrennen::verbandsdaten();
        // Maier started run 2 last and did not reach the finish.
        for (TStarter& s : dok.startListe)
            if (s.StartNummer == 5)
                s.StartIndexZweiterLauf = 20;
        // LiveDaten builds the JSON without a server, here for run 2.
        const QJsonObject daten = LiveDaten(dok, 2);
        QCOMPARE(laeufe(daten, 7), u"n.a.S.|"_s);
        QCOMPARE(laeufe(daten, 9), u"n.i.Z.|"_s);
        QCOMPARE(laeufe(daten, 8), u"0:44,00|n.a.S."_s);
        QCOMPARE(laeufe(daten, 5), u"0:42,00|n.i.Z."_s);
        QCOMPARE(laeufe(daten, 6), u"disq.|"_s);
        const QJsonObject zuletzt = daten[u"zuletztImZiel"_s].toArray().first().toObject();
        QCOMPARE(zuletzt[u"nr"_s].toInt(), 5);
        QCOMPARE(zuletzt[u"zeit"_s].toString(), u"n.i.Z."_s);
        QCOMPARE(zuletzt[u"rang"_s].toInt(), 0);

        const QJsonObject schueler = gruppe(daten, 0, u"Schüler"_s);
        // Run 1 lists only run 1 outcomes and run 2 only run 2 outcomes. The total lists every
        // "n.a.S." before every "n.i.Z.", whichever run it happened in.
        QCOMPARE(ausfaelle(schueler[u"lauf1"_s].toObject()), (QStringList{u"7 n.a.S. 1"_s, u"9 n.i.Z. 1"_s}));
        QCOMPARE(ausfaelle(schueler[u"lauf2"_s].toObject()), (QStringList{u"8 n.a.S. 2"_s, u"5 n.i.Z. 2"_s}));
        QCOMPARE(ausfaelle(schueler[u"gesamt"_s].toObject()),
                 (QStringList{u"7 n.a.S. 1"_s, u"8 n.a.S. 2"_s, u"5 n.i.Z. 2"_s, u"9 n.i.Z. 1"_s}));
        // The disqualified numbers stay in the total beside the "ausfall" list.
        QCOMPARE(zeilen(schueler[u"gesamt"_s].toObject()).filter(u"disq"_s),
                 (QStringList{u"disq 6"_s, u"disq 10"_s}));
        const QJsonObject schuelerinnen = gruppe(daten, 0, u"Schülerinnen"_s);
        QCOMPARE(ausfaelle(schuelerinnen[u"lauf1"_s].toObject()), QStringList{u"14 n.i.Z. 1"_s});
        // A ranking with no such competitor has no "ausfall" key at all, not an empty array.
        QVERIFY(!schuelerinnen[u"lauf2"_s].toObject().contains(u"ausfall"_s));

        // Without federation data, no ranking of any scoring carries the key.
        const QJsonObject ohne = LiveDaten(liveRennen(), 2);
        for (const QJsonValue w : ohne[u"wertungen"_s].toArray())
            for (const QJsonValue g : w[u"gruppen"_s].toArray())
                for (const QString& r : {u"lauf1"_s, u"lauf2"_s, u"gesamt"_s})
                    QVERIFY(!g[r].toObject().contains(u"ausfall"_s));

        TLiveServer server(dok, [] { return 2; });
        QVERIFY(server.starten(0));
        EreignisClient client(server.port());
        QVERIFY(client.wartenAufEreignisse(1));
        QCOMPARE(laeufe(client.ereignisse()[0].daten, 9), u"n.i.Z.|"_s);
        // Only the federation data change, and no anzeigen call follows. The second event must
        // therefore come from the server's own check within the 3 s wait, which also shows the
        // server reads dok as it is now.
        NichtAngetretenSetzen(dok.verbandsdaten, 9, 1, true);
        QVERIFY(client.wartenAufEreignisse(2, 3000));
        QCOMPARE(laeufe(client.ereignisse()[1].daten, 9), u"n.a.S.|"_s);
    }

    void liveRueckstandText_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        // No gap gives an empty text, not "+0,00".
        QTest::newRow("keiner") << 0 << QString();
        QTest::newRow("Zehntel") << 100 << u"+0,10"_s;
        QTest::newRow("Sekunden") << 12340 << u"+12,34"_s;
        // 59 999 ms gives +59,99 and not +60,00: under Abschneiden, set in init, the last digit is
        // cut off, never rounded.
        QTest::newRow("knapp eine Minute") << 59999 << u"+59,99"_s;
        // From a minute on the gap gains a minutes field: 62 300 ms gives +1:02,30.
        QTest::newRow("Minuten") << 62300 << u"+1:02,30"_s;
    }
    void liveRueckstandText() {
        QFETCH(int, ms);
        QFETCH(QString, text);
        QCOMPARE(LiveRueckstandText(ms), text);
    }

    // Names and clubs travel as JSON strings, exactly as typed; the page sets
    // them as text.
    void markupImNamen() {
        RaceDocument dok = liveRennen();
        // Script and image markup, an ampersand and double quotes. It is all ASCII, so fromLatin1
        // below yields exactly the typed text.
        const char boese[] = "<script>alert('x')</script><img src=x onerror=alert(1)> & \"Fritz\"";
        dok.startListe.front().Name = KurzText<>(boese);
        dok.startListe.front().Verein = KurzText<>("</div><b>SC</b>");
        TLiveServer server(dok, [] { return 1; });
        QVERIFY(server.starten(0));
        const HttpAntwort a = http(server.port(), "GET", "/daten.json");
        const QJsonObject daten = QJsonDocument::fromJson(a.inhalt).object();
        QCOMPARE(starterName(daten, 1), QString::fromLatin1(boese));
        QCOMPARE(daten[u"starter"_s].toArray()[0][u"verein"_s].toString(), u"</div><b>SC</b>"_s);
        // Served as JSON that the browser never sniffs into a page.
        QCOMPARE(a.kopf.value("content-type"), QByteArray("application/json; charset=utf-8"));
        // Together with the JSON content type, nosniff keeps the browser from treating the data as
        // a page.
        QCOMPARE(a.kopf.value("x-content-type-options"), QByteArray("nosniff"));
        // The script never writes markup.
        const QByteArray skript = http(server.port(), "GET", "/live.js").inhalt;
        // Each DOM sink or string evaluator that could turn data into markup or code must be
        // absent from the script.
        for (const char* verboten :
             {"innerHTML", "outerHTML", "insertAdjacentHTML", "document.write", "eval("})
            QVERIFY2(!skript.contains(verboten), verboten);
    }

    // The page's event stream: the current data at once, a change after it.
    void ereignisStrom() {
        RaceDocument dok = liveRennen();
        TLiveServer server(dok, [] { return 1; });
        QVERIFY(server.starten(0));
        EreignisClient client(server.port());
        QVERIFY(client.wartenAufEreignisse(1));
        // The head of the event stream is checked once the first event has arrived.
        QCOMPARE(client.kopf().status, 200);
        QCOMPARE(client.kopf().kopf.value("content-type"), QByteArray("text/event-stream; charset=utf-8"));
        QCOMPARE(server.clientAnzahl(), 1);
        QCOMPARE(client.ereignisse()[0].daten[u"wettkampf"_s][u"name"_s].toString(),
                 u"Vereinsmeisterschaft"_s);

        // Franz finishes run 1; the timing windows tell the displays.
        TStarter& franz = dok.startListe.back();
        franz.ZeitErsterLauf = 57500;
        // Franz gets the next free start index of run 1, so he counts as the most recent starter.
        franz.StartIndexErsterLauf = NaechsterStartIndex(1, dok.startListe);
        // The start number passed (6) is what the page then shows as on course.
        server.anzeigen(0, dok.wettkampf, 1, dok.startListe, 6);
        QVERIFY(client.wartenAufEreignisse(2));
        const auto& neu = client.ereignisse()[1];
        QVERIFY(neu.id > client.ereignisse()[0].id);
        QCOMPARE(neu.daten[u"aufDerStrecke"_s].toInt(), 6);
        // 0:57,50 now leads U14, with nr 5's 0:58,00 +0,50 behind.
        QCOMPARE(zeilen(gruppe(neu.daten, 0, u"U14"_s)[u"lauf1"_s].toObject()),
                 (QStringList{u"6 1 0:57,50"_s, u"5 2 0:58,00 +0,50"_s}));

        // A change no display hears of (here: the display accuracy) reaches the
        // page within a second by the server's own check.
        GenauigkeitsmodusSetzen(Genauigkeit::Anzeigen);
        // Nothing but the accuracy changed and anzeigen was not called, so the third event can
        // only come from the server's periodic check.
        QVERIFY(client.wartenAufEreignisse(3, 3000));
        QCOMPARE(zeilen(gruppe(client.ereignisse()[2].daten, 0, u"U14"_s)[u"lauf1"_s].toObject()).front(),
                 u"6 1 0:57,500"_s);

        // A burst of a hundred notices is sent as a few events, not a hundred.
        const int vorher = int(client.ereignisse().size());
        // A hundred stored times in a row. The last one is 57 000 + 99 = 57 099 ms, which shows as
        // "0:57,099" since Anzeigen is still in force.
        for (int i = 0; i < 100; ++i) {
            franz.ZeitErsterLauf = 57000 + i;
            server.anzeigen(0, dok.wettkampf, 1, dok.startListe, 6);
        }
        // Waits until the client holds the server's latest change number, so nothing is still
        // pending.
        QVERIFY(warten([&] { return client.ereignisse().back().id == server.aenderungen(); }, 5000));
        // The hundred notices must be merged into at most two events.
        QVERIFY(client.ereignisse().size() - vorher <= 2);
        QCOMPARE(zeilen(gruppe(client.ereignisse().back().daten, 0, u"U14"_s)[u"lauf1"_s].toObject()).front(),
                 u"6 1 0:57,099"_s);

        // Stopping closes the stream and frees the port.
        const quint16 port = server.port();
        server.stoppen();
        QVERIFY(warten([&] { return !client.verbunden(); }, 5000));
        QTcpServer wieder;
        // Listening on the same port succeeds only if stoppen released it.
        QVERIFY(wieder.listen(QHostAddress::Any, port));
    }

    // A client that does not read is dropped after a while; the others keep
    // getting every change.
    void stummerClientWirdGetrennt() {
        RaceDocument dok = liveRennen();
        // A large race, so that every event is big.
        for (int i = 10; i < 400; ++i)
            dok.startListe.push_back(
                liveStarter(i, "Ein recht langer Name für viele Bytes", "U16", "m", 60000 + i));
        TLiveServer server(dok, [] { return 1; });
        // Sets the server's hang limit to 500 for this test.
        server.setHaengenGrenze(500);
        QVERIFY(server.starten(0));
        StummerClient stumm(server.port());
        QVERIFY(stumm.ok());
        EreignisClient gut(server.port());
        // Both connections count as clients, the silent one included, before any change is sent.
        QVERIFY(warten([&] { return server.clientAnzahl() == 2; }, 10000));
        QVERIFY(gut.wartenAufEreignisse(1));

        TStarter& franz = dok.startListe.back();
        bool getrennt = false;
        // Each change is spaced by the server's minimum gap plus 5 ms, so it becomes its own event
        // rather than being merged. The loop ends as soon as only one client is left, or after 400
        // tries.
        for (int i = 0; i < 400 && !getrennt; ++i) {
            franz.ZeitErsterLauf = 70000 + i;
            server.anzeigen(0, dok.wettkampf, 1, dok.startListe, franz.StartNummer);
            QTest::qWait(TLiveServer::MindestAbstandMs + 5);
            getrennt = server.clientAnzahl() == 1;
        }
        QVERIFY(getrennt);
        QVERIFY(gut.verbunden());
        // The good client remains connected and still reaches the latest change number.
        QVERIFY(warten([&] { return gut.ereignisse().back().id == server.aenderungen(); }, 10000));
    }

    // The reader of requests on byte fixtures, whole and byte by byte: the
    // verdict comes as soon as the bytes show it, and never differs with the
    // way the bytes are split.
    void anfrageLesen_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QByteArray>("pfad");
        QTest::addColumn<bool>("schliessen");
        // laenge is the count of bytes HttpAnfrageLesen reports as consumed.
        QTest::addColumn<int>("laenge"); // of a whole head; -1: the whole buffer
        const auto r = [](HttpLesen e) {
            return int(e);
        };
        QTest::newRow("GET") << QByteArray("GET /daten.json HTTP/1.1\r\nHost: a\r\n\r\n")
                             << r(HttpLesen::Fertig) << QByteArray("/daten.json") << false << -1;
        QTest::newRow("nur LF") << QByteArray("GET / HTTP/1.1\nHost: a\n\n") << r(HttpLesen::Fertig)
                                << QByteArray("/") << false << -1;
        // Query and fragment are cut from the target, leaving the path "/".
        QTest::newRow("Parameter") << QByteArray("GET /?x=<b>#y HTTP/1.1\r\n\r\n") << r(HttpLesen::Fertig)
                                   << QByteArray("/") << false << -1;
        // "Close" is found as one token of a list, in any letter case.
        QTest::newRow("close") << QByteArray("GET / HTTP/1.1\r\nConnection: keep-alive, Close\r\n\r\n")
                               << r(HttpLesen::Fertig) << QByteArray("/") << true << -1;
        // HTTP/1.0 closes by default. A keep-alive header, as in the next row, keeps the
        // connection open.
        QTest::newRow("HTTP/1.0") << QByteArray("GET / HTTP/1.0\r\n\r\n") << r(HttpLesen::Fertig)
                                  << QByteArray("/") << true << -1;
        QTest::newRow("HTTP/1.0 keep-alive") << QByteArray("GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n")
                                             << r(HttpLesen::Fertig) << QByteArray("/") << false << -1;
        // 23 bytes: the 4 bytes of blank lines before the request plus the 19 of "GET /a
        // HTTP/1.1\r\n\r\n". Reading stops before the second request, which stays in the buffer.
        QTest::newRow("Leerzeilen davor, zweite Anfrage danach")
            << QByteArray("\r\n\r\nGET /a HTTP/1.1\r\n\r\nGET /b HTTP/1.1\r\n\r\n") << r(HttpLesen::Fertig)
            << QByteArray("/a") << false << 23;
        QTest::newRow("Content-Length 0") << QByteArray("GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n")
                                          << r(HttpLesen::Fertig) << QByteArray("/") << false << -1;
        QTest::newRow("unvollständig") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\n")
                                       << r(HttpLesen::Unvollstaendig) << QByteArray() << false << 0;
        // The verdict comes from the head alone, whatever the declared length and however few body
        // bytes follow.
        QTest::newRow("Inhalt") << QByteArray("GET / HTTP/1.1\r\nContent-Length: 1073741824\r\n\r\nxxxx")
                                << r(HttpLesen::MitInhalt) << QByteArray() << false << 0;
        QTest::newRow("chunked") << QByteArray(
                                        "GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")
                                 << r(HttpLesen::MitInhalt) << QByteArray() << false << 0;
        // A method other than GET gets its own verdict, which the server answers with 405.
        QTest::newRow("POST") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nhallo")
                              << r(HttpLesen::AndereMethode) << QByteArray() << false << 0;
        QTest::newRow("Länge keine Zahl") << QByteArray("GET / HTTP/1.1\r\nContent-Length: -1\r\n\r\n")
                                          << r(HttpLesen::Fehlerhaft) << QByteArray() << false << 0;
        QTest::newRow("Kopfzeile ohne Namen") << QByteArray("GET / HTTP/1.1\r\n: x\r\n\r\n")
                                              << r(HttpLesen::Fehlerhaft) << QByteArray() << false << 0;
        QTest::newRow("gefaltete Zeile") << QByteArray("GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n")
                                         << r(HttpLesen::Fehlerhaft) << QByteArray() << false << 0;
        QTest::newRow("ohne Version")
            << QByteArray("GET /\r\n\r\n") << r(HttpLesen::Fehlerhaft) << QByteArray() << false << 0;
        QTest::newRow("absolute Adresse") << QByteArray("GET http://a/ HTTP/1.1\r\n\r\n")
                                          << r(HttpLesen::Fehlerhaft) << QByteArray() << false << 0;
        // Found on the first bytes, long before a head could be complete.
        QTest::newRow("TLS-Begrüßung") << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11)
                                       << r(HttpLesen::Fehlerhaft) << QByteArray() << false << 0;
        // Forty letters with no space after them.
        QTest::newRow("Methode zu lang")
            << QByteArray(40, 'G') << r(HttpLesen::Fehlerhaft) << QByteArray() << false << 0;
        QTest::newRow("Anfragezeile über 16 KB")
            << "GET /" + QByteArray(MaxKopfBytes, 'a') << r(HttpLesen::ZuGross) << QByteArray() << false << 0;
        QTest::newRow("Kopf über 16 KB")
            << "GET / HTTP/1.1\r\n" + QByteArray(1000, 'X').append(": ").append(QByteArray(MaxKopfBytes, 'y'))
            << r(HttpLesen::ZuGross) << QByteArray() << false << 0;
        // The head is 19 bytes ("GET / HTTP/1.1\r\nA: "), then n letters, then 4 bytes of line
        // ends, so n + 23 in all. With n = MaxKopfBytes − 23 the head is exactly MaxKopfBytes long
        // and is still accepted.
        QTest::newRow("Kopf knapp 16 KB")
            << "GET / HTTP/1.1\r\nA: " + QByteArray(MaxKopfBytes - 23, 'y') + "\r\n\r\n"
            << r(HttpLesen::Fertig) << QByteArray("/") << false << -1;
        // One more letter makes the head MaxKopfBytes + 1 bytes long, which is too large.
        QTest::newRow("Kopf ein Byte zu lang")
            << "GET / HTTP/1.1\r\nA: " + QByteArray(MaxKopfBytes - 22, 'y') + "\r\n\r\n"
            << r(HttpLesen::ZuGross) << QByteArray() << false << 0;
    }
    void anfrageLesen() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, ergebnis);
        QFETCH(QByteArray, pfad);
        QFETCH(bool, schliessen);
        QFETCH(int, laenge);
        HttpAnfrage anfrage;
        qsizetype gelesen = 0;
        // First the whole buffer in one call.
        QCOMPARE(int(HttpAnfrageLesen(bytes, anfrage, gelesen)), ergebnis);
        if (ergebnis == int(HttpLesen::Fertig)) {
            QCOMPARE(anfrage.methode, QByteArray("GET"));
            QCOMPARE(anfrage.pfad, pfad);
            QCOMPARE(anfrage.schliessen, schliessen);
            QCOMPARE(gelesen, laenge < 0 ? bytes.size() : laenge);
        }
        // Byte by byte, as a slow phone sends: nothing but "incomplete" until
        // the verdict, which is the same, and which comes no later than the
        // whole request.
        QByteArray puffer;
        // Then one byte at a time, passing the size before the new byte as well. The loop stops at
        // the first verdict other than Unvollstaendig, so the size of puffer shows how many bytes
        // that verdict needed.
        HttpLesen e = HttpLesen::Unvollstaendig;
        for (qsizetype i = 0; i < bytes.size() && e == HttpLesen::Unvollstaendig; ++i) {
            const qsizetype vorher = puffer.size();
            puffer += bytes[i];
            e = HttpAnfrageLesen(puffer, anfrage, gelesen, vorher);
        }
        // The "unvollständig" row is the one case that runs through every byte and ends still
        // Unvollstaendig.
        QCOMPARE(int(e), ergebnis);
        if (ergebnis == int(HttpLesen::Fertig))
            QCOMPARE(anfrage.pfad, pfad);
        // A bad method, and the TLS row's bytes, must be rejected within MaxMethodeBytes + 1
        // bytes.
        if (QByteArray(QTest::currentDataTag()).startsWith("TLS") ||
            QByteArray(QTest::currentDataTag()).startsWith("Methode"))
            QVERIFY(puffer.size() <= MaxMethodeBytes + 1);
        // A head that is too large must be rejected within MaxKopfBytes + 1 bytes, not after the
        // whole 64 KB.
        if (ergebnis == int(HttpLesen::ZuGross))
            QVERIFY(puffer.size() <= MaxKopfBytes + 1);
    }

    // What the server answers to requests beyond its limits, and that it closes.
    void grenzenDerAnfrage_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("abgewiesen");
        // 431 for a request line or head that is too large, 413 for a GET with a body. The random
        // bytes get 400 and are not counted as turned away.
        QTest::newRow("Anfragezeile zu lang") << "GET /" + QByteArray(64 * 1024, 'a') << 431 << true;
        QTest::newRow("Kopf zu groß")
            << "GET / HTTP/1.1\r\nCookie: " + QByteArray(20 * 1024, 'c') + "\r\n\r\n"
            << 431 << true;
        QTest::newRow("GET mit Inhalt")
            << QByteArray("GET / HTTP/1.1\r\nContent-Length: 1073741824\r\n\r\n") + QByteArray(1000, 'x')
            << 413 << true;
        QTest::newRow("GET chunked") << QByteArray(
                                            "GET /daten.json HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                                     << 413 << true;
        QTest::newRow("Zufallsbytes")
            << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) << 400 << false;
    }
    void grenzenDerAnfrage() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(bool, abgewiesen);
        const RaceDocument dok = liveRennen();
        TLiveServer server(dok, [] { return 1; });
        QVERIFY(server.starten(0));
        // rohSenden returns the raw bytes received and whether the server closed the connection.
        const RoheAntwort a = rohSenden(server.port(), bytes);
        QVERIFY(a.geschlossen);
        QCOMPARE(a.antwort().status, status);
        QCOMPARE(a.antwort().kopf.value("connection"), QByteArray("close"));
        QCOMPARE(server.abgewiesen(), abgewiesen ? 1u : 0u);
        // The refused connection must be gone from the count, not just answered.
        QVERIFY(warten([&] { return server.verbindungen() == 0; }, 5000));
        // The next phone is served as ever.
        QCOMPARE(http(server.port(), "GET", "/daten.json").status, 200);
    }

    // Requests sent in one go are answered in order, one after the other; a
    // client that takes none of its answers is dropped.
    void eineAnfrageNachDerAnderen() {
        RaceDocument dok = liveRennen();
        for (int i = 10; i < 200; ++i)
            dok.startListe.push_back(
                liveStarter(i, "Ein recht langer Name für viele Bytes", "U16", "m", 60000 + i));
        TLiveServer server(dok, [] { return 1; });
        server.setHaengenGrenze(300);
        QVERIFY(server.starten(0));
        // The third request asks to close, so the fourth is never answered. Only three status
        // lines come back, in the order the requests were sent.
        const RoheAntwort a = rohSenden(
            server.port(), "GET /live.css HTTP/1.1\r\n\r\nGET /nichts HTTP/1.1\r\n\r\n"
                           "GET /daten.json HTTP/1.1\r\nConnection: close\r\n\r\nGET / HTTP/1.1\r\n\r\n");
        QVERIFY(a.geschlossen);
        QCOMPARE(a.roh.count("HTTP/1.1 "), 3);
        const qsizetype css = a.roh.indexOf("text/css");
        const qsizetype nichts = a.roh.indexOf("404 Not Found");
        const qsizetype json = a.roh.indexOf("application/json");
        QVERIFY(css > 0 && nichts > css && json > nichts);

        // Thousands of requests in one write, none of the answers read.
        StummerClient stumm(server.port(), QByteArray("GET /daten.json HTTP/1.1\r\n\r\n").repeated(2000));
        QVERIFY(stumm.ok());
        QVERIFY(warten([&] { return server.verbindungen() == 1; }, 5000));
        // The connection is dropped within five seconds and counted once as turned away.
        QVERIFY(warten([&] { return server.verbindungen() == 0; }, 5000));
        QCOMPARE(server.abgewiesen(), 1u);
    }

    // A connection without a complete request in time is closed, and counted
    // when it had begun one; a quiet one after its answer too, uncounted.
    void anfrageFrist() {
        const RaceDocument dok = liveRennen();
        TLiveServer server(dok, [] { return 1; });
        // Deadline set to 300 for this test. The timer below shows that the close takes at least
        // 300 ms.
        server.setAnfrageFrist(300);
        QVERIFY(server.starten(0));
        QElapsedTimer seit;
        seit.start();
        const RoheAntwort langsam = rohSenden(server.port(), "GET / HTTP/1.1\r\nHost: a\r\n");
        QVERIFY(langsam.geschlossen);
        // A head that was begun but not finished gets no answer at all, only the close, and is
        // counted.
        QVERIFY(langsam.roh.isEmpty());
        QVERIFY(seit.elapsed() >= 300);
        QCOMPARE(server.abgewiesen(), 1u);
        const RoheAntwort ruhig = rohSenden(server.port(), "GET /live.css HTTP/1.1\r\n\r\n");
        QVERIFY(ruhig.geschlossen);
        QCOMPARE(ruhig.antwort().status, 200);
        // The quiet connection after a full answer is closed too, but the count stays at 1.
        QCOMPARE(server.abgewiesen(), 1u);
    }

    // Beyond the caps a phone gets 503 and the connection is closed; once
    // one goes, the next may come.
    void obergrenzen() {
        const RaceDocument dok = liveRennen();
        TLiveServer server(dok, [] { return 1; });
        // From the checks below, 3 caps all connections and 2 caps event streams.
        server.setObergrenzen(3, 2);
        QVERIFY(server.starten(0));
        QCOMPARE(server.verbindungsGrenze(), 3);
        auto erster = std::make_unique<EreignisClient>(server.port());
        EreignisClient zweiter(server.port());
        QVERIFY(erster->wartenAufEreignisse(1) && zweiter.wartenAufEreignisse(1));
        const RoheAntwort dritterStrom =
            rohSenden(server.port(), "GET /ereignisse HTTP/1.1\r\nHost: a\r\n\r\n");
        QVERIFY(dritterStrom.geschlossen);
        // Only two connections are open when this third stream is refused, so the stream cap
        // decides here, with 503 and a retry after 5.
        QCOMPARE(dritterStrom.antwort().status, 503);
        QCOMPARE(dritterStrom.antwort().kopf.value("retry-after"), QByteArray("5"));
        QCOMPARE(server.abgewiesen(), 1u);

        // A bare connection that sends nothing still takes the third and last slot.
        QTcpSocket dritte;
        dritte.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(warten(
            [&] { return dritte.state() == QAbstractSocket::ConnectedState && server.verbindungen() == 3; },
            5000));
        // This fourth connection sends nothing, yet gets 503 straight away because all three slots
        // are taken.
        const RoheAntwort vierte = rohSenden(server.port(), {});
        QVERIFY(vierte.geschlossen);
        QCOMPARE(vierte.antwort().status, 503);
        QCOMPARE(server.abgewiesen(), 2u);
        // The refusals opened no stream: still two clients.
        QCOMPARE(server.clientAnzahl(), 2);

        // Dropping the first stream frees both a stream and a connection slot, so a new phone gets
        // its first event.
        erster.reset();
        QVERIFY(warten([&] { return server.clientAnzahl() == 1; }, 5000));
        EreignisClient neu(server.port());
        QVERIFY(neu.wartenAufEreignisse(1));
    }

    // The menu entry opens the window; started there, the server hears of a
    // time the operator stores in the control window and pushes it.
    void zeitAusDemKontrollfenster() {
        Rennumgebung r(liveRennen().startListe);
        QVERIFY(r.menu(u"Online/Live-Ergebnisse im Netzwerk"_s));
        TLiveErgebnisseForm* fenster = r.form().liveErgebnisseForm();
        QVERIFY(fenster && fenster->isVisible());
        QCOMPARE(fenster->windowTitle(), u"Live-Ergebnisse im Netzwerk"_s);
        auto* port = kind<QSpinBox>(fenster, "PortSpinBox");
        // The spin box starts at 8080. A free port is set before starting so the test does not
        // depend on 8080 being unused.
        QCOMPARE(port->value(), 8080);
        const quint16 frei = freierPort();
        port->setValue(frei);
        QTest::mouseClick(kind<QPushButton>(fenster, "StartStopButton"), Qt::LeftButton);
        QVERIFY(fenster->server().laeuft());
        QCOMPARE(fenster->server().port(), frei);
        QCOMPARE(kind<QPushButton>(fenster, "StartStopButton")->text(), u"Beenden"_s);
        // The port cannot be changed while the server runs.
        QVERIFY(!port->isEnabled());
        auto* adressen = kind<QListWidget>(fenster, "AdressenListe");
        QVERIFY(adressen->count() >= 1);
        const QString adresse = adressen->currentItem()->text();
        QVERIFY2(adresse.startsWith(u"http://"_s) && adresse.endsWith(u":%1/"_s.arg(frei)),
                 qPrintable(adresse));
        auto* qr = kind<TQrCodeFlaeche>(fenster, "QrCodeFlaeche");
        QCOMPARE(qr->text(), adresse);
        // Side 21 is version 1, 25 is version 2, and so on. (0,0) and (6,6) are dark corners of
        // the top-left finder pattern, and (7,7) lies in its light separator.
        QVERIFY(qr->matrix().breite >= 21);
        QCOMPARE((qr->matrix().breite - 17) % 4, 0); // a QR code's side is 17 + 4 × version
        QVERIFY(qr->matrix().dunkel(0, 0) && qr->matrix().dunkel(6, 6) && !qr->matrix().dunkel(7, 7));

        EreignisClient client(frei);
        QVERIFY(client.wartenAufEreignisse(1));
        // The status label reports the page connection within three seconds.
        QVERIFY(warten([&] { return kind<QLabel>(fenster, "StatusLabel")->text().contains(u"1 Seite"_s); },
                       3000));
        QVERIFY2(kind<QLabel>(fenster, "StatusLabel")
                     ->text()
                     .endsWith(u"\nVerbundene Telefone: 1, abgewiesen: 0"_s),
                 qPrintable(kind<QLabel>(fenster, "StatusLabel")->text()));

        // Franz, number 6, gets 0:57,12 in run 1 at the desk.
        r.ansichtWaehlen(1);
        r.nummerEintippen(u"6"_s);
        r.zeitEintippen(1, u"0"_s, u"57,12"_s);
        QElapsedTimer seit;
        seit.start();
        r.aktualisieren();
        // 0:57,12 as typed is stored as 57 120 ms.
        QCOMPARE(r.liste().back().ZeitErsterLauf, 57120);
        // The push must arrive within one second of the store.
        QVERIFY(client.wartenAufEreignisse(2, 1000));
        QVERIFY(seit.elapsed() < 1000);
        QCOMPARE(client.ereignisse().back().daten[u"aufDerStrecke"_s].toInt(), 6);
        QCOMPARE(zeilen(gruppe(client.ereignisse().back().daten, 0, u"U14"_s)[u"lauf1"_s].toObject()).front(),
                 u"6 1 0:57,12"_s);

        // Disqualified at the desk: the page shows it too.
        r.nummerEintippen(u"5"_s);
        r.feld<QCheckBox>("DisqualifikationLauf1CheckBox")->setChecked(true);
        // Queues the answer "Tor 7" for the input dialog that the disqualification opens.
        r.dialoge.antworteEingabe(u"Tor 7"_s);
        const int bisher = int(client.ereignisse().size());
        r.aktualisieren();
        QVERIFY(client.wartenAufEreignisse(bisher + 1, 1000));
        QCOMPARE(zeilen(gruppe(client.ereignisse().back().daten, 0, u"U14"_s)[u"lauf1"_s].toObject()),
                 (QStringList{u"6 1 0:57,12"_s, u"disq 5"_s}));

        // Closing the program stops the server (the times typed are in no file: "Yes").
        r.dialoge.antworteFrage(true);
        QVERIFY(r.form().close());
        // Closing the main window stops the server.
        QVERIFY(!fenster->server().laeuft());
        QVERIFY(warten([&] { return !client.verbunden(); }, 5000));
        // The server is no longer among the form's displays, so later stores never reach it.
        QVERIFY(std::find(r.form().anzeigen().begin(), r.form().anzeigen().end(), &fenster->server()) ==
                r.form().anzeigen().end());
    }

    // A port that is taken is reported; nothing runs.
    void portBelegt() {
        Rennumgebung r;
        QTcpServer belegt;
        // Port 0 lets the system pick a port, which this server then holds for the whole test.
        QVERIFY(belegt.listen(QHostAddress::Any, 0));
        QVERIFY(r.menu(u"Online/Live-Ergebnisse im Netzwerk"_s));
        TLiveErgebnisseForm* fenster = r.form().liveErgebnisseForm();
        kind<QSpinBox>(fenster, "PortSpinBox")->setValue(belegt.serverPort());
        QTest::mouseClick(kind<QPushButton>(fenster, "StartStopButton"), Qt::LeftButton);
        QVERIFY(!fenster->server().laeuft());
        // Exactly one message, naming the port, and the button stays on "Starten".
        QCOMPARE(r.dialoge.nachrichten().size(), 1);
        QVERIFY2(r.dialoge.nachrichten()[0].startsWith(
                     u"Der Server konnte auf Port %1 nicht gestartet werden: "_s.arg(belegt.serverPort())),
                 qPrintable(r.dialoge.nachrichten()[0]));
        QCOMPARE(kind<QPushButton>(fenster, "StartStopButton")->text(), u"Starten"_s);
        // The failed server was not added to the form's displays.
        QCOMPARE(r.form().anzeigen().size(), 3u);
    }
};

PISTORA_TEST_MAIN(TestLiveServer)
#include "tst_liveserver.moc"
