// Closing the control window ends the program: while a timing device is
// connected, an S4 time waits or the start list has changes in no file, the
// operator is asked first, and "No" keeps everything running.

#include "rennumgebung.h"

#include "platform/portverbindung.h"
#include "support/pseudoterminal.h"
#include "support/testmain.h"
#include "timing/alges4onlineform.h"
#include "timing/decoder/s4zeile.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {
// Rennumgebung writes these three time-less records as the backup copy and loads them, so the
// starting list counts as unchanged.
TStartListe dreiStarter() {
    return {starter(1, "Anna"), starter(2, "Berta"), starter(3, "Clara")};
}

// Builds the S4 line for this impulse and time and feeds it to the form as if received; chopped(1)
// drops the last character of the built line.
void s4Impuls(TAlgeS4OnlineForm& s4, S4Impuls art, QTime zeit) {
    s4.ZeileEmpfangen(S4ZeileBauen(art, zeit).chopped(1), true);
}

// The state the program is brought into before the close; each row of schliessen_data picks one.
enum Vorher {
    Nichts,
    ZeitGetippt,
    ZeitGetipptUndGespeichert,
    StartlisteGeoeffnet,
    GeoeffnetUndGeaendert,
    S4ZielzeitWartet,
    S4GeraetVerbunden,
    NeueLeereListe,
    AusfallEingetragen,
    AusfallGespeichert,
};

} // namespace

