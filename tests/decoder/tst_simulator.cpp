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

    // The port is the connection context, so the lambda is dropped together with the port, and it
    // holds this, so the receiver must stay where it was built. Each chunk the port delivers
    // counts as one read and goes to the reader stamped with the clock's elapsed milliseconds. The
    // reader returns the frames that chunk completed, and they are moved into rahmen in arrival
    // order.
    explicit Empfaenger(qint64 zeitLimit) : leser(zeitLimit) {
        uhr.start();
        QObject::connect(&port, &SeriellerPort::empfangen, &port, [this](const QByteArray& bytes) {
            ++lesevorgaenge;
            for (Rahmen& r : leser.empfangen(bytes, uhr.elapsed()))
                rahmen.push_back(std::move(r));
        });
    }
};

// Writes the script, then closes the file so the simulator process can read all of it, and returns
// its name. The QTemporaryFile removes the file when it is destroyed, so the caller keeps it alive
// until the simulator has finished.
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
    void s4ImpulseUndDownloadExport();
    void hoertAlsLedTafel();
};

// Each row names a device for the simulator, the instrument whose layout decodes its frames, and
// the reader's time limit in milliseconds.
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
    // The script produces three frames. The comment line and pause 50 send nothing, and the bare
    // last line is expected to arrive as a finish for number 7.
    const QString skript = skriptDatei(datei, "# zwei Zieleinlaeufe und eine laufende Zeit\n"
                                              "ziel 12 1:23.45\n"
                                              "laufend 13 0:41.2\n"
                                              "pause 50\n"
                                              "7 59.76\n");
    SimulatorProzess sim({u"--geraet"_s, geraet, u"--skript"_s, skript});
    QVERIFY(sim.ok());
    Empfaenger e(zeitLimit);
    // The baud rate comes from the instrument, so the simulator paces the bytes as that device
    // would.
    QVERIFY(e.port.oeffnen(sim.pfad(), InstrumentBaudRate(instrument)));
    QTRY_COMPARE(e.rahmen.size(), std::size_t(3));
    QCOMPARE(sim.warteAufEnde(), 0);
    // Three frames over more than three reads means at least one frame was put together from
    // pieces.
    QVERIFY2(e.lesevorgaenge > 3, "at the device's pace a frame comes in pieces");

    const Telegramm eins = TelegrammAuswerten(instrument, e.rahmen[0].daten);
    QCOMPARE(int(eins.art), int(TelegrammArt::Zielzeit));
    QCOMPARE(eins.startNummerFeld.trimmed(), u"12"_s);
    // 1:23.45 is 60000 + 23450 = 83450 ms.
    QCOMPARE(ZielzeitLaufzeit(eins), std::optional<std::int32_t>(83450));
    QCOMPARE(int(TelegrammAuswerten(instrument, e.rahmen[1].daten).art), int(TelegrammArt::LaufendeZeit));
    const Telegramm drei = TelegrammAuswerten(instrument, e.rahmen[2].daten);
    QCOMPARE(drei.startNummerFeld.trimmed(), u"7"_s);
    // 59.76 s is 59760 ms.
    QCOMPARE(ZielzeitLaufzeit(drei), std::optional<std::int32_t>(59760));
    for (const Rahmen& r : e.rahmen)
        QVERIFY(!r.verworfen);
}

// A real capture of an ALGE TdC 8001, line by line: every line arrives as one
// frame, unchanged, and the run time lines decode.
void TestSimulator::aufzeichnungWirdZeileFuerZeileGesendet() {
    // The capture is read from the folder named by an environment variable, so the test depends on
    // that variable being set.
    const QString aufzeichnung =
        qEnvironmentVariable("PISTORA_DEVICEDATA") + u"/alge-tdc8001-rs232-live-1.txt"_s;
    QFile f(aufzeichnung);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArrayList zeilen;
    // Splitting on newline leaves an empty last piece when the file ends with one, so empty pieces
    // are skipped to match the count of frames the simulator sends.
    for (const QByteArray& z : f.readAll().split('\n'))
        if (!z.isEmpty())
            zeilen << z;
    // The lines are played back immediately, with no gap between them, so they arrive as fast as
    // 9600 Bd allows.
    SimulatorProzess sim({u"--geraet"_s, u"tdc-rs232"_s, u"--wiedergabe"_s, aufzeichnung, u"--tempo"_s,
                          u"sofort"_s, u"--abstand"_s, u"0"_s});
    QVERIFY(sim.ok());
    Empfaenger e(200);
    QVERIFY(e.port.oeffnen(sim.pfad(), 9600));
    // With more than a hundred lines at 9600 Bd, the default polling timeout would be too short,
    // so 20 s is allowed.
    QTRY_COMPARE_WITH_TIMEOUT(e.rahmen.size(), std::size_t(zeilen.size()), 20000);
    QCOMPARE(sim.warteAufEnde(), 0);
    int laufzeiten = 0;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QCOMPARE(e.rahmen[std::size_t(i)].daten, zeilen[i]);
        // The reader keeps the terminator apart from the data, so each line comes back byte for
        // byte and its end is a lone carriage return.
        QCOMPARE(e.rahmen[std::size_t(i)].ende, QByteArray("\r"));
        const Telegramm t = TelegrammAuswerten(Instrument::TdcRs232, zeilen[i]);
        if (t.art == TelegrammArt::Zielzeit && ZielzeitLaufzeit(t))
            ++laufzeiten;
    }
    // Only lines that decode as a finish with a run time are counted, and more than a hundred of
    // them must do so.
    QVERIFY(laufzeiten > 100);
}

