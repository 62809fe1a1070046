// The S4 window connected to the device simulator over a pseudo-terminal:
// a whole race of 30 competitors with two d.n.s., one d.n.f. and one false
// start impulse, taken over automatically on the test's clock, checked in the
// race document and in the backup copy on disk; and a line cut short on the wire.

#include "s4umgebung.h"

#include "model/laufzeit.h"
#include "platform/portverbindung.h"
#include "support/pseudoterminal.h"
#include "support/simulator.h"
#include "support/testmain.h"

#include <QFile>
#include <QPlainTextEdit>

#include <algorithm>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace {
constexpr int minute = 60000;

QTime uhrzeit(int ms) {
    return QTime::fromMSecsSinceStartOfDay(ms);
}

QString uhrzeitText(int ms) {
    return uhrzeit(ms).toString(u"HH:mm:ss.zzz"_s);
}

int memoZeilen(S4Umgebung& u) {
    const QString text = u.w<QPlainTextEdit>("ComMemo")->toPlainText();
    return text.isEmpty() ? 0 : int(text.count(u'\n')) + 1;
}

void verbinden(S4Umgebung& u, const QString& pfad) {
    u.w<ComPortComboBox>("ComPortComboBox")->setEditText(pfad);
    u.klicken("VerbindenButton");
    // Another test program that probes the machine's ports at this moment
    // holds the port for an instant: the operator would simply click again.
    for (int versuch = 0; versuch < 10 && !u.form.verbindung().istVerbunden(); ++versuch) {
        qWarning("connect failed: %s", qPrintable(u.form.verbindung().fehlerText()));
        QTest::qWait(200);
        u.dialoge.zuruecksetzen();
        u.klicken("VerbindenButton");
    }
    QCOMPARE(u.dialoge.nachrichten(), QStringList{u"COM Port wurde aktiviert"_s});
    QCOMPARE(u.w<QPushButton>("VerbindenButton")->text(), u"Trennen"_s);
    u.dialoge.zuruecksetzen();
}

struct Ereignis {
    int ms = 0; // time of day
    enum Art { Start, Ziel, DNS, DNF, Fehlstart, Verwerfen } art = Start;
    int nummer = 0;
};
} // namespace

class TestS4Simulation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Anzeigen); }
    void ganzesRennen_data();
    void ganzesRennen();
    void abgeschnitteneZeileWirdVerworfen();
    void skriptDesSimulators();
};

void TestS4Simulation::ganzesRennen_data() {
    QTest::addColumn<QString>("zeilenEnde"); // the simulator's own CR, or raw lines with CR LF / LF
    QTest::newRow("CR") << QString();
    QTest::newRow("CR LF") << u"\\r\\n"_s;
    QTest::newRow("LF") << u"\\n"_s;
}

