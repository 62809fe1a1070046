// The online timing window on frames as a port hands them over: what is
// stored, shown, listed and written, and what must change nothing.

#include "timing/decoder/telegramm.h"
#include "timing/racetimeform.h"

#include "displays/anzeige.h"
#include "model/laufzeit.h"
#include "model/startliste.h"
#include "platform/interaction.h"
#include "platform/sicherungsstatus.h"
#include "support/guitest.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Aufruf holds one display call: its kind code, run, start number and the competition name seen at
// that moment. The defaulted == lets whole call lists be compared.
struct Aufruf {
    int art;
    int lauf;
    std::int32_t nummer;
    QByteArray wettkampfName;
    friend bool operator==(const Aufruf&, const Aufruf&) = default;
};

// AnzeigeProtokoll records every anzeigen call and ignores information lines.
class AnzeigeProtokoll : public Anzeige {
public:
    void anzeigen(int art, const TWettkampf& w, int lauf, const TStartListe&, std::int32_t nummer) override {
        aufrufe.push_back(
            {art, lauf, nummer, QByteArray(w.WettkampfDaten[TWettkampfDaten::WettkampfName].c_str())});
    }
    void informationenAnzeigen(const InfoZeilen&) override {}
    std::vector<Aufruf> aufrufe;
};

// All starters share club and class; only number and name differ.
TStarter starter(std::int32_t nummer, const char* name) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>(name);
    s.Verein = KurzText<>("SC Oberau");
    s.Wettkampfklasse = KurzText<>("U12");
    return s;
}

// Fenster is the fixture: three starters numbered 1 to 3, board and LED followers each feeding a
// protocol, and the window open for run 1 as TDC RS232. The form is declared last because it holds
// a reference to dokument.
struct Fenster {
    Fenster() {
        // The accuracy mode is set before any time is parsed, so the stored and shown times in the
        // assertions are fixed.
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
        dokument.startListe = {starter(1, "Anna"), starter(2, "Berta"), starter(3, "Clara")};
        dokument.folgerHinzufuegen(Folgerrolle::Tafel, AnzeigeFolger(tafel, Folgerrolle::Tafel));
        dokument.folgerHinzufuegen(Folgerrolle::Laufschrift, AnzeigeFolger(led, Folgerrolle::Laufschrift));
        form.OpenOnlineWindow(1, Instrument::TdcRs232);
    }
    QString text(const char* name) { return kind<QLineEdit>(&form, name)->text(); }
    QStringList memo(const char* name) {
        const QString t = kind<QPlainTextEdit>(&form, name)->toPlainText();
        return t.isEmpty() ? QStringList{} : t.split(u'\n');
    }
    // nr dereferences without a check, so callers pass only start numbers 1 to 3.
    TStarter& nr(int n) { return *StarterMitNummer(n, dokument.startListe); }
    // sicherung waits for the backup write, then reads it back. It gives nullopt when reading
    // fails.
    std::optional<TStartListe> sicherung() {
        TWettkampf w;
        TStartListe l;
        sicherungAbwarten();
        if (StartListeLesen(SicherungskopieDateiName, w, l) != 0)
            return std::nullopt;
        return l;
    }

    TemporaeresArbeitsverzeichnis verzeichnis;
    ScriptedInteraction dialoge;
    RaceDocument dokument;
    AnzeigeProtokoll tafel, led;
    TRaceTimeForm form{dokument};
};

} // namespace

class TstRaceTimeForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oeffnenUndLauf_data() {
        QTest::addColumn<int>("instrument");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("baud");
        // Instrument code 2 names no timer and shows the invalid-choice label. Only RS232 defaults
        // to 9600 Bd; every other choice defaults to 2400.
        QTest::newRow("RACETIME 2") << 0 << u"RACETIME 2"_s << 2400;
        QTest::newRow("REI 2") << 1 << u"REI 2"_s << 2400;
        QTest::newRow("display board") << 3 << u"TDC/Timy (Display Board)"_s << 2400;
        QTest::newRow("RS232") << 4 << u"TDC/Timy (RS232)"_s << 9600;
        QTest::newRow("other") << 2 << u"Ungültige Auswahl"_s << 2400;
    }

    void oeffnenUndLauf() {
        QFETCH(int, instrument);
        QFETCH(QString, titel);
        QFETCH(int, baud);
        Fenster f;
        // Opening again on the already open window switches instrument and run.
        f.form.OpenOnlineWindow(2, instrument);
        QVERIFY(f.form.isVisible());
        QCOMPARE(f.form.windowTitle(), u"***** ONLINE *****"_s);
        QCOMPARE(kind<QLabel>(&f.form, "ZeitmesserLabel")->text(), titel);
        QVERIFY(kind<QLabel>(&f.form, "ZeitmesserLabel")->font().bold());
        QCOMPARE(f.form.defaultBaudRate(), baud);
        QCOMPARE(f.text("LaufNummerEdit"), u"2. Lauf"_s);
        f.form.UpdateOnlineWindowLaufNummer(1);
        QCOMPARE(f.text("LaufNummerEdit"), u"1. Lauf"_s);
        QCOMPARE(kind<QPushButton>(&f.form, "ConnectButton")->text(), u"Verbinden"_s);
    }

    // One finish: the record, the edits, both displays, the backup on disk.
    void zielzeitGespeichert() {
        Fenster f;
        // The second run is selected so that the frame's time goes there.
        f.form.UpdateOnlineWindowLaufNummer(2);
        f.form.bytesEmpfangen(" 0002 RT  00:01:04.82   00\r");
        // 00:01:04.82 gives 1 × 60000 + 4820 = 64820 ms.
        QCOMPARE(f.nr(2).ZeitZweiterLauf, 64820);
        // The first finish stored in a run gets start index 1.
        QCOMPARE(f.nr(2).StartIndexZweiterLauf, 1);
        QCOMPARE(f.text("StartNummerEdit"), u"0002"_s);
        QCOMPARE(f.text("StarterNameEdit"), u"Berta"_s);
        QCOMPARE(f.text("WettkampfKlasseEdit"), u"U12"_s);
        QCOMPARE(f.text("VereinEdit"), u"SC Oberau"_s);
        QCOMPARE(f.text("LaufzeitMinutenEdit"), u"01"_s);
        QCOMPARE(f.text("LaufzeitSekundenEdit"), u"04,82 "_s);
        QCOMPARE(f.text("ComEdit"), u" 0002 RT  00:01:04,82   00"_s);
        QCOMPARE(f.memo("ComMemo"), QStringList{u" 0002 RT  00:01:04,82   00"_s});
        QCOMPARE(f.memo("NichtZugeordneteZeitenMemo"), QStringList{});
        // The call is kind 0, run 2, start number 2, with an empty name because the fixture sets
        // no competition name.
        const std::vector<Aufruf> erwartet{{0, 2, 2, {}}};
        QCOMPARE(f.tafel.aufrufe, erwartet);
        QCOMPARE(f.led.aufrufe, erwartet);
        QCOMPARE(f.sicherung().value(), f.dokument.startListe);
        QVERIFY(f.dialoge.protokoll().isEmpty());
    }

    // Impulses, totals and "next bib" lines between the run times of a real
    // RS232 output change nothing and list nothing as unassigned.
    void zeilenOhneLaufzeitAendernNichts() {
        Fenster f;
        // An impulse, a run time for start number 1 and a next-number line; only the run time is
        // stored.
        f.form.bytesEmpfangen(" 0001 C1  10:05:55.4100 00\r 0001 RT  00:00:59.76   00\rn0002\r");
        const TStartListe nachZiel = f.dokument.startListe;
        sicherungAbwarten();
        // Removing the backup means any write caused by the second batch would create the file
        // again.
        QFile::remove(SicherungskopieDateiName);
        // These lines are a C0 impulse, a TT total, a line starting with "?" and two next-number
        // lines.
        f.form.bytesEmpfangen(
            " 0002 C0  10:06:00.0000 00\r 0001 TT  00:02:00.00   00\r?0000 C1  10:07:00.0000 00\r"
            "n0000\rn0003\r");
        QCOMPARE(f.dokument.startListe, nachZiel);
        QCOMPARE(f.memo("NichtZugeordneteZeitenMemo"), QStringList{});
        // The board still holds only the one call from the first finish.
        QCOMPARE(f.tafel.aufrufe.size(), std::size_t(1));
        sicherungAbwarten();
        QVERIFY(!QFile::exists(SicherungskopieDateiName));
        // Three lines from the first batch and five from the second make 8 lines.
        QCOMPARE(f.memo("ComMemo").size(), 8);
        QCOMPARE(f.memo("ComMemo").at(2), u"n0002"_s);
        QCOMPARE(f.text("ComEdit"), u"n0003"_s);
    }

    void zweiteZielzeitNichtZugeordnet() {
        Fenster f;
        // CR LF endings. A second run time for start number 1 in the same run, and one for number
        // 9, which is not in the list.
        f.form.bytesEmpfangen(
            " 0001 RT  00:00:59.76   00\r\n 0001 RT  00:00:58.00   00\r\n 0009 RT  00:00:50.00   00\r\n");
        // The first time stays, and the later 58000 is listed instead of overwriting it.
        QCOMPARE(f.nr(1).ZeitErsterLauf, 59760);
        QCOMPARE(f.memo("NichtZugeordneteZeitenMemo"),
                 (QStringList{u"StNr 0001, Lauf 1, Zeit 0:58,00"_s, u"StNr 0009, Lauf 1, Zeit 0:50,00"_s}));
        QCOMPARE(f.text("ComEdit"), u"StNr 0009, Lauf 1, Zeit 0:50,00"_s);
        QCOMPARE(f.text("StarterNameEdit"), QString()); // no starter of that number
        // Only the first finish reaches the board.
        QCOMPARE(f.tafel.aufrufe.size(), std::size_t(1));
        // The list may be edited by the operator.
        QVERIFY(!kind<QPlainTextEdit>(&f.form, "NichtZugeordneteZeitenMemo")->isReadOnly());
    }

    void befehle() {
        Fenster f;
        // Both starters get a time, so the clear and disqualify commands below act on stored runs.
        f.form.bytesEmpfangen(" 0001 RT  00:01:00.00   00\r 0002 RT  00:01:01.00   00\r");
        // The d prefix disqualifies the starter in the current run.
        f.form.bytesEmpfangen("d0001 RT  00:01:00.00   00\r");
        QVERIFY(f.nr(1).DisqalifikationErsterLauf);
        // The c prefix clears the run's time and start index.
        f.form.bytesEmpfangen("c0002 RT  00:01:01.00   00\r");
        QCOMPARE(f.nr(2).ZeitErsterLauf, 0);
        QCOMPARE(f.nr(2).StartIndexErsterLauf, 0);
        QCOMPARE(f.tafel.aufrufe.back(), (Aufruf{5, 1, 1, {}})); // the last starter left
        // The LED board shows him too, with his time and rank, not the cleared one.
        QCOMPARE(f.led.aufrufe.back(), (Aufruf{0, 1, 1, {}}));
        // Clearing starter 1 also lifts its disqualification.
        f.form.bytesEmpfangen("c0001 RT  00:01:00.00   00\r");
        QCOMPARE(f.nr(1).DisqalifikationErsterLauf, false);
        QCOMPARE(f.tafel.aufrufe.back(), (Aufruf{5, 1, 1, {}})); // none left: the cleared one
        QCOMPARE(f.led.aufrufe.back(), (Aufruf{2, 1, 1, {}}));   // none left: the welcome text
        // The i prefix stores a time even though number 3 had none: 54860 ms with start index 1.
        f.form.bytesEmpfangen("i0003 RT  00:00:54.86   00\r");
        QCOMPARE(f.nr(3).ZeitErsterLauf, 54860);
        QCOMPARE(f.nr(3).StartIndexErsterLauf, 1);
        QCOMPARE(f.sicherung().value(), f.dokument.startListe);
        QCOMPARE(f.memo("NichtZugeordneteZeitenMemo"), QStringList{});
    }

    // Frames cut at their terminator in whatever pieces they come; a frame cut
    // short is dropped once its time-out passed and never swallows the next one.
    void rahmenUndZeitlimit() {
        Fenster f;
        f.form.OpenOnlineWindow(1, Instrument::RaceTime2);
        // 1:02.345 gives 62000 + 2345 = 62345 ms.
        const QByteArray frame = "  3  255    1:02.345  \r";
        // The frame is fed one byte at a time and assembled only at its CR.
        for (char c : frame)
            f.form.bytesEmpfangen(QByteArrayView(&c, 1));
        QCOMPARE(f.nr(3).ZeitErsterLauf, 62345);
        // A frame with no terminator. The 260 ms wait below is meant to outlast its time-out, so
        // it is dropped rather than joined to the next frame.
        f.form.bytesEmpfangen("  1  255    0:59");
        const int toene = signaltoeneBisher();
        QTest::qWait(260);
        f.form.bytesEmpfangen("  2  255    0:59.990  \r");
        QCOMPARE(f.nr(2).ZeitErsterLauf, 59990);
        QCOMPARE(f.nr(1).ZeitErsterLauf, 0);
        QCOMPARE(f.memo("ComMemo").at(1), u"unvollständig, nicht zugeordnet:   1  255    0:59"_s);
        QCOMPARE(signaltoeneBisher(), toene + 2); // the dropped frame, the finish
    }

    // A damaged frame carries no number that could be assigned: it beeps and
    // stands out in red in the received lines, and stores nothing.
    void beschaedigterRahmen() {
        Fenster f;
        f.form.OpenOnlineWindow(1, Instrument::RaceTime2);
        const int toene = signaltoeneBisher();
        // Trailing characters after the time make the frame damaged.
        f.form.bytesEmpfangen("  1  255    0:59.990 xx\r");
        QCOMPARE(f.nr(1).ZeitErsterLauf, 0);
        QCOMPARE(signaltoeneBisher(), toene + 1);
        QCOMPARE(f.memo("ComMemo"), QStringList{u"beschädigt, nicht zugeordnet:   1  255    0:59.990 xx"_s});
        const QString html = kind<QPlainTextEdit>(&f.form, "ComMemo")->document()->toHtml();
        // The damaged line is drawn in the colour #c00000.
        QVERIFY2(html.contains(u"#c00000"_s), qPrintable(html));
    }

    // A run time of zero from the device is no time: logged with its beep and
    // never stored, so the real time that follows is assigned.
    void nullzeitNieGespeichert() {
        Fenster f;
        const int toene = signaltoeneBisher();
        f.form.bytesEmpfangen(" 0002 RT  00:00:00.00   00\r");
        QCOMPARE(f.nr(2).ZeitErsterLauf, 0);
        QCOMPARE(f.nr(2).StartIndexErsterLauf, 0);
        QCOMPARE(signaltoeneBisher(), toene + 1);
        QCOMPARE(f.memo("ComMemo").constLast(), u"Laufzeit 0 nicht gespeichert: StNr 0002, Lauf 1"_s);
        QVERIFY(f.tafel.aufrufe.empty());
        // The real time that follows is stored with start index 1, because the zero counted as no
        // finish.
        f.form.bytesEmpfangen(" 0002 RT  00:01:02.50   00\r");
        QCOMPARE(f.nr(2).ZeitErsterLauf, 62500);
        QCOMPARE(f.nr(2).StartIndexErsterLauf, 1);
        QCOMPARE(f.memo("NichtZugeordneteZeitenMemo"), QStringList{});
        // A replace with zero is no time either.
        f.form.bytesEmpfangen("i0002 RT  00:00:00.00   00\r");
        QCOMPARE(f.nr(2).ZeitErsterLauf, 62500);
    }

    // Brought back from the taskbar the window keeps what it listed; only a
    // fresh opening empties the lists.
    void wiederherstellenBehaeltListen() {
        Fenster f;
        f.form.bytesEmpfangen(" 0009 RT  00:01:00.00   00\r");
        f.form.showMinimized();
        // The minimised window gets a show event as it would when restored from the taskbar;
        // neither this nor reopening from the menu empties the lists.
        QShowEvent wiederHergestellt;
        QApplication::sendEvent(&f.form, &wiederHergestellt);
        f.form.showNormal();
        f.form.OpenOnlineWindow(1, Instrument::TdcRs232); // the menu again while open
        QCOMPARE(f.memo("ComMemo"), QStringList{u" 0009 RT  00:01:00,00   00"_s});
        QCOMPARE(f.memo("NichtZugeordneteZeitenMemo"), QStringList{u"StNr 0009, Lauf 1, Zeit 1:00,00"_s});
    }

    void laufendeZeitNichtGeloggt() {
        Fenster f;
        f.form.OpenOnlineWindow(1, Instrument::TdcDisplayBoard);
        // Running times from a display board go to the edit field only: they are not logged,
        // stored or shown.
        f.form.bytesEmpfangen("  1.        0:31.4  \r");
        QCOMPARE(f.memo("ComMemo"), QStringList{});
        QCOMPARE(f.text("ComEdit"), u"  1.        0:31,4  "_s);
        QVERIFY(f.tafel.aufrufe.empty());
        QCOMPARE(f.nr(1).ZeitErsterLauf, 0);
    }

    // The window always uses the document's current competition record.
    void aktuellerWettkampf() {
        Fenster f;
        // Name and ranking mode are set after the window was built. The board call and the backup
        // must still carry them.
        f.dokument.wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsrennen");
        f.dokument.wettkampf.RanglistenModus = RanglistenModusWert::Bester;
        f.form.bytesEmpfangen(" 0001 RT  00:01:00.00   00\r");
        QCOMPARE(f.tafel.aufrufe.back().wettkampfName, QByteArray("Vereinsrennen"));
        TWettkampf w;
        TStartListe l;
        sicherungAbwarten();
        QCOMPARE(StartListeLesen(SicherungskopieDateiName, w, l), 0);
        QCOMPARE(w, f.dokument.wettkampf);
    }

    void sicherungSchlaegtFehl() {
        // The backup status is process-wide; resetting it keeps an earlier test's state out of
        // this one.
        Sicherungsstatus::instanz().zuruecksetzen();
        Fenster f;
        // A folder with the backup's name makes the write fail. One message must follow, and the
        // time is still stored.
        QVERIFY(QDir().mkdir(SicherungskopieDateiName)); // a folder in the way
        f.form.bytesEmpfangen(" 0001 RT  00:01:00.00   00\r");
        sicherungAbwarten();
        QCOMPARE(f.dialoge.nachrichten().size(), 1);
        QVERIFY(f.dialoge.nachrichten()[0].startsWith(u"Startliste konnte nicht gespeichert werden!\n"_s));
        QCOMPARE(f.nr(1).ZeitErsterLauf, 60000);
    }

    void startlisteGeaendert() {
        Fenster f;
        f.form.bytesEmpfangen(" 0002 RT  00:01:00.00   00\r");
        QCOMPARE(f.text("StarterNameEdit"), u"Berta"_s);
        // Once number 2 is gone and the list is handed over, the number shown has no starter, so
        // the name field clears.
        f.dokument.startListe.remove_if([](const TStarter& s) { return s.StartNummer == 2; });
        f.form.UpdateOnlineWindowStartListe(f.dokument.startListe);
        QCOMPARE(f.text("StarterNameEdit"), QString());
    }

    void zeigenLeertMemos() {
        Fenster f;
        f.form.bytesEmpfangen(" 0009 RT  00:01:00.00   00\r");
        // Unlike a restore, closing and then opening again empties both lists.
        f.form.close();
        f.form.OpenOnlineWindow(1, Instrument::TdcRs232);
        QCOMPARE(f.memo("ComMemo"), QStringList{});
        QCOMPARE(f.memo("NichtZugeordneteZeitenMemo"), QStringList{});
    }
};

PISTORA_TEST_MAIN(TstRaceTimeForm)
#include "tst_racetimeform.moc"