// The S4's impulse lines with the given times of day, and the RACETIME 2
// export: header, one record per finish, ETX at the end.
void TestSimulator::s4ImpulseUndDownloadExport() {
    {
        QTemporaryFile datei;
        // The stop time is written with a comma, yet the expected frame shows a dot.
        const QString skript = skriptDatei(datei, "start 10:04:55.651\nstop 10:05:50,020\n");
        SimulatorProzess sim({u"--geraet"_s, u"s4"_s, u"--skript"_s, skript});
        QVERIFY(sim.ok());
        Empfaenger e(500);
        QVERIFY(e.port.oeffnen(sim.pfad(), 4800));
        QTRY_COMPARE(e.rahmen.size(), std::size_t(2));
        // Impulses are numbered from 0001 in the order sent. Start goes out as SZ and stop as K01.
        QCOMPARE(e.rahmen[0].daten, QByteArray("0001 SZ  10:04:55.651"));
        QCOMPARE(e.rahmen[1].daten, QByteArray("0002 K01 10:05:50.020"));
        QCOMPARE(sim.warteAufEnde(), 0);
    }
    {
        QTemporaryFile datei;
        // The lauf line between the two finishes sends no record. The field that reads 1255 in the
        // first record reads 2255 in the second. 1:23.456 appears in the dump as 83456.
        const QString skript = skriptDatei(datei, "ziel 12 1:23.456\nlauf 2\nziel 7 59.76\n");
        SimulatorProzess sim(
            {u"--geraet"_s, u"racetime2-download"_s, u"--skript"_s, skript, u"--tempo"_s, u"sofort"_s});
        QVERIFY(sim.ok());
        // A bare port is used here instead of a frame reader, because the whole dump is compared
        // byte for byte, header and end byte included.
        SeriellerPort port;
        QByteArray empfangen;
        QObject::connect(&port, &SeriellerPort::empfangen, &port,
                         [&](const QByteArray& bytes) { empfangen += bytes; });
        QVERIFY(port.oeffnen(sim.pfad(), 2400));
        const QByteArray dump = QByteArray("\x02RT2 EXPORT\r") + "0001  12  1255   1      83456\r" +
                                "0002   7  2255   1      59760\r" + "\x03";
        QTRY_COMPARE(empfangen, dump);
        QCOMPARE(sim.warteAufEnde(), 0);
    }
}

// Here the simulator listens instead of sending: the test writes two frames to it and checks what
// it prints.
void TestSimulator::hoertAlsLedTafel() {
    SimulatorProzess sim({u"--led-tafel"_s});
    QVERIFY(sim.ok());
    SeriellerPort port;
    QVERIFY(port.oeffnen(sim.pfad(), 9600));
    QTest::qWait(100);
    // The byte counts in the simulator's output cover the whole frame. The five leading bytes, the
    // seven time characters and the carriage return make 13.
    QVERIFY(port.schreiben(QByteArray("\x02\x32\x36\x30\x31"
                                      "1:02,34\x0D")));
    // This frame's 22 text bytes, plus the five leading bytes and the carriage return, give 28.
    // The one non-ASCII byte reappears in the output as a two-byte UTF-8 sequence, but the count
    // stays at the bytes received.
    QVERIFY(port.schreiben(QByteArray("\x02\x34\x36\x30\x31"
                                      "12 J\xF6rg 1:02,34 Rang 3\x0D")));
    // On failure, the simulator's full output is shown as the message.
    QTRY_VERIFY2(sim.ausgabe().contains("Text (28 Bytes): \"12 J\xC3\xB6rg 1:02,34 Rang 3\""),
                 sim.ausgabe().constData());
    QVERIFY(sim.ausgabe().contains("Zielzeit (13 Bytes): \"1:02,34\""));
}

PISTORA_TEST_MAIN(TestSimulator)
#include "tst_simulator.moc"
