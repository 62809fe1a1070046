// The RACETIME 2 download on a pseudo-terminal: the test plays the device and
// sends the export in hand-built bytes while the window keeps running.

#include "timing/racetime2downloadform.h"

#include "model/startliste.h"
#include "platform/portverbindung.h"
#include "support/guitest.h"
#include "support/pseudoterminal.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Header: STX, 10 bytes that carry no meaning, CR.
QByteArray kopf() {
    // The header is 12 bytes: STX, the ten text bytes and CR. The wrong-header case below swaps
    // this CR for LF.
    return QByteArray("\x02") + "RT2 EXPORT" + "\r";
}

// Record (30 bytes): 1-4 index, 5-8 number, 9-11 run, 12-14 marker, 15-17 -, 18 flag, 19-20 -, 21-29 ms, 30
// CR.
QByteArray satz(const char* nummer, const char* lauf, const char* marke, char flag, const char* zeit) {
    // The fields are joined without any padding, so each caller must pass exact widths: number 4,
    // run 3, marker 3 and time 9 characters. For example, 4 ("0001") + 4 + 3 + 3 + 3 spaces + 1
    // flag + 2 spaces + 9 + CR gives 30 bytes.
    QByteArray s = QByteArray("0001") + nummer + lauf + marke + "   " + flag + "  " + zeit + "\r";
    // A field of the wrong width stops a debug build here; a release build would send a misaligned
    // record without notice.
    Q_ASSERT(s.size() == 30);
    return s;
}

// ETX closes the export. A transfer only ends as a success once it arrives.
const QByteArray ende("\x03");

// The presets are a first-run time of 50000, a start index of 4 and a second-run disqualification.
// They show which values a download overwrites and which it must leave, and the expected lists use
// 50000 and 0 for a run nothing was assigned to.
TStarter starter(std::int32_t nummer) {
    TStarter s;
    s.StartNummer = nummer;
    s.ZeitErsterLauf = 50000;
    s.StartIndexErsterLauf = 4;
    s.DisqalifikationZweiterLauf = true;
    return s;
}

// Members are built in declaration order: directory, scripted dialogs, pseudo-terminal, document,
// then the form. The constructor can therefore point the form at the pty path and connect. They
// are destroyed in reverse, so the form goes before the pty it reads.
struct Download {
    Download() {
        dokument.startListe = {starter(1), starter(2)};
        form.dokumentSetzen(dokument);
        // A 400 ms wait lets the silent-line cases end well inside QTRY's default timeout. The
        // tests that must act during a transfer raise it to 10000.
        form.setWartezeitMs(400);
        form.show();
        kind<QComboBox>(&form, "ComPortComboBox")->setEditText(pty.pfad());
        QTest::mouseClick(kind<QPushButton>(&form, "ConnectButton"), Qt::LeftButton);
        // Connecting can post its own dialog message. Clearing the record here leaves only the
        // download's messages for the comparisons.
        dialoge.zuruecksetzen();
    }
    QPushButton* knopf() { return kind<QPushButton>(&form, "DownloadButton"); }
    QStringList memo() {
        const QString t = kind<QPlainTextEdit>(&form, "DownloadMemo")->toPlainText();
        // Splitting an empty string would give one empty element, so an empty memo is mapped to an
        // empty list and counts as 0 lines.
        return t.isEmpty() ? QStringList{} : t.split(u'\n');
    }
    // Clicking Download starts a transfer. Until bytes arrive, the button shows the prompt to
    // start the export on the device.
    void starten() {
        QTest::mouseClick(knopf(), Qt::LeftButton);
        QVERIFY(form.uebertragungLaeuft());
        QCOMPARE(knopf()->text(), u"Export am Ractime starten!"_s);
    }

    TemporaeresArbeitsverzeichnis verzeichnis;
    ScriptedInteraction dialoge;
    PseudoTerminal pty;
    RaceDocument dokument;
    // This is a reference into dokument, so it must be declared after it.
    TStartListe& liste = dokument.startListe;
    TRacetime2DownloadForm form;
};

} // namespace

class TstRacetime2Download : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void download_data() {
        QTest::addColumn<QByteArray>("dump");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<QList<int>>("zeiten"); // run 1 and run 2 of starters 1 and 2

