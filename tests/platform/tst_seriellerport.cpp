// The serial connection of a device window on real pseudo-terminals: connect
// and disconnect, bytes both ways, ports held elsewhere, and a device that
// vanishes while connected.

#include "platform/interaction.h"
#include "platform/portverbindung.h"
#include "support/pseudoterminal.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A device window as far as its connection goes.
struct Fenster {
    QWidget widget;
    ComPortComboBox* comboBox = new ComPortComboBox(&widget);
    QPushButton* knopf = new QPushButton(&widget);
    QLabel* status = new QLabel(&widget);
    PortVerbindung verbindung{*comboBox, *knopf, *status, 9600, QStringLiteral("COM Port auswählen!"),
                              &widget};
    QByteArray empfangen;

    Fenster() {
        QObject::connect(&verbindung, &PortVerbindung::empfangen, &widget,
                         [this](const QByteArray& bytes) { empfangen += bytes; });
    }
    void waehle(const QString& port) { comboBox->setEditText(port); }
    void klick() { QTest::mouseClick(knopf, Qt::LeftButton); }
};

// Connects the window's port to a raw pseudo-terminal of which only the port
// holds the far end, as with a device on its own line. Returns the device's
// end (non-blocking), or -1 when that failed.
int anEigenerLeitungVerbinden(Fenster& f) {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    termios roh{};
    cfmakeraw(&roh);
    if (openpty(&master, &slave, name, &roh, nullptr) != 0)
        return -1;
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    f.waehle(QString::fromLocal8Bit(name));
    f.klick();
    ::close(slave);
    if (!f.verbindung.istVerbunden()) {
        ::close(master);
        return -1;
    }
    return master;
}

} // namespace

class TestSeriellerPort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void verbindenEmpfangenSendenTrennen();
    void ohneGewaehltenPort_data();
    void ohneGewaehltenPort();
    void nichtOeffenbarerPort();
    void belegtePortsWerdenNichtGelistet();
    void aufklappenLaesstDieVerbindungStehen();
    void aufklappenProbtJedenPortEinmal();
    void entferntesGeraetWirdGemeldetUndNeuVerbindenGeht();
    void schreibfehlerBeiEntferntemGeraet();
    void schliessenOhneMeldung();
    void zeilenOhnePauseBeiVollerGeschwindigkeit();
    void auflegenNachVollerGeschwindigkeit();

private:
    ScriptedInteraction m_ui;
};

void TestSeriellerPort::init() {
    m_ui.zuruecksetzen();
}

void TestSeriellerPort::verbindenEmpfangenSendenTrennen() {
    PseudoTerminal geraet;
    QVERIFY(geraet.ok());
    Fenster f;
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    f.waehle(geraet.pfad());
    f.klick();
    QVERIFY(f.verbindung.istVerbunden());
    QCOMPARE(f.knopf->text(), QStringLiteral("Trennen"));
    QCOMPARE(m_ui.nachrichten(), QStringList{QStringLiteral("COM Port wurde aktiviert")});

    // Bytes of the device reach the window through the event loop, in whatever pieces.
    const QByteArray rahmen = QByteArray("  1  255   00 59.01   \r") + char(0xE4) + char(0x00) + "\n";
    QVERIFY(geraet.schreiben(rahmen.first(5)));
    QVERIFY(geraet.schreiben(rahmen.sliced(5)));
    QTRY_COMPARE(f.empfangen, rahmen);

    // And what the window sends arrives byte for byte.
    const QByteArray an = QByteArray("\x02\x30\x36\x30\x31\xDC\r", 7);
    QVERIFY(f.verbindung.schreiben(an));
    QCOMPARE(geraet.lesen(an.size()), an);

    f.klick();
    QVERIFY(!f.verbindung.istVerbunden());
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    QCOMPARE(m_ui.nachrichten().last(), QStringLiteral("COM Port wurde deaktiviert"));
    QVERIFY(!f.verbindung.schreiben("x"));
    // The port is free again.
    QCOMPARE(SeriellerPort::oeffenbarePorts({geraet.pfad()}), QStringList{geraet.pfad()});
    QCOMPARE(m_ui.unbeantwortet(), 0);
}

void TestSeriellerPort::ohneGewaehltenPort_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("leer") << QString();
    QTest::newRow("nur Leerzeichen") << QStringLiteral("   ");
    QTest::newRow("Platzhalter") << QStringLiteral("COM Port auswählen!");
}

void TestSeriellerPort::ohneGewaehltenPort() {
    QFETCH(QString, text);
    Fenster f;
    f.waehle(text);
    QSignalSpy verbunden(&f.verbindung, &PortVerbindung::verbunden);
    f.klick();
    QCOMPARE(m_ui.nachrichten(), QStringList{QStringLiteral("Bitte zuerst einen COM Port auswählen!")});
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    QCOMPARE(verbunden.count(), 0);
}

void TestSeriellerPort::nichtOeffenbarerPort() {
    Fenster f;
    f.waehle(QStringLiteral("/dev/gibt-es-nicht-ttyUSB9"));
    f.klick();
    QCOMPARE(m_ui.nachrichten(), QStringList{QStringLiteral("COM Port konnte nicht geöffnet werden")});
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    QVERIFY(!f.verbindung.istVerbunden());
}

