// The frames of the four instruments, cut at their terminator, and what a
// finish time does to the start list.

#include "timing/decoder/telegramm.h"
#include "timing/decoder/zeitzuordnung.h"

#include "model/laufzeit.h"
#include "model/startliste.h"
#include "support/testmain.h"

#include <QObject>

using namespace Qt::StringLiterals;

namespace {

// Frames laid out field by field; every position is written out here.
// RACETIME 2: 1-3 number, 4-8 kind, 12-13 minutes, 15-20 seconds, 22 bytes.
QByteArray raceTime2(const char* nr, const char* art, const char* min, const char* sek) {
    // 3 + 5 + 3 + 2 + 1 + 6 + 2 = 22 bytes; for example, " 12", "  255", " 1" and "23.456" place
    // the colon at byte 14.
    return QByteArray(nr) + art + "   " + min + ":" + sek + "  ";
}
// REI 2: 4-8 number, 9 kind, 12-13 minutes, 14-15 seconds, 16-17 hundredths, 31 bytes.
QByteArray rei2(const char* nr, char art, const char* mmsshh) {
    // 3 + 5 + 1 + 2 + 6 + 14 = 31 bytes. The minutes, seconds and hundredths are given as one
    // six-digit string, for example "010203".
    return QByteArray("RE ") + nr + art + "  " + mmsshh + QByteArray(14, ' ');
}
// TDC/Timy display board: 1-3 number, 4 kind, 12-13 minutes, 15-20 seconds, 22 bytes;
// running times 20 bytes with the time in 12-18.
QByteArray tdcBoard(const char* nr, char art, const char* zeit, int laenge = 22) {
    // The number and kind take bytes 1 to 4, and seven spaces put the time at byte 12.
    QByteArray f = QByteArray(nr) + art + "       " + zeit;
    // The frame is padded with spaces to the requested length. " 1:05.37 " ends at byte 20, so one
    // space brings it to 22.
    return f + QByteArray(laenge - f.size(), ' ');
}

} // namespace