        // An export with no records still ends cleanly: nothing is loaded, listed or changed.
        QTest::newRow("only header and end") << kopf() + ende << u"0 Zeiten geladen, 0 Zeiten zugeordnet"_s
                                             << 0 << QList<int>{50000, 0, 50000, 0};
        // Each of the six records differs from a valid one in a single field: marker 254, run 3, a
        // zero time, flag 0, number 0 or number 9, which is not in the list. All six are listed in
        // the memo, the message counts one as loaded and none is assigned.
        QTest::newRow("records listed but not loaded")
            << kopf() + satz("   1", "  1", "254", '1', "    61000") +
                   satz("   1", "  3", "255", '1', "    61000") +
                   satz("   1", "  1", "255", '1', "        0") +
                   satz("   1", "  1", "255", '0', "    61000") +
                   satz("   0", "  1", "255", '1', "    61000") +
                   satz("   9", "  1", "255", '1', "    61000") + ende
            << u"1 Zeiten geladen, 0 Zeiten zugeordnet"_s << 6 << QList<int>{50000, 0, 50000, 0};
        // Starter 1's first run gets 61000 and then 59000. The later record overwrites the earlier
        // one, so the expected list holds 59000, with 70000 for starter 2's second run.
        QTest::newRow("the later of two records wins")
            << kopf() + satz("   1", "  1", "255", '1', "    61000") +
                   satz("   2", "  2", "255", '1', "    70000") +
                   satz("   1", "  1", "255", '1', "    59000") + ende
            << u"3 Zeiten geladen, 3 Zeiten zugeordnet"_s << 3 << QList<int>{59000, 0, 50000, 70000};
        // The second record's CR becomes a space, so its 30 bytes run into the ETX. The transfer
        // fails, but the first record stays both applied and listed.
        QTest::newRow("record without its CR")
            << kopf() + satz("   2", "  2", "255", '1', "    70000") +
                   satz("   1", "  1", "255", '1', "    61000").replace('\r', ' ') + ende
            << u"Übertragungsfehler"_s << 1 << QList<int>{50000, 0, 50000, 70000};
        // With LF in place of the header's CR, the export is refused before any record is read, so
        // nothing is listed or stored.
        QTest::newRow("wrong header")
            << QByteArray("\x02RT2 EXPORT\n") + satz("   1", "  1", "255", '1', "    61000") + ende
            << u"Übertragungsfehler"_s << 0 << QList<int>{50000, 0, 50000, 0};
    }

    void download() {
        QFETCH(QByteArray, dump);
        QFETCH(QString, meldung);
        QFETCH(int, zeilen);
        QFETCH(QList<int>, zeiten);
        Download d;
        d.starten();
        // In small pieces, as a slow line delivers them.
        for (qsizetype i = 0; i < dump.size(); i += 7) {
            QVERIFY(d.pty.schreiben(dump.mid(i, 7)));
            QTest::qWait(5);
        }
        // This waits until the form reports the transfer over, whether it was ended by ETX or by a
        // failure.
        QTRY_VERIFY(!d.form.uebertragungLaeuft());
        // Each transfer posts exactly one message: the summary on success or the transmission
        // error.
        QCOMPARE(d.dialoge.nachrichten(), QStringList{meldung});
        QCOMPARE(d.memo().size(), zeilen);
        QCOMPARE(d.knopf()->text(), u"Download"_s);
        // front and back are starters 1 and 2, in the order Download built them.
        const TStarter& a = d.liste.front();
        const TStarter& b = d.liste.back();
        QCOMPARE((QList<int>{a.ZeitErsterLauf, a.ZeitZweiterLauf, b.ZeitErsterLauf, b.ZeitZweiterLauf}),
                 zeiten);
        // Start index and disqualification are not the download's business.
        QCOMPARE(a.StartIndexErsterLauf, 4);
        QVERIFY(b.DisqalifikationZweiterLauf);
    }

    void memoZeigtDenSatz() {
        Download d;
        d.starten();
        d.pty.schreiben(kopf() + satz("  12", "  1", "255", '1', "    61230") + ende);
        QTRY_VERIFY(!d.form.uebertragungLaeuft());
        // The memo line is the record as received, without its CR: 29 characters.
        QCOMPARE(d.memo(), QStringList{u"0001  12  1255   1      61230"_s});
    }

    void ohnePort() {
        Download d;
        // The port is closed before the click, so the click must fail at once without ever
        // entering a transfer.
        d.form.verbindung().schliessen();
        QTest::mouseClick(d.knopf(), Qt::LeftButton);
        QVERIFY(!d.form.uebertragungLaeuft());
        QCOMPARE(d.dialoge.nachrichten(), QStringList{u"Übertragungsfehler"_s});
        QCOMPARE(d.knopf()->text(), u"Download"_s);
    }

    // A record cut short: the line falls silent; the wait ends as a failure,
    // the records before it stay applied.
    void satzAbgebrochen() {
        Download d;
        d.starten();
        // The second record is cut to 20 bytes and the line then stays silent. Only the wait can
        // end this transfer.
        d.pty.schreiben(kopf() + satz("   2", "  2", "255", '1', "    70000") +
                        satz("   1", "  1", "255", '1', "    61000").left(20));
        // Once bytes arrive, the button leaves the start prompt for the receiving text.
        QTRY_COMPARE(d.knopf()->text(), u"Daten werden empfangen..."_s);
        QTRY_VERIFY(!d.form.uebertragungLaeuft());
        QCOMPARE(d.dialoge.nachrichten(), QStringList{u"Übertragungsfehler"_s});
        // The complete record before the cut stays applied, while starter 1 keeps the preset
        // 50000.
        QCOMPARE(d.liste.back().ZeitZweiterLauf, 70000);
        QCOMPARE(d.liste.front().ZeitErsterLauf, 50000);
    }

    void keinExport() {
        Download d;
        d.starten();
        // Nothing is sent, so the 400 ms wait expires and the transfer ends as a failure.
        QTRY_VERIFY(!d.form.uebertragungLaeuft());
        QCOMPARE(d.dialoge.nachrichten(), QStringList{u"Übertragungsfehler"_s});
    }

    // The operator cancels half-way: what came stays, what comes later is ignored.
    void abbrechen() {
        Download d;
        // A 10000 ms wait keeps the transfer open until the cancel click, so the timeout cannot
        // end it first.
        d.form.setWartezeitMs(10000);
        d.starten();
        d.pty.schreiben(kopf() + satz("   2", "  2", "255", '1', "    70000"));
        // Each record is applied as it arrives, not only at ETX.
        QTRY_COMPARE(d.liste.back().ZeitZweiterLauf, 70000);
        QCOMPARE(d.knopf()->text(), u"Daten werden empfangen..."_s);
        QTest::mouseClick(kind<QPushButton>(&d.form, "AbbrechenButton"), Qt::LeftButton);
        QVERIFY(!d.form.uebertragungLaeuft());
        QCOMPARE(d.dialoge.nachrichten(), QStringList{u"Übertragungsfehler"_s});
        QCOMPARE(d.knopf()->text(), u"Download"_s);
        // Bytes after the cancel, ETX included, must change no time, add no memo line and post no
        // second message.
        d.pty.schreiben(satz("   1", "  1", "255", '1', "    61000") + ende);
        QTest::qWait(100);
        QCOMPARE(d.liste.front().ZeitErsterLauf, 50000);
        QCOMPARE(d.memo().size(), 1);
        QCOMPARE(d.dialoge.nachrichten().size(), 1);
    }

    // However the operator leaves the transfer (Esc, the window's close, the
    // cancel button), it ends and the port is closed: nothing comes in later
    // into a hidden window. The times applied before are in the grid and the
    // backup copy at once; the boards keep their page.
    void verlassenBeendetUndTrennt_data() {
        QTest::addColumn<QString>("wie");
        QTest::newRow("Esc") << u"esc"_s;
        QTest::newRow("close") << u"schliessen"_s;
        QTest::newRow("cancel") << u"abbrechen"_s;
    }

    void verlassenBeendetUndTrennt() {
        QFETCH(QString, wie);
        Download d;
        int raster = 0;
        bool tafelnGezeigt = false;
        // The grid follower counts updates. The board follower records whether any message asked
        // the boards to show.
        d.dokument.folgerHinzufuegen(Folgerrolle::Raster,
                                     [&](const RaceDocument&, const Zeitmeldung&) { ++raster; });
        d.dokument.folgerHinzufuegen(Folgerrolle::Tafel, [&](const RaceDocument&, const Zeitmeldung& m) {
            tafelnGezeigt = tafelnGezeigt || m.tafelnZeigen;
        });
        d.form.setWartezeitMs(10000);
        d.starten();
        d.pty.schreiben(kopf() + satz("   2", "  2", "255", '1', "    70000"));
        QTRY_COMPARE(d.liste.back().ZeitZweiterLauf, 70000);
        // One applied record gives exactly one grid update and never asks the boards to show.
        QCOMPARE(raster, 1);
        QVERIFY(!tafelnGezeigt);
        // The backup is already written during the transfer, before the window is left.
        sicherungAbwarten();
        TWettkampf w;
        TStartListe gesichert;
        QCOMPARE(StartListeLesen(SicherungskopieDateiName, w, gesichert), 0);
        QCOMPARE(gesichert.back().ZeitZweiterLauf, 70000);

        // Each data row leaves the transfer by a different path; all three must end it and close
        // the port.
        if (wie == u"esc")
            QTest::keyClick(&d.form, Qt::Key_Escape);
        else if (wie == u"schliessen")
            d.form.close();
        else
            QTest::mouseClick(kind<QPushButton>(&d.form, "AbbrechenButton"), Qt::LeftButton);
        QVERIFY(!d.form.uebertragungLaeuft());
        QVERIFY(!d.form.verbindung().istVerbunden());
        // The connect button shows the disconnected text again.
        QCOMPARE(kind<QPushButton>(&d.form, "ConnectButton")->text(), u"Verbinden"_s);
        // A record after leaving must change no time and trigger no further grid update.
        d.pty.schreiben(satz("   1", "  1", "255", '1', "    61000") + ende);
        QTest::qWait(100);
        QCOMPARE(d.liste.front().ZeitErsterLauf, 50000);
        QCOMPARE(raster, 1);
    }
};

PISTORA_TEST_MAIN(TstRacetime2Download)
#include "tst_racetime2download.moc"
