// The device log: any byte survives the way into the file and back, the file
// of each day with the program run at its head, lines synced soon after they
// were written, a torn last line, and a disk that runs full while the log is
// written.

#include "timing/decoder/zeitnahmeprotokoll.h"

#include "support/groessengrenze.h"
#include "support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstZeitnahmeprotokoll : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bytesHinUndZurueck_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("Telegramm") << QByteArray("   12  1:23.45  \r") << QByteArray("   12  1:23.45  \\r");
        QTest::newRow("CR LF, Tab, Backslash") << QByteArray("a\tb\\c\r\n") << QByteArray("a\\tb\\\\c\\r\\n");
        QTest::newRow("Steuerzeichen und Umlaut")
            << QByteArray("\x02x\x00\xE4\x7F\xFF", 6) << QByteArray("\\x02x\\x00\\xE4\\x7F\\xFF");
        QByteArray alle;
        for (int b = 0; b < 256; ++b)
            alle += char(b);
        QTest::newRow("jedes Byte") << alle << QByteArray();
    }

    void bytesHinUndZurueck() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        const QByteArray geschrieben = ProtokollBytesSchreiben(bytes);
        if (!text.isEmpty())
            QCOMPARE(geschrieben, text);
        // One line of printable ASCII, whatever came.
        for (const char c : geschrieben)
            QVERIFY(c >= 0x20 && c < 0x7F);
        QCOMPARE(ProtokollBytesLesen(geschrieben), std::optional<QByteArray>(bytes));
    }

    void unlesbareZeichenfolgen_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("Backslash am Ende") << QByteArray("abc\\");
        QTest::newRow("unbekanntes Zeichen") << QByteArray("\\q");
        QTest::newRow("kurzes Hex") << QByteArray("\\x4");
        QTest::newRow("kein Hex") << QByteArray("\\xG0");
    }

    void unlesbareZeichenfolgen() {
        QFETCH(QByteArray, text);
        QCOMPARE(ProtokollBytesLesen(text), std::nullopt);
    }

    // Every entry comes back with its time, instrument, run, kind and bytes,
    // under the program run that wrote it; a new day opens a new file.
    void eintraegeUndTageswechsel() {
        QTemporaryDir ordner;
        QDateTime jetzt(QDate(2026, 2, 1), QTime(23, 59, 59, 998));
        {
            Zeitnahmeprotokoll log(ordner.path());
            log.uhrSetzen([&] { return jetzt; });
            QVERIFY(log.rahmen(u"tdc-rs232", 1, Rahmen{"   12  1:23.45  ", "\r\n", 5, false}));
            QVERIFY(log.rahmen(u"tdc-rs232", 2, Rahmen{"   13  1:2", {}, 7, true}));
            jetzt = jetzt.addMSecs(3);
            QVERIFY(log.rahmen(u"s4", 1, Rahmen{"0001 SZ 00:00:00.00 00", "\r", 9, false}));
            QCOMPARE(log.dateiPfad(), QDir(ordner.path()).filePath(u"Zeitnahme-2026-02-02.log"_s));
            QCOMPARE(log.neuerFehler(), std::nullopt);
        }
        {
            // The next run of the program appends under its own name.
            Zeitnahmeprotokoll log(ordner.path());
            log.uhrSetzen([&] { return jetzt; });
            QVERIFY(log.eintrag(u"s4", 1, ProtokollArt::S4Stand, "am=2;start=1@00:00:00,00;ziel="));
        }

        const QByteArray erster = lesen(ordner.filePath(u"Zeitnahme-2026-02-01.log"_s));
        QVERIFY(IstZeitnahmeProtokoll(erster));
        QVERIFY(erster.contains("2026-02-01 23:59:59.998\ttdc-rs232\t1\trahmen\t   12  1:23.45  \\r\\n\n"));
        const std::vector<ProtokollEintrag> tag1 = ProtokollLesen(erster);
        QCOMPARE(tag1.size(), 3u);
        QCOMPARE(tag1[0].art, u"sitzung"_s);
        QCOMPARE(tag1[1].empfangen, QDateTime(QDate(2026, 2, 1), QTime(23, 59, 59, 998)));
        QCOMPARE(tag1[1].instrument, u"tdc-rs232"_s);
        QCOMPARE(tag1[1].daten, QByteArray("   12  1:23.45  \r\n"));
        QCOMPARE(tag1[2].lauf, 2);
        QCOMPARE(tag1[2].art, u"verworfen"_s);
        QCOMPARE(tag1[2].daten, QByteArray("   13  1:2"));

        const std::vector<ProtokollEintrag> tag2 =
            ProtokollLesen(lesen(ordner.filePath(u"Zeitnahme-2026-02-02.log"_s)));
        QCOMPARE(tag2.size(), 4u); // head, S4 frame, head of the second run, its entry
        const QString sitzung = tag1[1].sitzung;
        QVERIFY(!sitzung.isEmpty());
        QCOMPARE(tag2[1].sitzung, sitzung);
        QVERIFY(tag2[3].sitzung != sitzung);
        QCOMPARE(tag2[3].daten, QByteArray("am=2;start=1@00:00:00,00;ziel="));

        // The entries of the first run, across midnight, and nothing of the second.
        const std::vector<ProtokollEintrag> lauf =
            SitzungLesen(ordner.path(), sitzung, QDate(2026, 2, 1), QDate(2026, 2, 2));
        QCOMPARE(lauf.size(), 5u);
        QCOMPARE(lauf[4].instrument, u"s4"_s);

        // A bare capture is no log.
        QVERIFY(!IstZeitnahmeProtokoll("   12  1:23.45  \r   13  1:24.00  \r"));
    }

    // A line torn by a crash during its write is skipped when reading, and the
    // next run's lines start on a line of their own.
    void abgerisseneZeile() {
        QTemporaryDir ordner;
        const QDateTime jetzt(QDate(2026, 2, 3), QTime(10, 0));
        const QString pfad = ordner.filePath(ProtokollDateiName(jetzt.date()));
        {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("2026-02-03 09:59:00.000\ttdc-rs232\t1\trahmen\t   11  0:59.00  \\r\n"
                    "2026-02-03 09:59:01.000\ttdc-rs232\t1\trah");
        }
        Zeitnahmeprotokoll log(ordner.path());
        log.uhrSetzen([&] { return jetzt; });
        QVERIFY(log.rahmen(u"tdc-rs232", 1, Rahmen{"   12  1:00.00  ", "\r", 0, false}));
        const std::vector<ProtokollEintrag> e = ProtokollLesen(lesen(pfad));
        QCOMPARE(e.size(), 3u);
        QCOMPARE(e[0].daten, QByteArray("   11  0:59.00  \r"));
        QCOMPARE(e[1].art, u"sitzung"_s);
        QCOMPARE(e[2].daten, QByteArray("   12  1:00.00  \r"));
    }

    // A line is on the disk at most a second after it was handed over, also
    // when nothing follows it; a burst of lines is synced in a few batches.
    void syncNachSpaetestensEinerSekunde() {
        QTemporaryDir ordner;
        Zeitnahmeprotokoll log(ordner.path());
        QVERIFY(log.rahmen(u"rei2", 1, Rahmen{"x", "\r", 0, false}));
        QTRY_VERIFY_WITH_TIMEOUT(log.syncs() >= 1, Zeitnahmeprotokoll::syncIntervallMs);
        const int vorher = log.syncs();
        QElapsedTimer uhr;
        uhr.start();
        for (int i = 0; i < 2000; ++i)
            QVERIFY(log.rahmen(u"rei2", 1, Rahmen{QByteArray::number(i), "\r", 0, false}));
        const qint64 dauer = uhr.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(log.syncs() > vorher, Zeitnahmeprotokoll::syncIntervallMs);
        QVERIFY2(log.syncs() - vorher <= dauer / 150 + 2,
                 qPrintable(u"%1 syncs in %2 ms"_s.arg(log.syncs() - vorher).arg(dauer)));
        // The last line is synced too, after the burst.
        const int nachBurst = log.syncs();
        QVERIFY(log.rahmen(u"rei2", 1, Rahmen{"zuletzt", "\r", 0, false}));
        QTRY_VERIFY_WITH_TIMEOUT(log.syncs() > nachBurst, Zeitnahmeprotokoll::syncIntervallMs);
    }

    // The disk runs full: the entries that do not fit fail, the failure is
    // reported once, the file holds every earlier line unchanged and no piece
    // of a line; once there is room again the log goes on and a new failure
    // is reported again.
    void vollePlatte() {
        QTemporaryDir ordner;
        Zeitnahmeprotokoll log(ordner.path());
        const Rahmen rahmen{"   12  1:23.45  ", "\r", 0, false};
        for (int i = 0; i < 20; ++i)
            QVERIFY(log.rahmen(u"tdc-rs232", 1, rahmen));
        log.schliessen();
        const QString pfad = ordner.filePath(ProtokollDateiName(QDate::currentDate()));
        const QByteArray vorher = lesen(pfad);
        QVERIFY(vorher.size() > 1000);

        int fehlgeschlagen = 0;
        QStringList meldungen;
        {
            Groessengrenze limit(rlim_t(vorher.size() + 300));
            QVERIFY(limit.gesetzt());
            for (int i = 0; i < 20; ++i) {
                if (!log.rahmen(u"tdc-rs232", 1, rahmen))
                    ++fehlgeschlagen;
                if (std::optional<QString> m = log.neuerFehler())
                    meldungen << *m;
            }
        }
        QVERIFY(fehlgeschlagen > 10);
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen[0].contains(u"Zeitnahme-Protokoll"_s) &&
                     meldungen[0].contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(meldungen[0]));
        QVERIFY(log.schreibtNicht());

        const QByteArray danach = lesen(pfad);
        QVERIFY(danach.startsWith(vorher));
        QVERIFY(danach.endsWith('\n'));
        QCOMPARE(qsizetype(ProtokollLesen(danach).size()), danach.count('\n'));

        // Room again.
        QVERIFY(log.rahmen(u"tdc-rs232", 1, rahmen));
        QVERIFY(!log.schreibtNicht());
        QCOMPARE(log.neuerFehler(), std::nullopt);
        {
            Groessengrenze limit(rlim_t(lesen(pfad).size() + 10));
            QVERIFY(!log.rahmen(u"tdc-rs232", 1, rahmen));
        }
        QVERIFY(log.neuerFehler().has_value());
    }
};

PISTORA_TEST_MAIN(TstZeitnahmeprotokoll)
#include "tst_zeitnahmeprotokoll.moc"
