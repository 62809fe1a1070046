// Soak run of the online window (`make soak`, not part of `make test`):
// 100,000 frames of a TDC/Timy RS232 output played by the device simulator
// over a pseudo-terminal as fast as the line takes them, into the online
// window with 1,000 starters; 5 % of the frames are damaged (a byte missing,
// or a start number or time with a letter in it).
//
// Checked: every frame reaches the device log once, in order; every
// starter's one finish frame is stored once with its time and a start index
// of its own, and nothing else is stored or listed as unassigned; no message
// comes up; the event loop is never blocked for 16 ms (a frame of the
// screen) or more, which holds on an idle machine. Reported: resident memory
// before the first frame, after the first 10,000 and at the end; the longest
// time the event loop was blocked (measured by a 1 ms timer, so a gap
// overstates a block by 1 ms at most) and the longest single events with
// what they were; the frames per second.
//
// Usage: soak_online PATH-TO-pistora-sim   (exit status 0 when every check held)

#include "timing/decoder/telegramm.h"
#include "timing/decoder/zeitnahmeprotokoll.h"
#include "timing/racetimeform.h"

#include "model/laufzeit.h"
#include "model/startliste.h"
#include "platform/interaction.h"
#include "platform/portverbindung.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

#include <malloc.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class Zaehler : public Interaction {
public:
    void message(const QString& text, const QString&) override {
        std::fprintf(stderr, "Meldung: %s\n", qPrintable(text));
        ++meldungen;
    }
    bool question(const QString&, const QString&, bool) override { return false; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    bool print(QPrinter&) override { return false; }
    int meldungen = 0;

protected:
    QString chooseOpenFile(const FileDialogOptions&) override { return {}; }
    QString chooseSaveFile(const FileDialogOptions&) override { return {}; }
};

// The resident size of what is alive: memory already freed is handed back to
// the system first, so that the backlog of a flood (frames arrive faster over
// a pseudo-terminal than any device line can carry them) that the allocator
// keeps for reuse is not mistaken for growth.
long residentKb() {
    ::malloc_trim(0);
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> teile = statm.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toLong() * (::sysconf(_SC_PAGESIZE) / 1024) : -1;
}

