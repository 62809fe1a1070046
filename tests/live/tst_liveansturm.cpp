// The live results server under floods from a process of its own, at a
// descriptor limit of 1,024 as on a Debian desktop: slow requests at the
// connection cap, event streams that never read, an endless request line, a
// GET with a large body, thousands of pipelined requests never read, random
// bytes. While each runs, a time is stored every 200 ms the way the desk
// stores it. Each flood must leave the program alive, its memory bounded, the
// backup copy written for every time stored meanwhile, and a fresh phone
// served once it stops. In the window a flood is one status line, never a
// message.

#include "livetest.h"

#include "control/liveergebnisseform.h"
#include "control/rennumgebung.h"
#include "live/liveserver.h"
#include "model/laufzeit.h"
#include "platform/deskriptoren.h"
#include "platform/sicherungsstatus.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>

#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// How much the process may grow while a flood goes on. Under AddressSanitizer
// freed memory waits in its quarantine (256 MB) before it is used again.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 SpeicherGrenze = (150 + 300) * 1024 * 1024;
#else
constexpr qint64 SpeicherGrenze = 150 * 1024 * 1024;
#endif

qint64 residentBytes() {
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> felder = statm.readAll().split(' ');
    return felder.size() > 1 ? felder[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// A club race of 120 in four classes, run 1 under way.
RaceDocument rennenMit120() {
    RaceDocument d = liveRennen();
    d.startListe.clear();
    const char* klassen[] = {"U10", "U12", "U14", "U16"};
    for (int i = 1; i <= 120; ++i) {
        d.startListe.push_back(liveStarter(i, "Vorname Nachname", klassen[i % 4], i % 2 ? "w" : "m",
                                           i <= 60 ? 55000 + i * 97 : 0));
        d.startListe.back().StartIndexErsterLauf = i <= 60 ? i : 0;
    }
    return d;
}

// The attacker, ended with the test whatever happens.
class Angreifer {
public:
    Angreifer(quint16 port, const QByteArray& art, int anzahl, int sekunden) {
        m_prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_prozess.start(QStringLiteral(PISTORA_ANSTURM),
                        {QString::number(port), QString::fromLatin1(art), QString::number(anzahl),
                         QString::number(sekunden)});
    }
    ~Angreifer() { beenden(); }
    bool bereit() {
        return warten(
            [&] {
                m_ausgabe += m_prozess.readAllStandardOutput();
                return m_ausgabe.contains("bereit");
            },
            20000);
    }
    void beenden() {
        if (m_prozess.state() == QProcess::NotRunning)
            return;
        m_prozess.kill();
        m_prozess.waitForFinished(10000);
    }

private:
    QProcess m_prozess;
    QByteArray m_ausgabe;
};
} // namespace

class TestLiveAnsturm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // 1,024 descriptors, as a desktop session gives a program; the attacker
    // raises its own limit.
    void initTestCase() {
        rlimit grenze{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &grenze), 0);
        if (grenze.rlim_max < 1024)
            QSKIP("the system allows fewer than 1,024 descriptors");
        grenze.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &grenze), 0);
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
    }

    void ansturm_data() {
        QTest::addColumn<QByteArray>("art");
        QTest::addColumn<int>("ueberDerGrenze"); // connections beyond the cap; -1: a fixed 60
        QTest::addColumn<bool>("abgewiesen");    // the flood is counted as turned away
        QTest::newRow("langsame Anfragen an der Obergrenze") << QByteArray("langsam") << 50 << true;
        QTest::newRow("Ereignisströme, die nie lesen") << QByteArray("stumm") << 50 << true;
        QTest::newRow("zu lange Anfragezeile") << QByteArray("kopf") << -1 << true;
        QTest::newRow("GET mit großem Inhalt") << QByteArray("inhalt") << -1 << true;
        QTest::newRow("tausende Anfragen ungelesen") << QByteArray("pipeline") << -1 << false;
        QTest::newRow("Zufallsbytes") << QByteArray("zufall") << -1 << false;
    }
    void ansturm() {
        QFETCH(QByteArray, art);
        QFETCH(int, ueberDerGrenze);
        QFETCH(bool, abgewiesen);
        TemporaeresArbeitsverzeichnis verzeichnis;
        RaceDocument dok = rennenMit120();
        TLiveServer server(dok, [] { return 1; });
        QVERIFY(server.starten(0));
        const int grenze = server.verbindungsGrenze();
        // The cap leaves the reserve free, far below the 1,024.
        QVERIFY2(grenze > 100 && grenze <= 1024 - DeskriptorReserve, qPrintable(QString::number(grenze)));
        const qint64 speicherVorher = residentBytes();

        const int anzahl = ueberDerGrenze >= 0 ? grenze + ueberDerGrenze : 60;
        Angreifer angreifer(server.port(), art, anzahl, 60);
        QVERIFY(angreifer.bereit());
        if (ueberDerGrenze >= 0)
            QVERIFY2(warten([&] { return server.verbindungen() >= grenze; }, 20000),
                     qPrintable(u"%1 of %2"_s.arg(server.verbindungen()).arg(grenze)));

        // Twenty times stored while the flood goes on, each written to the backup copy.
        int gespeichert = 0;
        int fehler = 0;
        QString grund;
        int hoechsteVerbindungen = 0;
        qint64 speicherHoechstens = speicherVorher;
        auto starter = std::next(dok.startListe.begin(), 60);
        for (int i = 0; i < 20; ++i, ++starter) {
            starter->ZeitErsterLauf = 58000 + i * 10;
            starter->StartIndexErsterLauf = 61 + i;
            ++gespeichert;
            if (SicherungskopieSchreiben(dok.wettkampf, dok.startListe, &grund) != 0)
                ++fehler;
            server.anzeigen(0, dok.wettkampf, 1, dok.startListe, starter->StartNummer);
            QTest::qWait(200);
            hoechsteVerbindungen = std::max(hoechsteVerbindungen, server.verbindungen());
            speicherHoechstens = std::max(speicherHoechstens, residentBytes());
        }
        QVERIFY(hoechsteVerbindungen <= grenze);
        if (ueberDerGrenze >= 0)
            QCOMPARE(hoechsteVerbindungen, grenze);
        QVERIFY2(fehler == 0,
                 qPrintable(u"%1 of %2 backup writes failed: %3"_s.arg(fehler).arg(gespeichert).arg(grund)));
        RaceDocument gelesen;
        QCOMPARE(StartListeLesen(SicherungskopieDateiName, gelesen.wettkampf, gelesen.startListe), 0);
        QVERIFY(gelesen.startListe == dok.startListe);
        QVERIFY2(speicherHoechstens - speicherVorher < SpeicherGrenze,
                 qPrintable(u"%1 MB more"_s.arg((speicherHoechstens - speicherVorher) >> 20)));
        if (abgewiesen)
            QVERIFY(server.abgewiesen() > 0);
        qInfo("%s: cap %d, at most %d open, %llu turned away, %lld MB more, %d of %d backup writes",
              art.constData(), grenze, hoechsteVerbindungen, quint64(server.abgewiesen()),
              (speicherHoechstens - speicherVorher) >> 20, gespeichert - fehler, gespeichert);

        // The flood ends; a phone that comes now gets the page and the data of the last store.
        angreifer.beenden();
        QVERIFY2(warten([&] { return server.verbindungen() < grenze; }, 20000),
                 qPrintable(QString::number(server.verbindungen())));
        QVERIFY(warten([&] { return server.gesendeterStand() == server.aenderungen(); }, 5000));
        const HttpAntwort seite = http(server.port(), "GET", "/");
        QCOMPARE(seite.status, 200);
        const HttpAntwort daten = http(server.port(), "GET", "/daten.json");
        QCOMPARE(daten.status, 200);
        const QJsonObject json = QJsonDocument::fromJson(daten.inhalt).object();
        QCOMPARE(json[u"stand"_s].toInteger(), qint64(server.aenderungen()));
        QCOMPARE(json[u"aufDerStrecke"_s].toInt(), std::prev(starter)->StartNummer);
        EreignisClient phone(server.port());
        QVERIFY(phone.wartenAufEreignisse(1));
        QCOMPARE(phone.ereignisse()[0].id, server.aenderungen());
    }

    // In the window a flood is a line of the status, and the desk stores on
    // without a message.
    void ansturmImFenster() {
        Rennumgebung r(rennenMit120().startListe);
        QVERIFY(r.menu(u"Online/Live-Ergebnisse im Netzwerk"_s));
        TLiveErgebnisseForm* fenster = r.form().liveErgebnisseForm();
        kind<QSpinBox>(fenster, "PortSpinBox")->setValue(freierPort());
        QTest::mouseClick(kind<QPushButton>(fenster, "StartStopButton"), Qt::LeftButton);
        QVERIFY(fenster->server().laeuft());
        const int grenze = fenster->server().verbindungsGrenze();
        auto* status = kind<QLabel>(fenster, "StatusLabel");
        Angreifer angreifer(fenster->server().port(), "langsam", grenze + 50, 60);
        QVERIFY(angreifer.bereit());
        QVERIFY(warten([&] { return status->text().contains(u"Ansturm: "_s); }, 20000));
        QVERIFY2(status->text().contains(u"Verbundene Telefone: %1, abgewiesen: "_s.arg(grenze)),
                 qPrintable(status->text()));
        QCOMPARE(status->text().count(u'\n'), 2);

        r.ansichtWaehlen(1);
        r.nummerEintippen(u"61"_s);
        r.zeitEintippen(1, u"0"_s, u"57,12"_s);
        r.aktualisieren();
        QCOMPARE(std::next(r.liste().begin(), 60)->ZeitErsterLauf, 57120);
        QVERIFY(!Sicherungsstatus::instanz().gestoert());
        QVERIFY(r.dialoge.nachrichten().isEmpty());

        angreifer.beenden();
        // Ten quiet seconds take the line away again.
        QVERIFY(warten([&] { return !status->text().contains(u"Ansturm"_s); }, 20000));
        r.form().close();
    }
};

PISTORA_TEST_MAIN(TestLiveAnsturm)
#include "tst_liveansturm.moc"