void TestS4Simulation::ganzesRennen() {
    QFETCH(QString, zeilenEnde);

    S4Umgebung u(30);
    SimulatorProzess sim({u"--geraet"_s, u"s4"_s, u"--interaktiv"_s});
    QVERIFY(sim.ok());
    verbinden(u, sim.pfad());
    u.klicken("AutoUebernahmeCheckBox"); // 5 s after a finish impulse

    // Competitor n starts every 30 s; runs last 50 to 55 s, so two are on course.
    const std::set<int> dns{7, 19};
    const int dnf = 12;
    const int beginn = 10 * 60 * minute;
    const auto startZeit = [&](int n) {
        return beginn + (n - 1) * 30000;
    };
    const auto zielZeit = [&](int n) {
        return startZeit(n) + 50000 + (n % 5) * 1100 + n * 7;
    };

    std::vector<Ereignis> ereignisse;
    for (int n = 1; n <= 30; ++n) {
        if (dns.count(n)) {
            ereignisse.push_back({startZeit(n), Ereignis::DNS, n});
            continue;
        }
        ereignisse.push_back({startZeit(n), Ereignis::Start, n});
        ereignisse.push_back({zielZeit(n), n == dnf ? Ereignis::DNF : Ereignis::Ziel, n});
    }
    // A gate touched 3 s after 22 started: the impulse goes to 23, the operator discards it.
    ereignisse.push_back({startZeit(22) + 3000, Ereignis::Fehlstart, 23});
    ereignisse.push_back({startZeit(22) + 4000, Ereignis::Verwerfen, 23});
    std::stable_sort(ereignisse.begin(), ereignisse.end(),
                     [](const Ereignis& a, const Ereignis& b) { return a.ms < b.ms; });

    int impulse = 0;
    const auto senden = [&](bool start, int ms) {
        const int vorher = memoZeilen(u);
        QByteArray befehl;
        if (zeilenEnde.isEmpty()) {
            befehl = (start ? "start " : "stop ") + uhrzeitText(ms).toLatin1();
        } else {
            const QByteArray zeile =
                S4ZeileBauen(start ? S4Impuls::Start : S4Impuls::Ziel, uhrzeit(ms), ++impulse).chopped(1);
            befehl = "roh " + zeile + zeilenEnde.toLatin1();
        }
        sim.prozess().write(befehl + '\n');
        QTRY_COMPARE(memoZeilen(u), vorher + 1);
    };

    for (const Ereignis& e : ereignisse) {
        u.uhr.jetzt.setTime(uhrzeit(e.ms));
        // Whatever was due by now has been taken over.
        QTRY_VERIFY(!u.form.zeitnahme().uebernahmeFaellig(u.uhr.jetzt));
        switch (e.art) {
        case Ereignis::Start:
        case Ereignis::Fehlstart:
            QCOMPARE(u.amStart(), QString::number(e.nummer));
            senden(true, e.ms);
            break;
        case Ereignis::Ziel:
            QCOMPARE(u.imZiel(), QString::number(e.nummer));
            senden(false, e.ms);
            QCOMPARE(u.laufZeit(), u"%1 -> %2"_s.arg(e.nummer).arg(LaufzeitText(e.ms - startZeit(e.nummer))));
            break;
        case Ereignis::DNS:
            QCOMPARE(u.amStart(), QString::number(e.nummer));
            u.dialoge.antworteFrage(true);
            u.klicken("DNSButton");
            break;
        case Ereignis::DNF:
            QCOMPARE(u.imZiel(), QString::number(e.nummer));
            u.dialoge.antworteFrage(true);
            u.klicken("DNFButton");
            break;
        case Ereignis::Verwerfen:
            QCOMPARE(u.amStart(), QString::number(e.nummer + 1));
            u.dialoge.antworteFrage(true);
            u.klicken("FehlimpulsStartButton");
            QCOMPARE(u.amStart(), QString::number(e.nummer));
            break;
        }
    }
    u.uhr.weiter(10000);
    QTRY_VERIFY(!u.form.zeitnahme().uebernahmeTimerAktiv());
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList());
    QCOMPARE(u.liste("ZielZeitenListBox"), QStringList());
    QCOMPARE(u.dialoge.nachrichten(), QStringList());
    QCOMPARE(u.dialoge.unbeantwortet(), 0);

    // Every competitor in memory and in the backup copy: the time of his own
    // start and finish, start indexes in the order of finishing, nothing for
    // d.n.s. and d.n.f.
    RaceDocument gesichert;
    sicherungAbwarten();
    QCOMPARE(StartListeLesen(SicherungskopieDateiName, gesichert.wettkampf, gesichert.startListe), 0);
    QCOMPARE(gesichert.startListe.size(), std::size_t(30));
    int index = 0;
    for (int n = 1; n <= 30; ++n) {
        const bool ohneZeit = dns.count(n) || n == dnf;
        const std::int32_t zeit = ohneZeit ? 0 : zielZeit(n) - startZeit(n);
        const std::int32_t startIndex = ohneZeit ? 0 : ++index;
        for (const TStartListe* liste : {&u.dokument.startListe, &gesichert.startListe}) {
            const TStarter* s = StarterMitNummer(n, *liste);
            QVERIFY(s);
            QCOMPARE(s->ZeitErsterLauf, zeit);
            QCOMPARE(s->StartIndexErsterLauf, startIndex);
            QCOMPARE(s->DisqalifikationErsterLauf, false);
            QCOMPARE(s->ZeitZweiterLauf, 0);
            QCOMPARE(s->StartIndexZweiterLauf, 0);
        }
    }
    QCOMPARE(index, 27);
    // The board showed each of them once, in the order of finishing.
    QCOMPARE(u.anzeige.aufrufe.size(), std::size_t(27));
    QCOMPARE(u.anzeige.aufrufe.front().startNummer, 1);
    QCOMPARE(u.anzeige.aufrufe.back().startNummer, 30);
    // The start order knows who did not start.
    const TStarterListe& folge = u.form.zeitnahme().startfolge();
    QCOMPARE(folge.Starter[6].StartStatus, StartStatus::NichtAmStart);
    QCOMPARE(folge.Starter[18].StartStatus, StartStatus::NichtAmStart);
    QCOMPARE(folge.Starter[22].StartStatus, StartStatus::Gestartet);
    QCOMPARE(u.amStart(), u"31"_s);

    sim.prozess().closeWriteChannel();
    QCOMPARE(sim.warteAufEnde(), 0);
}