QByteArray rt(int nummer, int ms) {
    return QStringLiteral(" %1 RT  00:%2:%3.%4   00")
        .arg(nummer, 4, 10, QLatin1Char('0'))
        .arg(ms / 60000, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 10 % 100, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

QByteArray impuls(int nummer, int kanal, int ms) {
    const QTime t = QTime(10, 0).addMSecs(ms);
    return QStringLiteral(" %1 C%2  %3 00")
        .arg(nummer, 4, 10, QLatin1Char('0'))
        .arg(kanal)
        .arg(t.toString(u"HH:mm:ss.zzz"_s) + u'0')
        .toLatin1();
}

// Times every event the loop hands out at the outermost level, so that the
// longest ones can be named: which object got what kind of event, how long
// it took and how much of that the window's thread really computed (on a busy
// machine the rest is time the thread had to wait for a core).
class ZeitnehmendeAnwendung : public QApplication {
public:
    using QApplication::QApplication;
    struct Ereignis {
        qint64 wandNs = 0;
        qint64 rechenNs = 0;
        QString was;
    };
    bool notify(QObject* empfaenger, QEvent* ereignis) override {
        if (!messen || m_tiefe > 0) {
            ++m_tiefe;
            const bool r = QApplication::notify(empfaenger, ereignis);
            --m_tiefe;
            return r;
        }
        QElapsedTimer uhr;
        uhr.start();
        const qint64 rechenVorher = rechenzeitNs();
        const int art = int(ereignis->type());
        const QString wer =
            QString::fromLatin1(empfaenger->metaObject()->className()) + u' ' + empfaenger->objectName();
        ++m_tiefe;
        const bool r = QApplication::notify(empfaenger, ereignis);
        --m_tiefe;
        const Ereignis e{uhr.nsecsElapsed(), rechenzeitNs() - rechenVorher,
                         u"%1, Ereignis %2"_s.arg(wer).arg(art)};
        merken(laengsteWand, e, &Ereignis::wandNs);
        merken(laengsteRechen, e, &Ereignis::rechenNs);
        return r;
    }
    bool messen = false;
    std::vector<Ereignis> laengsteWand;
    std::vector<Ereignis> laengsteRechen;

private:
    static qint64 rechenzeitNs() {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    static void merken(std::vector<Ereignis>& liste, const Ereignis& e, qint64 Ereignis::*wert) {
        constexpr std::size_t behalten = 5;
        if (liste.size() == behalten && liste.back().*wert >= e.*wert)
            return;
        liste.push_back(e);
        std::sort(liste.begin(), liste.end(),
                  [wert](const Ereignis& a, const Ereignis& b) { return a.*wert > b.*wert; });
        if (liste.size() > behalten)
            liste.pop_back();
    }
    int m_tiefe = 0;
};

} // namespace

int main(int argc, char** argv) {
    ZeitnehmendeAnwendung app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: soak_online PFAD-ZU-pistora-sim\n");
        return 2;
    }
    const QString sim = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    Zaehler dialoge;
    Interaction::install(&dialoge);
    QTemporaryDir ordner;
    QDir::setCurrent(ordner.path());
    GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);

    constexpr int starter = 1000;
    constexpr int rahmenGesamt = 100000;
    constexpr int beschaedigt = rahmenGesamt / 20;

    RaceDocument dokument;
    for (int n = 1; n <= starter; ++n) {
        TStarter s;
        s.StartNummer = n;
        s.Name = KurzText<>("Starter " + std::to_string(n));
        dokument.startListe.push_back(s);
    }

    // The stream: each starter's finish once, impulse lines between them, and
    // the damaged frames spread over all of it.
    std::mt19937 zufall(20261213);
    std::vector<QByteArray> rahmen;
    std::vector<int> zeitVon(starter + 1, 0);
    rahmen.reserve(rahmenGesamt);
    std::vector<bool> kaputt(rahmenGesamt, false);
    for (int i = 0; i < beschaedigt; ++i) {
        int stelle;
        do
            stelle = int(zufall() % rahmenGesamt);
        while (kaputt[stelle]);
        kaputt[stelle] = true;
    }
    int naechsterStarter = 1;
    int gueltigeZiele = 0;
    const int zielAbstand = (rahmenGesamt - beschaedigt) / starter;
    int gueltig = 0;
    for (int i = 0; i < rahmenGesamt; ++i) {
        const int ms = 45000 + int(zufall() % 30000);
        if (kaputt[i]) {
            QByteArray r = rt(int(zufall() % starter) + 1, ms);
            switch (zufall() % 3) {
            case 0:
                r.remove(int(zufall() % r.size()), 1); // a byte lost on the line
                break;
            case 1:
                r[3] = 'x'; // the start number
                break;
            default:
                r[17] = 'O'; // the seconds
                break;
            }
            rahmen.push_back(r);
            continue;
        }
        if (gueltig++ % zielAbstand == 0 && naechsterStarter <= starter) {
            zeitVon[naechsterStarter] = ms / 10 * 10;
            rahmen.push_back(rt(naechsterStarter++, ms));
            ++gueltigeZiele;
        } else {
            rahmen.push_back(impuls(int(zufall() % starter) + 1, int(zufall() % 2), i * 37));
        }
    }
    if (gueltigeZiele != starter) {
        std::fprintf(stderr, "Strom falsch gebaut: %d Ziele\n", gueltigeZiele);
        return 1;
    }
    QByteArray strom;
    for (const QByteArray& r : rahmen)
        strom += r + '\n';
    const QString datei = ordner.filePath(u"strom.txt"_s);
    {
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly) || f.write(strom) != strom.size())
            return 1;
    }

    TRaceTimeForm form(dokument);
    form.OpenOnlineWindow(1, Instrument::TdcRs232);
    // The window's first showing (fonts, first paint) is over before the measuring starts.
    {
        QDeadlineTimer warm(500);
        while (!warm.hasExpired())
            app.processEvents(QEventLoop::AllEvents, 50);
    }

    QProcess simulator;
    simulator.start(sim,
                    {u"--pty"_s, u"--geraet"_s, u"tdc-rs232"_s, u"--wiedergabe"_s, datei, u"--abstand"_s,
                     u"0"_s, u"--tempo"_s, u"sofort"_s, u"--ende"_s, u"cr"_s, u"--nachlauf"_s, u"600000"_s});
    QByteArray kopf;
    QDeadlineTimer frist(10000);
    while (!kopf.contains('\n') && !frist.hasExpired() && simulator.waitForReadyRead(1000))
        kopf += simulator.readAllStandardOutput();
    if (!kopf.startsWith("PTY: ")) {
        std::fprintf(stderr, "Simulator startet nicht: %s\n", kopf.constData());
        return 1;
    }
    const QString pfad = QString::fromLatin1(kopf.mid(5, kopf.indexOf('\n') - 5).trimmed());

    // Bytes that arrived; the resident size after the first 10,000 frames.
    qint64 empfangen = 0;
    qint64 nachZehntausend = -1;
    qsizetype bytesZehntausend = 0;
    for (int i = 0; i < 10000; ++i)
        bytesZehntausend += rahmen[i].size() + 1;
    long rssZehntausend = -1;
    // The frames come whole from the port's thread; their bytes with their terminators.
    QElapsedTimer seitLetztemRahmen;
    seitLetztemRahmen.start();
    QObject::connect(&form.verbindung(), &PortVerbindung::rahmenEmpfangen, &form, [&](const Rahmen& r) {
        seitLetztemRahmen.restart();
        empfangen += r.daten.size() + r.ende.size();
        if (nachZehntausend < 0 && empfangen >= bytesZehntausend) {
            nachZehntausend = empfangen;
            rssZehntausend = residentKb();
        }
    });

    // The event loop's latency: a 1 ms timer that notes the longest gap.
    QElapsedTimer dauer;
    QElapsedTimer seitLetztem;
    qint64 laengsteLuecke = 0;
    qint64 lueckeBei = 0;
    QTimer takt;
    takt.setInterval(1);
    takt.setTimerType(Qt::PreciseTimer);
    QObject::connect(&takt, &QTimer::timeout, &form, [&] {
        const qint64 luecke = seitLetztem.restart();
        if (luecke > 50)
            std::fprintf(stderr, "Lücke %lld ms bei %lld ms, %lld Bytes\n", static_cast<long long>(luecke),
                         static_cast<long long>(dauer.elapsed()), static_cast<long long>(empfangen));
        if (luecke > laengsteLuecke) {
            laengsteLuecke = luecke;
            lueckeBei = empfangen;
        }
    });

    const long rssStart = residentKb();
    if (auto* auswahl = form.findChild<ComPortComboBox*>())
        auswahl->setEditText(pfad);
    form.verbindung().knopfGeklickt();
    if (!form.verbindung().istVerbunden()) {
        std::fprintf(stderr, "Keine Verbindung zu %s\n", qPrintable(pfad));
        return 1;
    }
    dialoge.meldungen = 0; // "COM Port wurde aktiviert"
    dauer.start();
    seitLetztem.start();
    takt.start();
    app.messen = true;
    QDeadlineTimer ende(600000);
    // Empty lines of the stream are no frames: the stream may end a few bytes short.
    while (empfangen < strom.size() && !ende.hasExpired() && form.verbindung().istVerbunden() &&
           (empfangen == 0 || seitLetztemRahmen.elapsed() < 5000))
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Faster than any device: the window may still be handling the last frames.
    while (form.rahmenWarten() && !ende.hasExpired())
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 ms = dauer.elapsed();
    app.processEvents();
    takt.stop();
    const long rssEnde = residentKb();
    simulator.kill();
    simulator.waitForFinished(5000);
    Zeitnahmeprotokoll::programm().schliessen();

    // The checks.
    bool ok = true;
    const auto fehler = [&](const QString& text) {
        std::fprintf(stderr, "FEHLER: %s\n", qPrintable(text));
        ok = false;
    };
    if (empfangen != strom.size())
        fehler(u"%1 von %2 Bytes empfangen"_s.arg(empfangen).arg(strom.size()));
    std::vector<int> indizes;
    for (const TStarter& s : dokument.startListe) {
        if (s.ZeitErsterLauf != zeitVon[s.StartNummer])
            fehler(u"StNr %1: Zeit %2 statt %3"_s.arg(s.StartNummer)
                       .arg(s.ZeitErsterLauf)
                       .arg(zeitVon[s.StartNummer]));
        indizes.push_back(s.StartIndexErsterLauf);
        if (s.ZeitZweiterLauf != 0 || s.Disqualifiziert(1))
            fehler(u"StNr %1: mehr gespeichert als die eine Zeit"_s.arg(s.StartNummer));
    }
    std::sort(indizes.begin(), indizes.end());
    for (int i = 0; i < starter; ++i)
        if (indizes[std::size_t(i)] != i + 1) {
            fehler(u"Startindizes nicht 1 bis %1"_s.arg(starter));
            break;
        }
    const QString nichtZugeordnet =
        form.findChild<QPlainTextEdit*>(u"NichtZugeordneteZeitenMemo"_s)->toPlainText();
    if (!nichtZugeordnet.isEmpty())
        fehler(u"nicht zugeordnet: %1"_s.arg(nichtZugeordnet.left(200)));
    if (dialoge.meldungen != 0)
        fehler(u"%1 Meldungen"_s.arg(dialoge.meldungen));
    QFile log(Zeitnahmeprotokoll::programm().dateiPfad().isEmpty()
                  ? QDir::current().filePath(ProtokollDateiName(QDate::currentDate()))
                  : Zeitnahmeprotokoll::programm().dateiPfad());
    std::size_t imLog = 0;
    if (log.open(QIODevice::ReadOnly)) {
        for (const ProtokollEintrag& e : ProtokollLesen(log.readAll())) {
            if (e.art != u"rahmen"_s)
                continue;
            if (imLog >= rahmen.size() || e.daten != rahmen[imLog] + '\r') {
                fehler(u"Protokollzeile %1 weicht ab: %2"_s.arg(imLog).arg(QString::fromLatin1(e.daten)));
                break;
            }
            ++imLog;
        }
    }
    if (imLog != rahmen.size())
        fehler(u"%1 von %2 Rahmen im Protokoll"_s.arg(imLog).arg(rahmen.size()));

    std::printf("Soak: %d Rahmen (%d beschädigt), %d Starter, %lld ms (%.0f Rahmen/s)\n", rahmenGesamt,
                beschaedigt, starter, static_cast<long long>(ms),
                rahmenGesamt * 1000.0 / std::max<qint64>(ms, 1));
    std::printf("Resident: Start %ld kB, nach 10.000 Rahmen %ld kB, Ende %ld kB\n", rssStart, rssZehntausend,
                rssEnde);
    std::printf("Längste Blockade der Ereignisschleife: %lld ms (nach %lld von %lld Bytes)\n",
                static_cast<long long>(laengsteLuecke), static_cast<long long>(lueckeBei),
                static_cast<long long>(strom.size()));
    for (const auto& [titel, liste] :
         {std::pair{"Längste Ereignisse (Wanduhr)", &app.laengsteWand},
          std::pair{"Längste Ereignisse (Rechenzeit des Fensters)", &app.laengsteRechen}}) {
        std::printf("%s:\n", titel);
        for (const auto& e : *liste)
            std::printf("  %6.1f ms Wanduhr, %6.1f ms gerechnet: %s\n", e.wandNs / 1e6, e.rechenNs / 1e6,
                        qPrintable(e.was));
    }
    {
        QElapsedTimer sicherung;
        sicherung.start();
        SicherungskopieSchreiben(dokument.wettkampf, dokument.startListe);
        std::printf("Eine Sicherungskopie mit %d Startern: %lld ms\n", starter,
                    static_cast<long long>(sicherung.elapsed()));
    }
    if (laengsteLuecke >= 16)
        fehler(u"die Oberfläche war %1 ms blockiert"_s.arg(laengsteLuecke));
    if (rssZehntausend > 0 && rssEnde > rssZehntausend + 8 * 1024)
        fehler(
            u"Speicher wächst: %1 kB nach 10.000 Rahmen, %2 kB am Ende"_s.arg(rssZehntausend).arg(rssEnde));
    std::printf("%s\n", ok ? "OK" : "FEHLGESCHLAGEN");
    Interaction::install(nullptr);
    return ok ? 0 : 1;
}