class TstTelegramm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function, so each row is decoded in the same precision
    // mode whatever ran before.
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    void decoder_data() {
        QTest::addColumn<int>("instrument");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("text");
        // For a finish this is the number field as received. For a running time it is that frame's
        // number field.
        QTest::addColumn<QString>("nummer"); // finish: field as received; running: its number field
        QTest::addColumn<QString>("minuten");
        QTest::addColumn<QString>("sekunden"); // finish: seconds text; running: the running time
        QTest::addColumn<int>("befehl");
        // The expected run time in milliseconds, or -1 when ZielzeitLaufzeit yields none.
        QTest::addColumn<int>("ms"); // -1: no run time

        // The columns are int, so the enum values are converted once here and compared as ints in
        // decoder.
        const int ziel = int(TelegrammArt::Zielzeit), lauf = int(TelegrammArt::LaufendeZeit),
                  sonst = int(TelegrammArt::Sonstiges), laenge = int(TelegrammArt::FalscheLaenge);
        using namespace Instrument;

        // One minute plus 23.456 s gives 83456 ms. The display text shows the dot as a comma, and
        // the fields keep their padding.
        QTest::newRow("rt2 finish") << RaceTime2 << raceTime2(" 12", "  255", " 1", "23.456") << ziel
                                    << u" 12  255    1:23,456  "_s << u" 12"_s << u" 1"_s << u"23,456"_s << 0
                                    << 83456;
        // Byte 17 is the third character of the seconds field, so the colon in "05:120" becomes a
        // comma, giving 5.120 s = 5120 ms.
        QTest::newRow("rt2 byte 17 is always the comma")
            << RaceTime2 << raceTime2("  7", "  255", "00", "05:120") << ziel << u"  7  255   00:05,120  "_s
            << u"  7"_s << u"00"_s << u"05,120"_s << 0 << 5120;
        // Blank minutes are shown as "0" and counted as zero, so 59.990 s gives 59990 ms.
        QTest::newRow("rt2 blank minutes shown as 0")
            << RaceTime2 << raceTime2("  7", "  255", "  ", "59.990") << ziel << u"  7  255     :59,990  "_s
            << u"  7"_s << u"0"_s << u"59,990"_s << 0 << 59990;
        // A dot in the kind field makes a running time. Its time is bytes 12 to 20, " 0:41,2  ",
        // and it has no run time.
        QTest::newRow("rt2 running") << RaceTime2 << raceTime2(" 12", ".    ", " 0", "41.2  ") << lauf
                                     << u" 12.        0:41,2    "_s << u" 12"_s << QString() << u" 0:41,2  "_s
                                     << 0 << -1;
        // Kind 254 is neither a finish nor a running time.
        QTest::newRow("rt2 other kind")
            << RaceTime2 << raceTime2(" 12", "  254", " 1", "23.456") << sonst << u" 12  254    1:23,456  "_s
            << QString() << QString() << QString() << 0 << -1;
        // At 21 bytes the frame has the wrong length. The text keeps its dot, and no field is
        // filled.
        QTest::newRow("rt2 one byte short")
            << RaceTime2 << raceTime2(" 12", "  255", " 1", "23.456").chopped(1) << laenge
            << u" 12  255    1:23.456 "_s << QString() << QString() << QString() << 0 << -1;
        // Unreadable seconds still give a finish with its fields, but ZielzeitLaufzeit yields
        // nothing.
        QTest::newRow("rt2 seconds not a number")
            << RaceTime2 << raceTime2(" 12", "  255", " 1", "2x.456") << ziel << u" 12  255    1:2x,456  "_s
            << u" 12"_s << u" 1"_s << u"2x,456"_s << 0 << -1;

        // Kind 'a' is a finish: 01, 02 and 03 give 60000 + 2030 = 62030 ms.
        QTest::newRow("rei2 finish") << Rei2 << rei2("  123", 'a', "010203") << ziel
                                     << u"RE   123a  010203              "_s << u"  123"_s << u"01"_s
                                     << u"02,03"_s << 0 << 62030;
        QTest::newRow("rei2 blank minutes")
            << Rei2 << rei2("    5", 'a', "  5907") << ziel << u"RE     5a    5907              "_s
            << u"    5"_s << u"0"_s << u"59,07"_s << 0 << 59070;
        // Capital 'A' is a running time. "011230" is shown as "01:12,3": minutes, seconds and the
        // first digit of the hundredths.
        QTest::newRow("rei2 running")
            << Rei2 << rei2("   17", 'A', "011230") << lauf << u"RE    17A  011230              "_s
            << u"   17"_s << QString() << u"01:12,3"_s << 0 << -1;
        // Kind 'b' is neither a finish nor a running time.
        QTest::newRow("rei2 other kind")
            << Rei2 << rei2("   17", 'b', "010203") << sonst << u"RE    17b  010203              "_s
            << QString() << QString() << QString() << 0 << -1;
        // 32 bytes instead of 31 is the wrong length, even with a finish kind.
        QTest::newRow("rei2 too long")
            << Rei2 << rei2("   17", 'a', "010203") + "x" << laenge << u"RE    17a  010203              x"_s
            << QString() << QString() << QString() << 0 << -1;

        // 'C' is a finish on this board: 1:05.37 gives 65370 ms. The seconds field keeps its
        // trailing space.
        QTest::newRow("board finish")
            << TdcDisplayBoard << tdcBoard(" 42", 'C', " 1:05.37 ") << ziel << u" 42C        1:05,37   "_s
            << u" 42"_s << u" 1"_s << u"05,37 "_s << 0 << 65370;
        // Running times are taken at 20 bytes and, in the next row, also at 22. The time is always
        // bytes 12 to 18.
        QTest::newRow("board running short")
            << TdcDisplayBoard << tdcBoard(" 42", '.', " 0:31.4", 20) << lauf << u" 42.        0:31,4  "_s
            << u" 42"_s << QString() << u" 0:31,4"_s << 0 << -1;
        QTest::newRow("board running long")
            << TdcDisplayBoard << tdcBoard(" 42", '.', " 0:31.4") << lauf << u" 42.        0:31,4    "_s
            << u" 42"_s << QString() << u" 0:31,4"_s << 0 << -1;
        // A finish must be 22 bytes, so 20 bytes is the wrong length.
        QTest::newRow("board finish of 20 bytes")
            << TdcDisplayBoard << tdcBoard(" 42", 'C', " 1:05.3", 20) << laenge << u" 42C        1:05.3  "_s
            << QString() << QString() << QString() << 0 << -1;
        QTest::newRow("board other kind")
            << TdcDisplayBoard << tdcBoard(" 42", 'X', " 1:05.37 ") << sonst << u" 42X        1:05,37   "_s
            << QString() << QString() << QString() << 0 << -1;

        // Lines as the TdC 8001 prints them (see the device captures).
        QTest::newRow("rs232 new") << TdcRs232 << QByteArray(" 0001 RT  00:00:59.76   00") << ziel
                                   << u" 0001 RT  00:00:59,76   00"_s << u"0001"_s << u"00"_s << u"59,76 "_s
                                   << 0 << 59760;
        // A leading 'c' gives command 1, 'd' gives 2 and 'i' gives 3. The time is decoded as for a
        // new finish: 1:06.10 gives 66100 ms.
        QTest::newRow("rs232 clear") << TdcRs232 << QByteArray("c0043 RT  00:01:06.10   00") << ziel
                                     << u"c0043 RT  00:01:06,10   00"_s << u"0043"_s << u"01"_s << u"06,10 "_s
                                     << 1 << 66100;
        QTest::newRow("rs232 disqualify")
            << TdcRs232 << QByteArray("d0043 RT  00:01:06.10   00") << ziel << u"d0043 RT  00:01:06,10   00"_s
            << u"0043"_s << u"01"_s << u"06,10 "_s << 2 << 66100;
        QTest::newRow("rs232 replace")
            << TdcRs232 << QByteArray("i0044 RT  00:00:36.40   00") << ziel << u"i0044 RT  00:00:36,40   00"_s
            << u"0044"_s << u"00"_s << u"36,40 "_s << 3 << 36400;
        // Any leading byte other than c, d or i counts as a new time, command 0.
        QTest::newRow("rs232 other flag is new")
            << TdcRs232 << QByteArray("?0001 RT  00:00:59.76   00") << ziel << u"?0001 RT  00:00:59,76   00"_s
            << u"0001"_s << u"00"_s << u"59,76 "_s << 0 << 59760;
        // RTM is a finish too: 20 min 53.09 s gives 1253090 ms.
        QTest::newRow("rs232 manual finish")
            << TdcRs232 << QByteArray(" 0009 RTM 00:20:53.09   00") << ziel << u" 0009 RTM 00:20:53,09   00"_s
            << u"0009"_s << u"20"_s << u"53,09 "_s << 0 << 1253090;
        // Four decimals are cut to three in the seconds text, and 2 min 25.490 s gives 145490 ms.
        QTest::newRow("rs232 four decimals")
            << TdcRs232 << QByteArray(" 0009 RTM 00:02:25.4900 00") << ziel << u" 0009 RTM 00:02:25,4900 00"_s
            << u"0009"_s << u"02"_s << u"25,490"_s << 0 << 145490;
        // The hours count in the run time, 3600000 + 120000 + 3040 = 3723040 ms, while the minutes
        // text shows only "02".
        QTest::newRow("rs232 run of over an hour")
            << TdcRs232 << QByteArray(" 0009 RT  01:02:03.04   00") << ziel << u" 0009 RT  01:02:03,04   00"_s
            << u"0009"_s << u"02"_s << u"03,04 "_s << 0 << 3723040;
        // Impulse lines such as C0 and total-time lines such as TT have the right length but are
        // not finishes.
        QTest::newRow("rs232 start impulse")
            << TdcRs232 << QByteArray(" 0001 C0  10:04:55.6513 00") << sonst
            << u" 0001 C0  10:04:55,6513 00"_s << QString() << QString() << QString() << 0 << -1;
        QTest::newRow("rs232 total time")
            << TdcRs232 << QByteArray(" 0040 TT  00:01:46.32   00") << sonst
            << u" 0040 TT  00:01:46,32   00"_s << QString() << QString() << QString() << 0 << -1;
        // The "next bib" line is short: it is dropped, never glued to the next frame.
        QTest::newRow("rs232 next bib line") << TdcRs232 << QByteArray("n0002") << laenge << u"n0002"_s
                                             << QString() << QString() << QString() << 0 << -1;
        // A longer line, such as a ranked one, is the wrong length and is not cut down to a
        // finish.
        QTest::newRow("rs232 ranked line")
            << TdcRs232 << QByteArray(" 0004 RTM 00:00:08.04   00 0001") << laenge
            << u" 0004 RTM 00:00:08.04   00 0001"_s << QString() << QString() << QString() << 0 << -1;
        QTest::newRow("rs232 two frames run together")
            << TdcRs232 << QByteArray("n0002 0002 RT  00:01:04.82   00") << laenge
            << u"n0002 0002 RT  00:01:04.82   00"_s << QString() << QString() << QString() << 0 << -1;
        // This layout is well formed for another instrument, but type 2 has no layout, so it comes
        // out as the wrong length with its dot unchanged.
        QTest::newRow("no layout for type 2")
            << 2 << raceTime2(" 12", "  255", " 1", "23.456") << laenge << u" 12  255    1:23.456  "_s
            << QString() << QString() << QString() << 0 << -1;
    }

    // The number and time fields are compared only for the kind that fills them. A missing run
    // time is mapped to -1 so that every row can compare ms.
    void decoder() {
        QFETCH(int, instrument);
        QFETCH(QByteArray, frame);
        QFETCH(int, art);
        QFETCH(QString, text);
        QFETCH(QString, nummer);
        QFETCH(QString, minuten);
        QFETCH(QString, sekunden);
        QFETCH(int, befehl);
        QFETCH(int, ms);

        const Telegramm t = TelegrammAuswerten(instrument, frame);
        QCOMPARE(int(t.art), art);
        QCOMPARE(t.text, text);
        if (t.art == TelegrammArt::Zielzeit) {
            QCOMPARE(t.startNummerFeld, nummer);
            QCOMPARE(t.minutenText, minuten);
            QCOMPARE(t.sekundenText, sekunden);
            QCOMPARE(t.befehl, befehl);
        }
        if (t.art == TelegrammArt::LaufendeZeit) {
            QCOMPARE(t.laufendeStartNummer, nummer);
            QCOMPARE(t.laufendeZeit, sekunden);
        }
        QCOMPARE(ZielzeitLaufzeit(t).value_or(-1), ms);
    }

    void instrumente() {
        QCOMPARE(InstrumentTitel(Instrument::RaceTime2), u"RACETIME 2"_s);
        QCOMPARE(InstrumentTitel(Instrument::Rei2), u"REI 2"_s);
        QCOMPARE(InstrumentTitel(Instrument::TdcDisplayBoard), u"TDC/Timy (Display Board)"_s);
        QCOMPARE(InstrumentTitel(Instrument::TdcRs232), u"TDC/Timy (RS232)"_s);
        // A value outside the instruments gets a fallback title.
        QCOMPARE(InstrumentTitel(7), u"Ungültige Auswahl"_s);
        QCOMPARE(InstrumentBaudRate(Instrument::RaceTime2), 2400);
        QCOMPARE(InstrumentBaudRate(Instrument::Rei2), 2400);
        QCOMPARE(InstrumentBaudRate(Instrument::TdcDisplayBoard), 2400);
        QCOMPARE(InstrumentBaudRate(Instrument::TdcRs232), 9600);
    }

    // Frames one after another against a small start list: the commands, the
    // unassigned lines, and frames that must change nothing.
    void zuordnung_data() {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<QByteArrayList>("frames"); // TDC/Timy RS232 lines
        // For each of starters 1, 2 and 3 in turn: run time in ms, start index and disqualified as
        // 0 or 1, joined by spaces.
        QTest::addColumn<QString>("erwartet");      // per starter 1..3: time/index/disqualified
        QTest::addColumn<QStringList>("nichtZugeordnet");
        QTest::addColumn<QList<int>>("anzeige"); // page kind and number of the last applied frame

        using L = QByteArrayList;
        // Each new time takes the next start index in order of arrival: starter 2 gets 1 and
        // starter 1 gets 2. The display shows kind 0 for the last starter assigned.
        QTest::newRow("new times take the next start index")
            << 1 << L{" 0002 RT  00:00:59.76   00", " 0001 RT  00:01:01.00   00"}
            << u"61000/2/0 59760/1/0 0/0/0"_s << QStringList{} << QList<int>{0, 1};
        // A second time for a starter who already has one is listed as unassigned. The display
        // keeps the first frame's values.
        QTest::newRow("second finish of the run is not assigned")
            << 1 << L{" 0002 RT  00:00:59.76   00", " 0002 RT  00:00:58.00   00"}
            << u"0/0/0 59760/1/0 0/0/0"_s << QStringList{u"StNr 0002, Lauf 1, Zeit 0:58,00"_s}
            << QList<int>{0, 2};
        QTest::newRow("unknown number") << 2 << L{" 0099 RT  00:00:48.73   00"} << u"0/0/0 0/0/0 0/0/0"_s
                                        << QStringList{u"StNr 0099, Lauf 2, Zeit 0:48,73"_s} << QList<int>{};
        QTest::newRow("impulses and other lines after a finish change nothing")
            << 1
            << L{" 0002 C1  10:05:55.4100 00", " 0002 RT  00:00:59.76   00", " 0003 C0  10:06:00.0000 00",
                 " 0002 TT  00:02:00.00   00", "?0000 C1  10:07:00.0000 00"}
            << u"0/0/0 59760/1/0 0/0/0"_s << QStringList{} << QList<int>{0, 2};
        // The clear resets starter 3 to 0/0/0. The display changes to kind 5 with starter 2, the
        // last one left.
        QTest::newRow("clear shows the last starter left, without result display")
            << 1
            << L{" 0001 RT  00:01:00.00   00", " 0002 RT  00:00:59.76   00", " 0003 RT  00:01:02.00   00",
                 "c0003 RT  00:01:02.00   00"}
            << u"60000/1/0 59760/2/0 0/0/0"_s << QStringList{} << QList<int>{5, 2};
        QTest::newRow("clear of the only starter shows the cleared one")
            << 2 << L{" 0003 RT  00:01:02.00   00", "c0003 RT  00:01:02.00   00"} << u"0/0/0 0/0/0 0/0/0"_s
            << QStringList{} << QList<int>{5, 3};
        QTest::newRow("clear then a new time")
            << 1
            << L{" 0001 RT  00:01:00.00   00", "c0001 RT  00:01:00.00   00", " 0001 RT  00:00:57.00   00"}
            << u"57000/1/0 0/0/0 0/0/0"_s << QStringList{} << QList<int>{0, 1};
        QTest::newRow("disqualify keeps time and index")
            << 2 << L{" 0001 RT  00:01:00.00   00", "d0001 RT  00:00:00.00   00"}
            << u"60000/1/1 0/0/0 0/0/0"_s << QStringList{} << QList<int>{0, 1};
        // The replace gives starter 1 index 3, after the 1 and 2 already handed out, sets the new
        // time and removes the disqualification.
        QTest::newRow("replace always takes a new index and lifts a disqualification")
            << 1
            << L{" 0001 RT  00:01:00.00   00", " 0002 RT  00:01:01.00   00", "d0001 RT  00:01:00.00   00",
                 "i0001 RT  00:00:54.86   00"}
            << u"54860/3/0 61000/2/0 0/0/0"_s << QStringList{} << QList<int>{0, 1};
        QTest::newRow("commands for an unknown number are listed")
            << 1 << L{"c0077 RT  00:01:00.00   00"} << u"0/0/0 0/0/0 0/0/0"_s
            << QStringList{u"StNr 0077, Lauf 1, Zeit 1:00,00"_s} << QList<int>{};
        // Number 0, a number with a non-digit and a time with a non-digit change nothing and are
        // not listed.
        QTest::newRow("number 0 and numbers that are none are ignored")
            << 1
            << L{" 0000 RT  00:01:00.00   00", " 00x1 RT  00:01:00.00   00", " 0001 RT  00:xx:00.00   00"}
            << u"0/0/0 0/0/0 0/0/0"_s << QStringList{} << QList<int>{};
    }

    void zuordnung() {
        QFETCH(int, lauf);
        QFETCH(QByteArrayList, frames);
        QFETCH(QString, erwartet);
        QFETCH(QStringList, nichtZugeordnet);
        QFETCH(QList<int>, anzeige);

        TStartListe liste;
        // The start list holds three starters with numbers 1 to 3 and no times.
        for (int nr = 1; nr <= 3; ++nr) {
            TStarter s;
            s.StartNummer = nr;
            liste.push_back(s);
        }
        QStringList zeilen;
        QList<int> letzteAnzeige;
        for (const QByteArray& frame : frames) {
            const Zuordnung z =
                ZielzeitVerarbeiten(TelegrammAuswerten(Instrument::TdcRs232, frame), lauf, liste);
            // Unassigned lines are gathered in the order of the frames.
            if (z.ergebnis == Zuordnung::Ergebnis::NichtZugeordnet)
                zeilen << z.nichtZugeordnet;
            // Only assigned frames overwrite the display values, so rows whose frames are all
            // unassigned expect an empty list.
            if (z.ergebnis == Zuordnung::Ergebnis::Zugeordnet)
                letzteAnzeige = {z.anzeige.anzeigeArt, z.anzeige.startNummer};
        }
        QStringList ist;
        for (const TStarter& s : liste) {
            ist << u"%1/%2/%3"_s.arg(s.Zeit(lauf)).arg(s.StartIndex(lauf)).arg(int(s.Disqualifiziert(lauf)));
            // Every row uses run 1 or run 2, so the other run must stay untouched at zero.
            const int anderer = lauf == 1 ? 2 : 1;
            QCOMPARE(s.Zeit(anderer), 0);
            QCOMPARE(s.StartIndex(anderer), 0);
        }
        QCOMPARE(ist.join(u' '), erwartet);
        QCOMPARE(zeilen, nichtZugeordnet);
        QCOMPARE(letzteAnzeige, anzeige);
    }

    // A starter who has a time but no start index (typed without one) keeps it,
    // and no unassigned line appears.
    void neueZeitBeiVorhandenerZeitOhneIndex() {
        // This starter has a run-1 time but index 0. The incoming finish is reported as assigned,
        // yet it changes nothing.
        TStartListe liste(1);
        liste.front().StartNummer = 5;
        liste.front().ZeitErsterLauf = 70000;
        const Zuordnung z = ZielzeitVerarbeiten(
            TelegrammAuswerten(Instrument::TdcRs232, " 0005 RT  00:00:59.76   00"), 1, liste);
        QCOMPARE(z.ergebnis, Zuordnung::Ergebnis::Zugeordnet);
        QVERIFY(!z.geaendert);
        QCOMPARE(liste.front().ZeitErsterLauf, 70000);
        QCOMPARE(liste.front().StartIndexErsterLauf, 0);
    }
};

PISTORA_TEST_MAIN(TstTelegramm)
#include "tst_telegramm.moc"
