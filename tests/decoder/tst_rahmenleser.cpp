// Cutting byte streams into frames at CR, LF and CR LF, whatever pieces the
// port hands over, with the time-out for frames cut short.

#include "support/testmain.h"
#include "timing/decoder/rahmenleser.h"

namespace {

// A frame as one readable text: its bytes, then <CR>, <CRLF>, <LF> or <VERWORFEN>.
QByteArray lesbar(const Rahmen& r) {
    // A dropped frame is marked whatever its end field says.
    if (r.verworfen)
        return r.daten + "<VERWORFEN>";
    if (r.ende == "\r")
        return r.daten + "<CR>";
    if (r.ende == "\r\n")
        return r.daten + "<CRLF>";
    if (r.ende == "\n")
        return r.daten + "<LF>";
    // Any other end shows as <?>, so an unexpected end fails the comparison in plain sight.
    return r.daten + "<?>";
}

QByteArrayList lesbar(const std::vector<Rahmen>& rahmen) {
    QByteArrayList liste;
    for (const Rahmen& r : rahmen)
        liste << lesbar(r);
    return liste;
}

// One read: the bytes and when they arrived.
struct Lesen {
    QByteArray bytes;
    // This is the time handed to empfangen, the clock against which the time limit is measured.
    qint64 ms;
};

} // namespace

// Registering the metatype lets QList<Lesen> be used as a test data column.
Q_DECLARE_METATYPE(QList<Lesen>)

class TestRahmenLeser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stroeme_data();
    void stroeme();
    void jedeTeilungGibtDieselbenRahmen_data();
    void jedeTeilungGibtDieselbenRahmen();
    void zeitlimitOhneWeitereBytes();
    void ueberlangeZeileWirdVerworfen();
};

void TestRahmenLeser::stroeme_data() {
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QList<Lesen>>("lesen");
    QTest::addColumn<QByteArrayList>("erwartet");

    const QByteArray rt2 = "001  255   01 23.45   "; // 22 bytes as a RACETIME 2 sends them before its CR
    QTest::newRow("CR") << qint64(200) << QList<Lesen>{{rt2 + "\r", 0}} << QByteArrayList{rt2 + "<CR>"};
    QTest::newRow("LF") << qint64(200) << QList<Lesen>{{"n0001\n", 0}} << QByteArrayList{"n0001<LF>"};
    QTest::newRow("CR LF") << qint64(200) << QList<Lesen>{{"abc\r\n", 0}} << QByteArrayList{"abc<CRLF>"};
    QTest::newRow("zwei Rahmen in einem Lesen")
        << qint64(200) << QList<Lesen>{{"eins\rzwei\r", 0}} << QByteArrayList{"eins<CR>", "zwei<CR>"};
    QTest::newRow("zwei Rahmen CR LF und ein Rest")
        << qint64(200) << QList<Lesen>{{"eins\r\nzwei\r\ndr", 0}, {"ei\r\n", 10}}
        << QByteArrayList{"eins<CRLF>", "zwei<CRLF>", "drei<CRLF>"};
    // Runs of CR and LF in any order give no empty frames. Only A and B come out, each with the
    // end that closed it.
    QTest::newRow("Leerzeilen sind keine Rahmen")
        << qint64(200) << QList<Lesen>{{"\r\n\r\n\n\rA\r\r\n\nB\n\n", 0}} << QByteArrayList{"A<CR>", "B<LF>"};
    // The CR already handed out A, so the LF at the start of the next read is swallowed rather
    // than starting an empty frame.
    QTest::newRow("LF nach CR im naechsten Lesen gehoert zum CR")
        << qint64(200) << QList<Lesen>{{"A\r", 0}, {"\nB\r", 50}} << QByteArrayList{"A<CR>", "B<CR>"};
    // The noise bytes wait 100 ms, within the 200 ms limit, so they stay at the front of the frame
    // that A closes.
    QTest::newRow("Stoerung kurz vor dem Rahmen bleibt vorne am Rahmen")
        << qint64(200) << QList<Lesen>{{QByteArray("\x00\xff", 2), 0}, {"A\r", 100}}
        << QByteArrayList{QByteArray("\x00\xff"
                                     "A<CR>",
                                     7)};
    // 900 ms is past the 200 ms limit, so the noise is dropped when the next read arrives, before
    // A starts a new frame.
    QTest::newRow("Stoerung lange vor dem Rahmen wird verworfen")
        << qint64(200) << QList<Lesen>{{"\x7f\x7f", 0}, {"A\r", 900}}
        << QByteArrayList{"\x7f\x7f<VERWORFEN>", "A<CR>"};
    QTest::newRow("Stoerung mit eigenem Abschluss ist ein eigener Rahmen")
        << qint64(200) << QList<Lesen>{{"#\rA\r", 0}} << QByteArrayList{"#<CR>", "A<CR>"};
    // The rest arrives at 201 ms, 1 ms past the limit. The partial frame is dropped and the rest
    // is handed out as a frame of its own.
    QTest::newRow("abgeschnittener Rahmen nach dem Zeitlimit ergaenzt")
        << qint64(200) << QList<Lesen>{{"001  25", 0}, {"5   01 23.45   \r", 201}, {"002\r", 210}}
        << QByteArrayList{"001  25<VERWORFEN>", "5   01 23.45   <CR>", "002<CR>"};
    // The rest arrives at exactly 200 ms and still belongs to the frame, so only a wait of more
    // than the limit drops it.
    QTest::newRow("Rest genau am Zeitlimit gehoert noch dazu")
        << qint64(200) << QList<Lesen>{{"001  25", 0}, {"5\r", 200}} << QByteArrayList{"001  255<CR>"};
    // B at 400 ms does not restart the clock. C at 501 ms is 501 ms after A, past 500, so AB is
    // dropped.
    QTest::newRow("Zeitlimit zaehlt ab dem ersten Byte des Rahmens")
        << qint64(500) << QList<Lesen>{{"A", 0}, {"B", 400}, {"C\r", 501}}
        << QByteArrayList{"AB<VERWORFEN>", "C<CR>"};
    // C starts its frame at 300 ms and D arrives at 450 ms, 150 ms later and within the limit. The
    // earlier frames do not count against it.
    QTest::newRow("Zeitlimit beginnt mit jedem Rahmen neu")
        << qint64(200) << QList<Lesen>{{"A\rB", 0}, {"\r", 150}, {"C", 300}, {"D\r", 450}}
        << QByteArrayList{"A<CR>", "B<CR>", "CD<CR>"};
}

