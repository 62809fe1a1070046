// The device simulator on one end of a pseudo-terminal, the program's serial
// port and frame reader on the other: what a device sends arrives as the
// frames the decoders expect, at the device's pace and in whatever pieces.

#include "platform/seriellerport.h"
#include "support/simulator.h"
#include "support/testmain.h"
#include "timing/decoder/rahmenleser.h"
#include "timing/decoder/telegramm.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace {

// The program's end: a port and a frame reader, as a timing window has them.
struct Empfaenger {
    SeriellerPort port;
    RahmenLeser leser;
    QElapsedTimer uhr;
    std::vector<Rahmen> rahmen;
    int lesevorgaenge = 0;

    explicit Empfaenger(qint64 zeitLimit) : leser(zeitLimit) {
        uhr.start();
        QObject::connect(&port, &SeriellerPort::empfangen, &port, [this](const QByteArray& bytes) {
            ++lesevorgaenge;
            for (Rahmen& r : leser.empfangen(bytes, uhr.elapsed()))
                rahmen.push_back(std::move(r));
        });
    }
};

QString skriptDatei(QTemporaryFile& datei, const QByteArray& inhalt) {
    datei.open();
    datei.write(inhalt);
    datei.close();
    return datei.fileName();
}

} // namespace

class TestSimulator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void skriptImGeraetetakt_data();
    void skriptImGeraetetakt();
    void aufzeichnungWirdZeileFuerZeileGesendet();
};

void TestSimulator::skriptImGeraetetakt_data() {
    QTest::addColumn<QString>("geraet");
    QTest::addColumn<int>("instrument");
    QTest::addColumn<qint64>("zeitLimit");
    QTest::newRow("RACETIME 2") << u"racetime2"_s << Instrument::RaceTime2 << qint64(200);
    QTest::newRow("REI 2") << u"rei2"_s << Instrument::Rei2 << qint64(200);
    QTest::newRow("TDC Anzeigetafel") << u"tdc-display"_s << Instrument::TdcDisplayBoard << qint64(200);
}

// At 2400 Bd a frame takes about 100 ms on the line, so it arrives in several
// reads; the reader puts it together, and the decoder reads the times.
void TestSimulator::skriptImGeraetetakt() {
    QFETCH(QString, geraet);
    QFETCH(int, instrument);
    QFETCH(qint64, zeitLimit);
    QTemporaryFile datei;
    const QString skript = skriptDatei(datei, "# zwei Zieleinlaeufe und eine laufende Zeit\n"
                                              "ziel 12 1:23.45\n"
                                              "laufend 13 0:41.2\n"
                                              "pause 50\n"
                                              "7 59.76\n");
    SimulatorProzess sim({u"--geraet"_s, geraet, u"--skript"_s, skript});
    QVERIFY(sim.ok());
    Empfaenger e(zeitLimit);
    QVERIFY(e.port.oeffnen(sim.pfad(), InstrumentBaudRate(instrument)));
    QTRY_COMPARE(e.rahmen.size(), std::size_t(3));
    QCOMPARE(sim.warteAufEnde(), 0);
    QVERIFY2(e.lesevorgaenge > 3, "at the device's pace a frame comes in pieces");

    const Telegramm eins = TelegrammAuswerten(instrument, e.rahmen[0].daten);
    QCOMPARE(int(eins.art), int(TelegrammArt::Zielzeit));
    QCOMPARE(eins.startNummerFeld.trimmed(), u"12"_s);
    QCOMPARE(ZielzeitLaufzeit(eins), std::optional<std::int32_t>(83450));
    QCOMPARE(int(TelegrammAuswerten(instrument, e.rahmen[1].daten).art), int(TelegrammArt::LaufendeZeit));
    const Telegramm drei = TelegrammAuswerten(instrument, e.rahmen[2].daten);
    QCOMPARE(drei.startNummerFeld.trimmed(), u"7"_s);
    QCOMPARE(ZielzeitLaufzeit(drei), std::optional<std::int32_t>(59760));
    for (const Rahmen& r : e.rahmen)
        QVERIFY(!r.verworfen);
}

// A real capture of an ALGE TdC 8001, line by line: every line arrives as one
// frame, unchanged, and the run time lines decode.
void TestSimulator::aufzeichnungWirdZeileFuerZeileGesendet() {
    const QString aufzeichnung =
        qEnvironmentVariable("PISTORA_DEVICEDATA") + u"/alge-tdc8001-rs232-live-1.txt"_s;
    QFile f(aufzeichnung);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArrayList zeilen;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (!z.isEmpty())
            zeilen << z;
    SimulatorProzess sim({u"--geraet"_s, u"tdc-rs232"_s, u"--wiedergabe"_s, aufzeichnung, u"--tempo"_s,
                          u"sofort"_s, u"--abstand"_s, u"0"_s});
    QVERIFY(sim.ok());
    Empfaenger e(200);
    QVERIFY(e.port.oeffnen(sim.pfad(), 9600));
    QTRY_COMPARE_WITH_TIMEOUT(e.rahmen.size(), std::size_t(zeilen.size()), 20000);
    QCOMPARE(sim.warteAufEnde(), 0);
    int laufzeiten = 0;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QCOMPARE(e.rahmen[std::size_t(i)].daten, zeilen[i]);
        QCOMPARE(e.rahmen[std::size_t(i)].ende, QByteArray("\r"));
        const Telegramm t = TelegrammAuswerten(Instrument::TdcRs232, zeilen[i]);
        if (t.art == TelegrammArt::Zielzeit && ZielzeitLaufzeit(t))
            ++laufzeiten;
    }
    QVERIFY(laufzeiten > 100);
}

PISTORA_TEST_MAIN(TestSimulator)
#include "tst_simulator.moc"