class TestBeenden : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void schliessen_data() {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<QStringList>("gruende"); // empty: closed without a question
        const QString geraet = u"- Ein Zeitnahmegerät ist noch verbunden."_s;
        const QString s4 = u"- Beim ALGE Timer S4 wartet eine Zielzeit, die noch nicht übernommen wurde."_s;
        const QString liste = u"- Die Startliste hat Änderungen, die nicht gespeichert wurden."_s;
        // A loaded backup copy with nothing done to it asks nothing.
        QTest::newRow("backup copy loaded, nothing changed") << int(Nichts) << QStringList();
        QTest::newRow("a typed time") << int(ZeitGetippt) << QStringList{liste};
        QTest::newRow("a typed time, then saved") << int(ZeitGetipptUndGespeichert) << QStringList();
        // Opening a file leaves no unsaved changes, so no question.
        QTest::newRow("a start list opened") << int(StartlisteGeoeffnet) << QStringList();
        QTest::newRow("opened, then changed") << int(GeoeffnetUndGeaendert) << QStringList{liste};
        QTest::newRow("an S4 finish waits") << int(S4ZielzeitWartet) << QStringList{s4};
        QTest::newRow("the S4 connected") << int(S4GeraetVerbunden) << QStringList{geraet};
        // The typed time is dropped with the old list; the new empty list has nothing unsaved, so
        // no question.
        QTest::newRow("a new empty list") << int(NeueLeereListe) << QStringList();
        QTest::newRow("a d.n.s. recorded") << int(AusfallEingetragen) << QStringList{liste};
        QTest::newRow("a d.n.s. recorded, then saved") << int(AusfallGespeichert) << QStringList();
    }
    void schliessen() {
        QFETCH(int, vorher);
        QFETCH(QStringList, gruende);
        // Starts with the three records loaded from the backup copy by the queued Yes.
        Rennumgebung r(dreiStarter());
        TAlgeS4OnlineForm& s4 = r.programm->algeS4OnlineForm();
        // Created for every row, but only S4GeraetVerbunden connects to it.
        PseudoTerminal geraet;
        const QString datei = r.verzeichnis.pfad(u"rennen.stlst"_s);
        // Selects number 2 and view 1, types 0:45,67 for run 1 and presses update; 0 × 60000 +
        // 45,67 s × 1000 gives the 45670 ms checked. The list then has unsaved changes.
        const auto zeitTippen = [&r] {
            r.nummerEintippen(u"2"_s);
            r.ansichtWaehlen(1);
            r.zeitEintippen(1, u"0"_s, u"45,67"_s);
            r.aktualisieren();
            QCOMPARE(StarterMitNummer(2, r.liste())->ZeitErsterLauf, 45670);
        };
        switch (vorher) {
        case ZeitGetippt:
            zeitTippen();
            break;
        case ZeitGetipptUndGespeichert:
            zeitTippen();
            // The file name is queued before the menu entry opens its save dialog.
            r.dialoge.antworteDatei(datei);
            QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
            break;
        case StartlisteGeoeffnet:
        case GeoeffnetUndGeaendert: {
            // The file holds a fourth record, so a size of 4 shows that the file and not the
            // backup copy was loaded.
            TStartListe andere = dreiStarter();
            andere.push_back(starter(4, "Dora"));
            QCOMPARE(StartListeSchreiben(datei, TWettkampf{}, andere), 0);
            // Queues a Yes and the file name for the open entry.
            r.dialoge.antworteFrage(true);
            r.dialoge.antworteDatei(datei);
            QVERIFY(r.menu(u"Startliste/Startliste öffnen"_s));
            QCOMPARE(r.liste().size(), 4u);
            if (vorher == GeoeffnetUndGeaendert)
                zeitTippen();
            break;
        }
        case S4ZielzeitWartet:
            QVERIFY(r.menu(u"Online/ALGE Timer S4"_s));
            // A start and, 41 s later, a finish: the finish waits in the S4 window without being
            // assigned, which is the S4 reason.
            s4Impuls(s4, S4Impuls::Start, QTime(10, 0));
            s4Impuls(s4, S4Impuls::Ziel, QTime(10, 0, 41));
            break;
        case S4GeraetVerbunden:
            QVERIFY(geraet.ok());
            QVERIFY(r.menu(u"Online/ALGE Timer S4"_s));
            // Types the pseudo terminal's path into the port box and clicks connect, so a device
            // is connected at close.
            kind<ComPortComboBox>(&s4, "ComPortComboBox")->setEditText(geraet.pfad());
            s4.verbindung().knopfGeklickt();
            QVERIFY(s4.verbindung().istVerbunden());
            break;
        case NeueLeereListe:
            // A time is typed first, then Yes to the new list discards it.
            zeitTippen();
            r.dialoge.antworteFrage(true);
            QVERIFY(r.menu(u"Startliste/Neue Startliste"_s));
            QVERIFY(r.liste().empty());
            break;
        case AusfallEingetragen:
        case AusfallGespeichert:
            r.nummerEintippen(u"3"_s);
            // Records d.n.s. for number 3 in run 1 in the federation data, not in the start list,
            // and this still counts as an unsaved change.
            QTest::mouseClick(r.feld<QPushButton>("NichtAngetreten1"), Qt::LeftButton);
            QVERIFY(r.form().dokument().verbandsdaten.StarterDaten(3).NichtAngetreten[0]);
            if (vorher == AusfallGespeichert) {
                r.dialoge.antworteDatei(datei);
                QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
            }
            break;
        default:
            break;
        }
        // Clears the log so only the close's own questions are counted below.
        r.dialoge.zuruecksetzen();
        QSignalSpy geschlossen(&r.form(), &TControlForm::geschlossen);
        // A copy to show that a refused close left the list untouched.
        const TStartListe davor = r.liste();

        if (!gruende.isEmpty()) {
            // "No": nothing ends, nothing is freed.
            QVERIFY(!r.form().close());
            // The expected text: the reason lines joined by newlines, an empty line, then the
            // closing question.
            const QString frage = gruende.join(u'\n') + u"\n\nSoll das Programm trotzdem beendet werden?"_s;
            QCOMPARE(r.dialoge.fragen(), QStringList{frage});
            QCOMPARE(r.dialoge.protokoll()[0].caption, u"Programm beenden"_s);
            QCOMPARE(geschlossen.size(), 0);
            QCOMPARE(r.liste(), davor);
            QCOMPARE(s4.verbindung().istVerbunden(), vorher == S4GeraetVerbunden);
            // Yes for the second attempt.
            r.dialoge.antworteFrage(true);
        }
        QVERIFY(r.form().close());
        // The log is not reset between the attempts, so a refused first try leaves two questions:
        // the refused one and the accepted one.
        QCOMPARE(r.dialoge.fragen().size(), gruende.isEmpty() ? 0 : 2);
        QCOMPARE(geschlossen.size(), 1);
        // In every row a completed close empties the list.
        QVERIFY(r.liste().empty());
    }
};

PISTORA_TEST_MAIN(TestBeenden)
#include "tst_beenden.moc"