void TestRahmenLeser::stroeme() {
    QFETCH(qint64, limit);
    QFETCH(QList<Lesen>, lesen);
    QFETCH(QByteArrayList, erwartet);
    RahmenLeser leser(limit);
    QByteArrayList ergebnis;
    for (const Lesen& l : lesen)
        ergebnis << lesbar(leser.empfangen(l.bytes, l.ms));
    QCOMPARE(ergebnis, erwartet);
}

void TestRahmenLeser::jedeTeilungGibtDieselbenRahmen_data() {
    QTest::addColumn<QByteArray>("strom");
    QTest::newRow("CR") << QByteArray("001  255   01 23.45   \r  3  255   00 59.01   \r");
    QTest::newRow("CR LF") << QByteArray(
        "REI 00012 a 01234567 0000000 X\r\nREI 00013 a 01234567 0000000 X\r\n");
    QTest::newRow("LF mit Stoerung davor") << QByteArray("\x01\x02 0001 C1  10:04:55.6513 00\nn0002\n");
    QTest::newRow("gemischt mit Leerzeilen") << QByteArray("\r\nA\r\rB\r\n\nC\nD\r\n");
}

// Every way of cutting the stream into two or three reads gives the frames of
// the stream in one piece. A CR LF cut between its CR and its LF can only be
// reported as CR, because the frame is handed out when the CR arrives.
void TestRahmenLeser::jedeTeilungGibtDieselbenRahmen() {
    QFETCH(QByteArray, strom);
    // Dropped frames would show up with their mark, so they never compare equal.
    const auto ohneEnde = [](const std::vector<Rahmen>& rahmen) {
        QByteArrayList liste;
        for (const Rahmen& r : rahmen)
            liste << (r.verworfen ? lesbar(r) : r.daten);
        return liste;
    };
    // The whole stream in one read is the reference for every cut.
    RahmenLeser ganz(200);
    const auto ganzeRahmen = ganz.empfangen(strom, 0);
    const QByteArrayList erwartet = ohneEnde(ganzeRahmen);
    // At least two frames ensure that cuts fall both inside frames and between them.
    QVERIFY(erwartet.size() >= 2);
    const qsizetype n = strom.size();
    // a and b run over every cut position, including empty first, middle or last parts. A stream
    // of n bytes gives (n+1)(n+2)/2 cuts, for example 66 for n = 10.
    for (qsizetype a = 0; a <= n; ++a) {
        for (qsizetype b = a; b <= n; ++b) {
            RahmenLeser leser(200);
            std::vector<Rahmen> alle;
            for (auto teil : {strom.first(a), strom.sliced(a, b - a), strom.sliced(b)}) {
                // Every part arrives at 10 ms, so the time limit never fires and only the cutting
                // is tested.
                auto neu = leser.empfangen(teil, 10);
                alle.insert(alle.end(), neu.begin(), neu.end());
            }
            const QByteArrayList daten = ohneEnde(alle);
            // The cut positions are printed before the comparison, so a failure shows which cut
            // broke it.
            if (daten != erwartet) {
                qWarning() << "Teilung" << a << b;
                QCOMPARE(daten, erwartet);
            }
            // daten already equals erwartet here, so alle and ganzeRahmen have the same number of
            // frames and indexing both by i is in range.
            for (std::size_t i = 0; i < alle.size(); ++i) {
                const bool crLfGeteilt = ganzeRahmen[i].ende == "\r\n" && alle[i].ende == "\r";
                if (!crLfGeteilt && alle[i].ende != ganzeRahmen[i].ende) {
                    qWarning() << "Teilung" << a << b << "Rahmen" << i;
                    QCOMPARE(alle[i].ende, ganzeRahmen[i].ende);
                }
            }
            // Each stream ends with a terminator, so no part of a frame may be left waiting.
            QVERIFY(!leser.hatAngefangenenRahmen());
        }
    }
}