// A port that another window of ours or another program holds is not offered
// and cannot be connected a second time; the free one is offered.
void TestSeriellerPort::belegtePortsWerdenNichtGelistet() {
    PseudoTerminal a, b, frei;
    Fenster f;
    f.waehle(a.pfad());
    f.klick();
    QVERIFY(f.verbindung.istVerbunden());
    QSerialPort andererProzess;
    andererProzess.setPortName(b.pfad());
    QVERIFY(andererProzess.open(QIODevice::ReadWrite));

    QCOMPARE(SeriellerPort::oeffenbarePorts({a.pfad(), b.pfad(), frei.pfad()}), QStringList{frei.pfad()});

    Fenster zweites;
    zweites.waehle(a.pfad());
    zweites.klick();
    QVERIFY(!zweites.verbindung.istVerbunden());
    QCOMPARE(m_ui.nachrichten().last(), QStringLiteral("COM Port konnte nicht geöffnet werden"));

    // The probe did not disturb the held connection.
    QVERIFY(a.schreiben("ok\r"));
    QTRY_COMPARE(f.empfangen, QByteArray("ok\r"));
}

void TestSeriellerPort::aufklappenLaesstDieVerbindungStehen() {
    PseudoTerminal geraet;
    Fenster f;
    f.waehle(geraet.pfad());
    f.klick();
    QVERIFY(f.verbindung.istVerbunden());
    f.comboBox->showPopup();
    f.comboBox->hidePopup();
    QVERIFY(f.verbindung.istVerbunden());
    QCOMPARE(f.comboBox->currentText(), geraet.pfad());
    for (int i = 0; i < f.comboBox->count(); ++i)
        QVERIFY(f.comboBox->itemText(i) != geraet.pfad());
    QVERIFY(geraet.schreiben("weiter\r"));
    QTRY_COMPARE(f.empfangen, QByteArray("weiter\r"));
}

// One drop-down lists the machine's ports once and probes each of them once.
void TestSeriellerPort::aufklappenProbtJedenPortEinmal() {
    Fenster f;
    const qsizetype anschluesse = SeriellerPort::anschluesse().size();
    const int aufzaehlungen = SeriellerPort::aufzaehlungen();
    const int proben = SeriellerPort::proben();
    f.comboBox->showPopup();
    f.comboBox->hidePopup();
    QCOMPARE(SeriellerPort::aufzaehlungen(), aufzaehlungen + 1);
    QCOMPARE(SeriellerPort::proben(), proben + int(anschluesse));
}

void TestSeriellerPort::entferntesGeraetWirdGemeldetUndNeuVerbindenGeht() {
    auto geraet = std::make_unique<PseudoTerminal>();
    Fenster f;
    QSignalSpy verloren(&f.verbindung, &PortVerbindung::verloren);
    f.waehle(geraet->pfad());
    f.klick();
    QVERIFY(f.verbindung.istVerbunden());
    const int nachrichten = int(m_ui.nachrichten().size());
    const QString alterPfad = geraet->pfad();
    f.verbindung.geraetSetzen(QStringLiteral("LED Laufschrift"));
    QLabel* banner = PortHinweisErstellen(&f.widget);
    QVERIFY(banner->isHidden());

    QVERIFY(geraet->schreiben("letzter\r"));
    QTRY_COMPARE(f.empfangen, QByteArray("letzter\r"));
    const int toene = signaltoeneBisher();
    geraet.reset(); // the adapter is pulled
    QTRY_COMPARE(verloren.count(), 1);
    QVERIFY(!f.verbindung.istVerbunden());
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    QVERIFY2(f.status->text().contains(QStringLiteral("verloren")), qPrintable(f.status->text()));
    QVERIFY(f.status->text().contains(alterPfad));
    // It beeps, it is said once in a box naming the device and the port, and
    // the banner stays until the device is connected again.
    QCOMPARE(signaltoeneBisher(), toene + 1);
    QCOMPARE(m_ui.nachrichten().size(), nachrichten + 1);
    QVERIFY(m_ui.nachrichten().last().contains(QStringLiteral("LED Laufschrift")));
    QVERIFY(m_ui.nachrichten().last().contains(alterPfad));
    QVERIFY(!banner->isHidden());
    QVERIFY(banner->text().contains(QStringLiteral("LED Laufschrift")));
    QVERIFY(banner->text().contains(alterPfad));
    QTest::qWait(50);
    QCOMPARE(verloren.count(), 1);
    QCOMPARE(m_ui.nachrichten().size(), nachrichten + 1);

    // Replugged under a new name.
    PseudoTerminal neu;
    f.waehle(neu.pfad());
    f.klick();
    QVERIFY(f.verbindung.istVerbunden());
    QVERIFY(f.status->text().isEmpty());
    QVERIFY(banner->isHidden());
    QVERIFY(neu.schreiben("wieder da\r"));
    QTRY_COMPARE(f.empfangen, QByteArray("letzter\rwieder da\r"));
}