void TestS4Simulation::abgeschnitteneZeileWirdVerworfen() {
    S4Umgebung u;
    PseudoTerminal geraet;
    QVERIFY(geraet.ok());
    verbinden(u, geraet.pfad());

    // A line cut short on the wire, then a whole one after the time-out.
    QVERIFY(geraet.schreiben("0001 SZ  10:0"));
    QTest::qWait(700);
    QVERIFY(geraet.schreiben(S4ZeileBauen(S4Impuls::Start, QTime(10, 0, 5), 2)));
    QTRY_COMPARE(memoZeilen(u), 2);
    QCOMPARE(u.w<QPlainTextEdit>("ComMemo")->toPlainText(), u"0001 SZ  10:0\n0002 SZ  10:00:05,000"_s);
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList{u"1 -> 10:00:05,000"_s});

    // Closing the window closes the port; the marks stay for the next opening.
    u.form.close();
    QCOMPARE(u.w<QPushButton>("VerbindenButton")->text(), u"Verbinden"_s);
    QVERIFY(!u.form.verbindung().istVerbunden());
    u.form.AlgeS4OnlineFenster(1);
    QCOMPARE(u.liste("StartZeitenListBox"), QStringList{u"1 -> 10:00:05,000"_s});
    QCOMPARE(u.amStart(), u"2"_s);
}

// A script of the simulator at the device's pace: the impulses of two
// competitors, one of whom is still on course.
void TestS4Simulation::skriptDesSimulators() {
    S4Umgebung u;
    const QString skript = u.verzeichnis.pfad(u"s4.txt"_s);
    QFile datei(skript);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("# two starts, one finish\n"
                "start 10:00:00.000\n"
                "start 10:00:30.000\n"
                "pause 50\n"
                "stop 10:01:10.125\n");
    datei.close();
    SimulatorProzess sim({u"--geraet"_s, u"s4"_s, u"--skript"_s, skript, u"--nachlauf"_s, u"1500"_s});
    QVERIFY(sim.ok());
    verbinden(u, sim.pfad());
    QTRY_COMPARE(memoZeilen(u), 3);
    QCOMPARE(u.liste("StartZeitenListBox"), (QStringList{u"1 -> 10:00:00,000"_s, u"2 -> 10:00:30,000"_s}));
    QCOMPARE(u.laufZeit(), u"1 -> 1:10,125"_s);
    QCOMPARE(u.amStart(), u"3"_s);
    QCOMPARE(sim.warteAufEnde(), 0);
}

PISTORA_TEST_MAIN(TestS4Simulation)
#include "tst_s4simulation.moc"