// zeitlimitPruefen lets the reader drop a frame cut short even when no further bytes arrive to
// trigger it.
void TestRahmenLeser::zeitlimitOhneWeitereBytes() {
    RahmenLeser leser(500);
    QVERIFY(leser.empfangen("ALGE", 1000).empty());
    // 1500 − 1000 = 500 is not over the 500 ms limit, so the frame is kept. At 1501 ms it is
    // dropped.
    QVERIFY(!leser.zeitlimitPruefen(1500));
    QVERIFY(leser.hatAngefangenenRahmen());
    const auto verworfen = leser.zeitlimitPruefen(1501);
    QVERIFY(verworfen);
    QVERIFY(verworfen->verworfen);
    QCOMPARE(verworfen->daten, QByteArray("ALGE"));
    // empfangenMs is the arrival time of the frame's first byte, not the time of the check.
    QCOMPARE(verworfen->empfangenMs, qint64(1000));
    QVERIFY(!leser.hatAngefangenenRahmen());
    // Once dropped, the frame is gone, and a later check finds nothing.
    QVERIFY(!leser.zeitlimitPruefen(5000));
    QCOMPARE(lesbar(leser.empfangen("S4\r", 5000)), QByteArrayList{"S4<CR>"});
}

void TestRahmenLeser::ueberlangeZeileWirdVerworfen() {
    RahmenLeser leser(200);
    // maxRahmenLaenge + 3 bytes are given: the first maxRahmenLaenge are dropped as one frame, and
    // the 3 left over end at the CR as an ordinary frame.
    const QByteArray lang(RahmenLeser::maxRahmenLaenge + 3, 'x');
    const auto rahmen = leser.empfangen(lang + "\r", 0);
    QCOMPARE(rahmen.size(), std::size_t(2));
    QVERIFY(rahmen[0].verworfen);
    QCOMPARE(rahmen[0].daten.size(), RahmenLeser::maxRahmenLaenge);
    QCOMPARE(rahmen[1].daten, QByteArray("xxx"));
}

PISTORA_TEST_MAIN(TestRahmenLeser)
#include "tst_rahmenleser.moc"
