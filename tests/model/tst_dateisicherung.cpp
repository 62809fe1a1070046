// Writing files so that a kill at any moment or a full disk never costs the
// previous file: the save routine on its own, and a child process killed at a
// thousand random moments while it writes the backup copy.

#include "model/dateisicherung.h"
#include "sicherungslisten.h"
#include "support/groessengrenze.h"
#include "support/guitest.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

void anlegen(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(inhalt), inhalt.size());
}

// Everything in a folder, hidden files included.
QStringList allesIn(const QString& ordner) {
    QStringList namen =
        QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    namen.sort();
    return namen;
}

// The helper of the kill test (see sicherungsschreiber.cpp): it forks one
// writer after the other; this side kills each of them.
class Schreiberstarter {
public:
    explicit Schreiberstarter(const QString& ordner) {
        int befehle[2], antworten[2], marken[2];
        if (::pipe2(befehle, O_CLOEXEC) != 0 || ::pipe2(antworten, O_CLOEXEC) != 0 ||
            ::pipe2(marken, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_adddup2(&aktionen, befehle[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&aktionen, antworten[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&aktionen, marken[1], 3);
        const QByteArray programm(PISTORA_SICHERUNGSSCHREIBER);
        const QByteArray ort = QFile::encodeName(ordner);
        char* argumente[] = {const_cast<char*>(programm.constData()), const_cast<char*>(ort.constData()),
                             nullptr};
        if (posix_spawn(&m_pid, programm.constData(), &aktionen, nullptr, argumente, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&aktionen);
        ::close(befehle[0]);
        ::close(antworten[1]);
        ::close(marken[1]);
        m_befehle = befehle[1];
        m_antworten = antworten[0];
        m_marken = marken[0];
        ::fcntl(m_marken, F_SETFL, O_NONBLOCK);
    }
    ~Schreiberstarter() {
        if (m_befehle >= 0)
            ::close(m_befehle); // the helper ends at the end of its input
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        if (m_antworten >= 0)
            ::close(m_antworten);
        if (m_marken >= 0)
            ::close(m_marken);
    }

    bool laeuft() const { return m_pid > 0; }

    // Forks a writer that starts with list 'A' or 'B'; its pid, or -1.
    pid_t starten(char ersteListe) {
        marken.clear();
        if (::write(m_befehle, &ersteListe, 1) != 1)
            return -1;
        bool ok = false;
        const pid_t pid = zeile().toInt(&ok);
        return ok ? pid : -1;
    }

    // Waits until the writer has set `anzahl` more marks; false on a time-out.
    bool warten(qsizetype anzahl, int millisekunden = 30000) {
        const qsizetype ziel = marken.size() + anzahl;
        QElapsedTimer uhr;
        uhr.start();
        while (marken.size() < ziel) {
            pollfd p{m_marken, POLLIN, 0};
            const int rest = millisekunden - int(uhr.elapsed());
            if (rest <= 0 || ::poll(&p, 1, rest) < 0)
                return false;
            einlesen();
        }
        return true;
    }

    // SIGKILL; once the helper has seen the writer die, its last marks are in.
    bool toeten(pid_t pid) {
        ::kill(pid, SIGKILL);
        const bool tot = zeile() == "T";
        einlesen();
        return tot;
    }

    QByteArray marken;

private:
    QByteArray zeile() {
        QByteArray text;
        char c = 0;
        for (;;) {
            const ssize_t n = ::read(m_antworten, &c, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || c == '\n')
                return text;
            text.append(c);
        }
    }
    void einlesen() {
        char puffer[256];
        for (;;) {
            const ssize_t n = ::read(m_marken, puffer, sizeof puffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            marken.append(puffer, n);
        }
    }

    pid_t m_pid = -1;
    int m_befehle = -1;
    int m_antworten = -1;
    int m_marken = -1;
};

} // namespace

class TestDateisicherung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void schreibtUndErsetzt() {
        TemporaeresArbeitsverzeichnis ordner;
        const QString pfad = ordner.pfad(u"rennen.stlst"_s);
        QString fehler;
        QVERIFY(DateiSicherSchreiben(pfad, QByteArray("erste Fassung"), &fehler));
        QVERIFY(fehler.isEmpty());
        QCOMPARE(lesen(pfad), QByteArray("erste Fassung"));

        // A replaced file keeps its permissions; a link stays a link and the
        // file it points to gets the content.
        QVERIFY(QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
        QVERIFY(QFile::link(pfad, ordner.pfad(u"verweis.stlst"_s)));
        QVERIFY(DateiSicherSchreiben(ordner.pfad(u"verweis.stlst"_s), QByteArray("zweite")));
        QVERIFY(QFileInfo(ordner.pfad(u"verweis.stlst"_s)).isSymLink());
        QCOMPARE(lesen(pfad), QByteArray("zweite"));
        QCOMPARE(QFile::permissions(pfad) & QFileDevice::Permissions(0x7077),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

        // Content from a writer on a device, and an empty file.
        QVERIFY(DateiSicherSchreiben(
            pfad, [](QIODevice& d) { return d.write("dritte ") == 7 && d.write("Fassung") == 7; }));
        QCOMPARE(lesen(pfad), QByteArray("dritte Fassung"));
        QVERIFY(DateiSicherSchreiben(ordner.pfad(u"leer"_s), QByteArray()));
        QCOMPARE(QFileInfo(ordner.pfad(u"leer"_s)).size(), 0);
        QCOMPARE(allesIn(ordner.pfad()), (QStringList{u"leer"_s, u"rennen.stlst"_s, u"verweis.stlst"_s}));
    }

    void fehlschlagLaesstAlteDatei_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("stoerung");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Datenträger voll")
            << u"rennen.stlst"_s << 0 << u"Auf dem Datenträger ist kein Platz"_s;
        QTest::newRow("Ordner fehlt") << u"fehlt/rennen.stlst"_s << 1 << u"Der Ordner existiert nicht."_s;
        QTest::newRow("Ordner statt Datei")
            << u"ordner"_s << 2 << u"Unter diesem Namen gibt es bereits einen Ordner."_s;
        QTest::newRow("Inhalt nicht erzeugt")
            << u"rennen.stlst"_s << 3 << u"Der Inhalt konnte nicht erzeugt werden."_s;
        QTest::newRow("kein Name") << QString() << 4 << u"Es wurde kein Dateiname angegeben."_s;
        QTest::newRow("Arbeitsordner verschwunden")
            << u"verloren.stlst"_s << 5 << u"Der Ordner existiert nicht."_s;
    }
    void fehlschlagLaesstAlteDatei() {
        QFETCH(QString, name);
        QFETCH(int, stoerung);
        QFETCH(QString, grund);
        TemporaeresArbeitsverzeichnis ordner;
        const QByteArray alt(30000, 'a');
        anlegen(ordner.pfad(u"rennen.stlst"_s), alt);
        QVERIFY(QDir().mkdir(ordner.pfad(u"ordner"_s)));
        const QStringList vorher = allesIn(ordner.pfad());
        QString pfad = name.isEmpty() ? QString() : ordner.pfad(name);
        if (stoerung == 5) {
            // The working folder is deleted under the program's feet: a bare
            // name must not land anywhere else (such as the root folder).
            QVERIFY(QDir().mkdir(u"weg"_s));
            QVERIFY(QDir::setCurrent(ordner.pfad(u"weg"_s)));
            QVERIFY(QDir(ordner.pfad()).rmdir(u"weg"_s));
            pfad = name;
        }
        const QByteArray neu(100000, 'n');

        QString fehler;
        bool geschrieben = true;
        if (stoerung == 0) {
            Groessengrenze voll(40000);
            QVERIFY(voll.gesetzt());
            geschrieben = DateiSicherSchreiben(pfad, neu, &fehler);
        } else if (stoerung == 3) {
            geschrieben = DateiSicherSchreiben(
                pfad,
                [&](QIODevice& d) {
                    d.write(neu.left(50000));
                    return false; // the content broke off half-way
                },
                &fehler);
        } else {
            geschrieben = DateiSicherSchreiben(pfad, neu, &fehler);
        }

        if (stoerung == 5) {
            QVERIFY(QDir::setCurrent(ordner.pfad()));
            QVERIFY(!QFile::exists(u"/verloren.stlst"_s));
        }
        QVERIFY(!geschrieben);
        QVERIFY2(fehler.contains(grund), qPrintable(fehler));
        if (!name.isEmpty() && stoerung != 5)
            QVERIFY2(fehler.startsWith(u"Die Datei „%1“ konnte nicht geschrieben werden."_s.arg(pfad)),
                     qPrintable(fehler));
        QCOMPARE(lesen(ordner.pfad(u"rennen.stlst"_s)), alt); // byte for byte the earlier file
        QCOMPARE(allesIn(ordner.pfad()), vorher);             // and nothing left behind
        QVERIFY(QDir(ordner.pfad(u"ordner"_s)).isEmpty());

        // Once space is back the same write goes through.
        if (stoerung == 0) {
            QVERIFY(DateiSicherSchreiben(pfad, neu, &fehler));
            QCOMPARE(lesen(pfad), neu);
        }
    }

    // What a killed writer left behind goes with the next write of the same
    // file; files that merely look alike stay.
    void reste() {
        TemporaeresArbeitsverzeichnis ordner;
        anlegen(ordner.pfad(u".rennen.stlst.pistora-neu"_s), "halb");
        anlegen(ordner.pfad(u".rennen.stlst.pistora-neu.AbCdEf"_s), "halb");
        anlegen(ordner.pfad(u".anderes.stlst.pistora-neu"_s), "fremd");
        anlegen(ordner.pfad(u"rennen.stlst.Backup"_s), "eigene Kopie");
        anlegen(ordner.pfad(u"rennen.stlst.ABCDEF"_s), "eigene Kopie");
        QVERIFY(DateiSicherSchreiben(ordner.pfad(u"rennen.stlst"_s), QByteArray("neu")));
        QCOMPARE(allesIn(ordner.pfad()), (QStringList{u".anderes.stlst.pistora-neu"_s, u"rennen.stlst"_s,
                                                      u"rennen.stlst.ABCDEF"_s, u"rennen.stlst.Backup"_s}));
    }

    // A child writes the backup copy of 1,000 starters in a loop, alternating
    // two lists, and is killed at 1,000 random moments. After every kill the
    // file loads and is byte for byte one of the two lists, never a mix, and
    // no staging files pile up.
    void abbruchZuJedemZeitpunkt() {
        // A killed process leaves the page cache behind, so what a kill can
        // tear does not depend on the disk. The folder lives in memory where
        // the machine has one: on a disk every kill waits for the sync the
        // child is in, and a thousand of them would take minutes.
        const bool imSpeicher = QFileInfo(u"/dev/shm"_s).isWritable();
        QTemporaryDir ordner(imSpeicher ? u"/dev/shm/pistora-abbruch-XXXXXX"_s
                                        : QDir::tempPath() + u"/pistora-abbruch-XXXXXX"_s);
        QVERIFY(ordner.isValid());
        const TWettkampf wettkampf = SicherungsWettkampf();
        const TStartListe listen[2] = {SicherungslisteMitTausend('A'), SicherungslisteMitTausend('B')};
        const QByteArray bilder[2] = {StartListeAbbild(wettkampf, listen[0]),
                                      StartListeAbbild(wettkampf, listen[1])};
        QVERIFY(bilder[0] != bilder[1]);
        const QString sicherung = ordner.filePath(SicherungskopieDateiName);
        QVERIFY(StartListeSchreiben(sicherung, wettkampf, listen[0]) == 0);

        Schreiberstarter starter(ordner.path());
        QVERIFY(starter.laeuft());
        const QByteArray saatText = qgetenv("PISTORA_ABBRUCH_SAAT");
        const quint32 saat = saatText.isEmpty() ? QRandomGenerator::system()->generate() : saatText.toUInt();
        qInfo("Kills at random moments: seed %u (PISTORA_ABBRUCH_SAAT=%u repeats it), folder %s", saat, saat,
              qPrintable(ordner.path()));
        QRandomGenerator zufall(saat);

        int mittenImSchreibenAlt = 0;
        int mittenImSchreibenNeu = 0;
        int zwischenZweiSchreiben = 0;
        int resteGesehen = 0;
        QElapsedTimer laufzeit;
        laufzeit.start();
        const QString staging = u".%1.pistora-neu"_s.arg(SicherungskopieDateiName);
        QByteArray datei = lesen(sicherung);
        qint64 schreibdauerUs = 0;
        for (int abbruch = 0; abbruch < 1000; ++abbruch) {
            const int alt = datei == bilder[0] ? 0 : 1;
            const pid_t kind = starter.starten(alt == 0 ? 'B' : 'A');
            QVERIFY(kind > 0);
            // Every twentieth writer finishes one write first, which shows how
            // long one takes right now; the kills land at random moments within
            // one such span after a write began, so some of them fall after the
            // rename and most before it.
            QVERIFY2(starter.warten(1), "the writer did not start writing");
            QElapsedTimer seitBeginn;
            seitBeginn.start();
            if (abbruch % 20 == 0) {
                QVERIFY2(starter.warten(2), "the writer did not finish its first write");
                const qint64 dauer = seitBeginn.nsecsElapsed() / 1000;
                schreibdauerUs = schreibdauerUs == 0 ? dauer : (3 * schreibdauerUs + dauer) / 4;
                seitBeginn.start();
            }
            const qint64 spanne = std::max<qint64>(schreibdauerUs * 5 / 4, 100);
            std::this_thread::sleep_for(std::chrono::microseconds(zufall.bounded(spanne)));
            QVERIFY(starter.toeten(kind));

            // The file is byte for byte one of the two lists; which one depends
            // on where the kill landed: within a write ('b' last) or between two.
            datei = lesen(sicherung);
            const bool istA = datei == bilder[0];
            QVERIFY2(
                istA || datei == bilder[1],
                qPrintable(u"kill %1: the file is neither list (%2 bytes)"_s.arg(abbruch).arg(datei.size())));
            const QByteArray& z = starter.marken;
            if (z.endsWith('b')) {
                const char davor = z.size() >= 2 ? z[z.size() - 2] : (alt == 0 ? 'A' : 'B');
                ((istA ? 'A' : 'B') == davor ? mittenImSchreibenAlt : mittenImSchreibenNeu)++;
            } else {
                QCOMPARE(istA ? 'A' : 'B', z.back());
                ++zwischenZweiSchreiben;
            }

            // And it loads.
            QBuffer puffer(&datei);
            QVERIFY(puffer.open(QIODevice::ReadOnly));
            TWettkampf w;
            TStartListe l;
            QCOMPARE(StartListeLesen(puffer, w, l), 0);
            QVERIFY(l == listen[istA ? 0 : 1]);

            // At most the one staging file of the write that was cut, which the
            // next write removes.
            QStringList inhalt = allesIn(ordner.path());
            inhalt.removeOne(SicherungskopieDateiName);
            QVERIFY2(inhalt.isEmpty() || inhalt == QStringList{staging}, qPrintable(inhalt.join(u", "_s)));
            resteGesehen += int(!inhalt.isEmpty());
        }
        qInfo(
            "1000 kills in %.1f s: %d within a write (%d left the old list, %d the new one), %d between two "
            "writes; a cut staging file was seen %d times",
            laufzeit.elapsed() / 1000.0, mittenImSchreibenAlt + mittenImSchreibenNeu, mittenImSchreibenAlt,
            mittenImSchreibenNeu, zwischenZweiSchreiben, resteGesehen);
        QVERIFY(mittenImSchreibenAlt > 0);
        QVERIFY(mittenImSchreibenNeu > 0);

        // The next write leaves the folder clean.
        QCOMPARE(StartListeSchreiben(sicherung, wettkampf, listen[0]), 0);
        QCOMPARE(allesIn(ordner.path()), QStringList{SicherungskopieDateiName});
    }
};

PISTORA_TEST_MAIN(TestDateisicherung)
#include "tst_dateisicherung.moc"