void TestSeriellerPort::schreibfehlerBeiEntferntemGeraet() {
    auto tafel = std::make_unique<PseudoTerminal>();
    Fenster f;
    QSignalSpy verloren(&f.verbindung, &PortVerbindung::verloren);
    f.waehle(tafel->pfad());
    f.klick();
    tafel.reset();
    // Whether the loss shows at the write itself or on the port afterwards, it is reported once.
    f.verbindung.schreiben(QByteArray(64, 'x'));
    QTRY_COMPARE(verloren.count(), 1);
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    QVERIFY(!f.verbindung.schreiben("y"));
}

void TestSeriellerPort::schliessenOhneMeldung() {
    PseudoTerminal geraet;
    Fenster f;
    f.waehle(geraet.pfad());
    f.klick();
    QSignalSpy getrennt(&f.verbindung, &PortVerbindung::getrennt);
    const int nachrichten = int(m_ui.nachrichten().size());
    f.verbindung.schliessen();
    QCOMPARE(getrennt.count(), 1);
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    QCOMPARE(m_ui.nachrichten().size(), nachrichten);
    QCOMPARE(SeriellerPort::oeffenbarePorts({geraet.pfad()}), QStringList{geraet.pfad()});
}

// A device that sends its lines back to back as fast as the line takes them:
// the port stays open and every byte arrives once, in order. The writer runs
// on a thread of its own, so the reading end sees the bursts and the gaps of a
// real line, while the event loop here only reads.
void TestSeriellerPort::zeilenOhnePauseBeiVollerGeschwindigkeit() {
    Fenster f;
    QSignalSpy verloren(&f.verbindung, &PortVerbindung::verloren);
    const int master = anEigenerLeitungVerbinden(f);
    QVERIFY(master >= 0);

    // Rounds of 400 lines (10 KB, more than the terminal's input buffer takes)
    // sent back to back while the window is busy for a moment (a slow disk
    // under the backup copy): the port then reads a full buffer, and the rest
    // follows as the terminal passes it on.
    QByteArray alles;
    for (int runde = 0; runde < 8; ++runde) {
        QByteArray block;
        for (int i = 0; i < 400; ++i)
            block += QByteArray::number(runde * 1000 + i).rightJustified(6, ' ') + "   00 59.01    1\r\n";
        alles += block;
        std::thread geraet([&] {
            qsizetype gesendet = 0;
            while (gesendet < block.size()) {
                // Line by line, each in one write, as the device simulator sends them.
                const ssize_t n = ::write(master, block.constData() + gesendet,
                                          size_t(std::min<qsizetype>(block.size() - gesendet, 24)));
                if (n > 0) {
                    gesendet += n;
                    continue;
                }
                if (n < 0 && errno != EAGAIN && errno != EINTR)
                    break;
                pollfd p{master, POLLOUT, 0};
                ::poll(&p, 1, 50);
            }
        });
        QThread::msleep(300);
        geraet.join();
        QVERIFY(QTest::qWaitFor(
            [&] { return f.empfangen.size() >= alles.size() || !f.verbindung.istVerbunden(); }, 20000));
        QVERIFY2(verloren.isEmpty(),
                 qPrintable(verloren.isEmpty() ? QString() : verloren.first().first().toString()));
        QVERIFY(f.verbindung.istVerbunden());
    }
    QVERIFY(f.empfangen == alles);
    f.verbindung.schliessen();
    ::close(master);
}

// The device program sends more than the terminal's buffer takes, at full
// speed, and ends while the window is still busy: the terminal then returns
// nothing to the port's read. That is the device gone, reported once with the
// device's own reason, never with what an unrelated call left in the system's
// error number ("File exists").
void TestSeriellerPort::auflegenNachVollerGeschwindigkeit() {
    Fenster f;
    QSignalSpy verloren(&f.verbindung, &PortVerbindung::verloren);
    const int master = anEigenerLeitungVerbinden(f);
    QVERIFY(master >= 0);

    QByteArray zeile("    12   00 59.01    1\r\n");
    QByteArray gesendet;
    while (gesendet.size() < 10000 &&
           ::write(master, zeile.constData(), size_t(zeile.size())) == zeile.size())
        gesendet += zeile;
    QVERIFY(gesendet.size() > 4096);
    ::close(master);
    // What an unrelated call leaves behind.
    QVERIFY(::mkdir("/", 0700) != 0 && errno == EEXIST);

    QTRY_COMPARE(verloren.count(), 1);
    QCOMPARE(verloren.first().first().toString(), QString::fromLocal8Bit(std::strerror(EIO)));
    QVERIFY(!f.verbindung.istVerbunden());
    QVERIFY(f.status->text().contains(QString::fromLocal8Bit(std::strerror(EIO))));
    QTest::qWait(50);
    QCOMPARE(verloren.count(), 1);
    // What reached the port before the hang-up is handed on, in order.
    QVERIFY(gesendet.startsWith(f.empfangen));
}

PISTORA_TEST_MAIN(TestSeriellerPort)
#include "tst_seriellerport.moc"
