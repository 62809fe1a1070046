// The start list commands of the control window's menu.

#include "rennumgebung.h"
#include "support/testmain.h"

#include "preparation/startlistenform.h"

#include <QAbstractItemView>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {
// Each starter gets a run-1 time of 60000 plus its number and a run-1 start index equal to its
// position (1, 2, 3 …), so every starter has a run-1 result.
TStartListe liste(std::initializer_list<std::pair<int, const char*>> starter_) {
    TStartListe l;
    int index = 0;
    for (const auto& [nummer, name] : starter_)
        l.push_back(starter(nummer, name, 60000 + nummer, ++index));
    return l;
}

QStringList namen(const TStartListe& l) {
    QStringList n;
    for (const TStarter& s : l)
        n << QString::fromLatin1(s.Name.c_str());
    return n;
}

// Anna and Bea in U12, Carl in U14; Bea has a result in both runs.
TStartListe zweiKlassen() {
    TStartListe l = liste({{1, "Anna"}, {2, "Bea"}, {3, "Carl"}});
    // The list is reached by iterator, not by index, to get the second element.
    TStarter& bea = *std::next(l.begin());
    bea.ZeitZweiterLauf = 55000;
    bea.StartIndexZweiterLauf = 1;
    l.back().Wettkampfklasse = KurzText<>("U14");
    return l;
}

QTableView* grid(TStartListenForm& form) {
    return kind<QTableView>(&form, "StarterStringGrid");
}

// One column of the grid, top to bottom.
QStringList gridSpalte(TStartListenForm& form, int spalte) {
    QStringList texte;
    const QAbstractItemModel* modell = grid(form)->model();
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile)
        texte << modell->index(zeile, spalte).data().toString();
    return texte;
}

// Drops the grid's filter box down and clicks the entry with that text.
void filterWaehlen(TStartListenForm& form, const QString& text) {
    auto* box = kind<QComboBox>(&form, "KlassenComboBox");
    box->showPopup();
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    QAbstractItemView* ansicht = box->view();
    const QRect rechteck = ansicht->visualRect(ansicht->model()->index(index, 0));
    QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, rechteck.center());
    QTRY_VERIFY(!ansicht->isVisible());
}

TWettkampf mitKlassen() {
    TWettkampf w;
    w.KlassenListe.push_back({KurzText<>("U12"), u'm', 2013, 2014});
    w.KlassenListe.push_back({KurzText<>("U14"), u'w', 2011, 2012});
    return w;
}
} // namespace

class TestStartlistenBefehle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    // Every command that changes the list has the audience displays show the
    // list as it is now, so they never keep showing what is gone.
    void listenBefehleFrischenDieAnzeigenAuf_data() {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("entfernen") << u"Starter/aus Startliste entfernen"_s;
        QTest::newRow("1. Lauf annullieren") << u"Starter/1. Lauf annullieren"_s;
        QTest::newRow("2. Lauf annullieren") << u"Starter/2. Lauf annullieren"_s;
        QTest::newRow("ruecksetzen") << u"Startliste/Startliste rücksetzen"_s;
        QTest::newRow("neue Startliste") << u"Startliste/Neue Startliste"_s;
        QTest::newRow("oeffnen") << u"Startliste/Startliste öffnen"_s;
    }
    void listenBefehleFrischenDieAnzeigenAuf() {
        QFETCH(QString, befehl);
        // The queued answers serve every row: "yes" for the question, and a file that does not
        // exist for opening. Even that failed open still counts as one list change.
        Rennumgebung r(liste({{1, "Anna"}, {2, "Bea"}}));
        r.nummerEintippen(u"2"_s);
        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(r.verzeichnis.pfad(u"fehlt.stlst"_s));
        // The counter goes from 0 to exactly 1, so each command refreshes the displays once.
        QCOMPARE(r.anzeige.listeGeaendert, 0);
        QVERIFY(r.menu(befehl));
        QCOMPARE(r.anzeige.listeGeaendert, 1);
    }

    void entfernen_data() {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QStringList>("bleiben");
        const QString rest = u" aus der Startliste entfernen?"_s;
        QTest::newRow("zweiter von drei")
            << u"2"_s << u"Starter mit Startnummer 2, Bea"_s + rest << QStringList{u"Anna"_s, u"Carl"_s};
        QTest::newRow("erster") << u"1"_s << u"Starter mit Startnummer 1, Anna"_s + rest
                                << QStringList{u"Bea"_s, u"Carl"_s};
        QTest::newRow("letzter") << u"3"_s << u"Starter mit Startnummer 3, Carl"_s + rest
                                 << QStringList{u"Anna"_s, u"Bea"_s};
        // Two starters share number 4. Typing 4 picks the first one, Dora, and only she is
        // removed, while Emil stays in his place.
        QTest::newRow("doppelte Nummer: der erste") << u"4"_s << u"Starter mit Startnummer 4, Dora"_s + rest
                                                    << QStringList{u"Anna"_s, u"Bea"_s, u"Emil"_s, u"Carl"_s};
    }
    void entfernen() {
        QFETCH(QString, nummer);
        QFETCH(QString, frage);
        QFETCH(QStringList, bleiben);
        const bool doppelt = nummer == u"4"_s;
        TStartListe start = doppelt ? liste({{1, "Anna"}, {4, "Dora"}, {2, "Bea"}, {4, "Emil"}, {3, "Carl"}})
                                    : liste({{1, "Anna"}, {2, "Bea"}, {3, "Carl"}});
        Rennumgebung r(start);
        r.nummerEintippen(nummer);
        const TStartListe vorher = r.liste();

        // "No" keeps everything.
        QVERIFY(r.menu(u"Starter/aus Startliste entfernen"_s));
        QCOMPARE(r.liste(), vorher);
        QVERIFY(r.form().aktuellerStarter());
        QVERIFY(!r.sicherungskopie());

        r.dialoge.zuruecksetzen();
        r.dialoge.antworteFrage(true);
        QVERIFY(r.menu(u"Starter/aus Startliste entfernen"_s));
        QCOMPARE(r.dialoge.fragen(), QStringList{frage});
        QCOMPARE(r.dialoge.protokoll()[0].caption, u"Starter aus Startliste löschen"_s);
        QCOMPARE(namen(r.liste()), bleiben);
        // After removal there is no current starter, so no later command can act on the competitor
        // who is gone.
        QVERIFY(!r.form().aktuellerStarter());
        // The fields are emptied without a complaint about the empty number.
        QVERIFY(r.dialoge.nachrichten().isEmpty());
        for (const char* name :
             {"StartNummerEdit", "StarterNameEdit", "VereinEdit", "WettkampfKlasseEdit", "Lauf1MinutenEdit",
              "Lauf1SekundenEdit", "Lauf2MinutenEdit", "Lauf2SekundenEdit"})
            QVERIFY2(r.text(name).isEmpty(), name);
        QCOMPARE(namen(*r.sicherungskopie()), bleiben);

        // The button afterwards stores nothing and sends -1.
        r.ansichtWaehlen(1);
        r.aktualisieren();
        // -1 is the start number sent to the displays when there is no current starter.
        QCOMPARE(r.anzeige.aufrufe.back().startNummer, -1);
    }

    // After loading the backup copy the current competitor is the last one
    // with a run-1 result, which may be the second of two with one number:
    // the competitor named in the question is the one removed.
    void entferntDenGenanntenBeiDoppelterNummer() {
        // Fritz loses his run-1 start index, so Emil (index 2) is the last with a run-1 result and
        // becomes the current starter after loading, even though Dora has the same number.
        TStartListe start = liste({{4, "Dora"}, {4, "Emil"}, {5, "Fritz"}});
        start.back().StartIndexErsterLauf = 0;
        Rennumgebung r(start);
        QCOMPARE(QString::fromLatin1(r.form().aktuellerStarter()->Name.c_str()), u"Emil"_s);
        r.dialoge.antworteFrage(true);
        QVERIFY(r.menu(u"Starter/aus Startliste entfernen"_s));
        QCOMPARE(r.dialoge.fragen(),
                 QStringList{u"Starter mit Startnummer 4, Emil aus der Startliste entfernen?"_s});
        // Dora stays: the competitor removed is the one named in the question, not the first one
        // found by number.
        QCOMPARE(namen(r.liste()), (QStringList{u"Dora"_s, u"Fritz"_s}));
    }

    void ohneAktuellenStarter_data() {
        QTest::addColumn<QString>("eintrag");
        QTest::newRow("Daten ändern") << u"Starter/Daten ändern"_s;
        QTest::newRow("entfernen") << u"Starter/aus Startliste entfernen"_s;
        QTest::newRow("1. Lauf") << u"Starter/1. Lauf annullieren"_s;
        QTest::newRow("2. Lauf") << u"Starter/2. Lauf annullieren"_s;
    }
    void ohneAktuellenStarter() {
        QFETCH(QString, eintrag);
        // Number 5 is not in the list. Each command only reports it; the single recorded
        // interaction shows that no question was asked.
        Rennumgebung r(liste({{1, "Anna"}}));
        r.nummerEintippen(u"5"_s);
        QVERIFY(r.menu(eintrag));
        QCOMPARE(r.dialoge.nachrichten(), QStringList{u"Keine gültige Startnummer!"_s});
        QCOMPARE(r.dialoge.protokoll().size(), 1);
        QCOMPARE(r.liste().size(), 1u);
        QVERIFY(!r.sicherungskopie());
    }

    void annullieren_data() {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("titel");
        QTest::newRow("1. Lauf") << 1 << u"Ersten Lauf für Startnummer 2, Bea annulieren?"_s
                                 << u"1. Lauf annulieren"_s;
        QTest::newRow("2. Lauf") << 2 << u"Zweiten Lauf für Startnummer 2, Bea annulieren?"_s
                                 << u"2. Lauf annulieren"_s;
    }
    void annullieren() {
        QFETCH(int, lauf);
        QFETCH(QString, frage);
        QFETCH(QString, titel);
        TStartListe start = liste({{1, "Anna"}, {2, "Bea"}});
        for (TStarter& s : start) {
            s.ZeitZweiterLauf = 50000;
            s.StartIndexZweiterLauf = 1;
            // Disqualifiziert(lauf) gives a reference, so this sets the disqualification for the
            // run under test.
            s.Disqualifiziert(lauf) = true;
            s.GrundDerDisqualifikation = KurzText<>("Tor 3");
        }
        Rennumgebung r(start);
        r.nummerEintippen(u"2"_s);
        const QString sekundenVorher = r.text(lauf == 1 ? "Lauf1SekundenEdit" : "Lauf2SekundenEdit");
        r.dialoge.antworteFrage(true);
        QVERIFY(r.menu(lauf == 1 ? u"Starter/1. Lauf annullieren"_s : u"Starter/2. Lauf annullieren"_s));
        QCOMPARE(r.dialoge.fragen(), QStringList{frage});
        QCOMPARE(r.dialoge.protokoll()[0].caption, titel);

        const TStarter& s = r.liste().back();
        // Cancelling a run clears its time, start index and disqualification. The reason text is
        // kept, as the next check shows.
        QCOMPARE(s.Zeit(lauf), 0);
        QCOMPARE(s.StartIndex(lauf), 0);
        QVERIFY(!s.Disqualifiziert(lauf));
        QCOMPARE(s.GrundDerDisqualifikation, "Tor 3");
        // 3 - lauf maps 1 to 2 and 2 to 1: the other run.
        QVERIFY(s.Zeit(3 - lauf) > 0); // the other run stays
        // Only the current starter changes; the first starter matches its value before the
        // command.
        QCOMPARE(r.liste().front(), start.front());
        // The window still shows the old values; no backup copy is written.
        QCOMPARE(r.text(lauf == 1 ? "Lauf1SekundenEdit" : "Lauf2SekundenEdit"), sekundenVorher);
        QVERIFY(r.form().aktuellerStarter());
        QVERIFY(!r.sicherungskopie());
    }

    void ruecksetzen() {
        TStartListe start = liste({{1, "Anna"}, {2, "Bea"}});
        start.front().DisqalifikationZweiterLauf = true;
        start.front().GrundDerDisqualifikation = KurzText<>("Tor 3");
        Rennumgebung r(start);
        r.nummerEintippen(u"1"_s);

        // With no answer queued the question is answered "No", so nothing changes.
        QVERIFY(r.menu(u"Startliste/Startliste rücksetzen"_s)); // "No"
        QCOMPARE(r.liste(), start);
        QVERIFY(r.form().aktuellerStarter());

        r.dialoge.zuruecksetzen();
        r.dialoge.antworteFrage(true);
        QVERIFY(r.menu(u"Startliste/Startliste rücksetzen"_s));
        QCOMPARE(r.dialoge.fragen(),
                 QStringList{u"Alle eingetragenen Zeiten werden gelöscht! Trotzdem fortfahren?"_s});
        QCOMPARE(r.dialoge.protokoll()[0].caption, u"Rücksetzen der Startliste"_s);
        // Numbers, order and classes are kept; every time, start index and disqualification is
        // cleared.
        QCOMPARE(nummern(r.liste()), (QList<int>{1, 2}));
        for (const TStarter& s : r.liste()) {
            QCOMPARE(s.ZeitErsterLauf, 0);
            QCOMPARE(s.ZeitZweiterLauf, 0);
            QCOMPARE(s.StartIndexErsterLauf, 0);
            QCOMPARE(s.StartIndexZweiterLauf, 0);
            QVERIFY(!s.DisqalifikationErsterLauf && !s.DisqalifikationZweiterLauf);
            QCOMPARE(s.Wettkampfklasse, "U12");
        }
        // The disqualification reason is kept, as it is when a single run is cancelled.
        QCOMPARE(r.liste().front().GrundDerDisqualifikation, "Tor 3");
        QVERIFY(!r.form().aktuellerStarter());
        QVERIFY(r.text("StarterNameEdit").isEmpty());
        QVERIFY(!r.sicherungskopie());
    }

    void neueStartlisteBehaeltDieKlassen() {
        TWettkampf w = mitKlassen();
        // Values set away from their defaults, so the checks below can tell what a new list keeps
        // and what it resets.
        w.RanglistenModus = 1;
        w.Sonderwertungen.SW1Name = KurzText<>("Clubwertung");
        w.Sonderwertungen.SWDamen = true;
        w.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft");
        Rennumgebung r(liste({{1, "Anna"}}), w);
        r.nummerEintippen(u"1"_s);
        r.dialoge.antworteFrage(true);
        QVERIFY(r.menu(u"Startliste/Neue Startliste"_s));
        QCOMPARE(
            r.dialoge.fragen(),
            QStringList{u"Die aktuelle Startliste ist evtl. noch nicht gespeichert! Trotzdem löschen?"_s});
        QCOMPARE(r.dialoge.protokoll()[0].caption, u"Startliste löschen"_s);
        QVERIFY(r.liste().empty());
        QVERIFY(!r.form().aktuellerStarter());
        QVERIFY(r.text("StartNummerEdit").isEmpty());
        QCOMPARE(r.wettkampf().KlassenListe, w.KlassenListe);
        QCOMPARE(r.wettkampf().RanglistenModus, 1);
        // The special scoring name goes back to "Vereinswertung", and the women's flag and the
        // competition name are cleared, while the classes and the ranking mode are kept.
        QCOMPARE(r.wettkampf().Sonderwertungen.SW1Name, "Vereinswertung");
        QVERIFY(!r.wettkampf().Sonderwertungen.SWDamen);
        QVERIFY(r.wettkampf().WettkampfDaten[TWettkampfDaten::WettkampfName].empty());
        QVERIFY(!r.sicherungskopie());

        // Adding works at once: the entry dialog opens instead of the hint to load classes.
        r.dialoge.zuruecksetzen();
        ModalAufpasser aufpasser;
        QVERIFY(r.menu(u"Starter/zur Startliste hinzufügen"_s));
        QVERIFY(r.dialoge.nachrichten().isEmpty());
        // Adding works because the classes were kept, and it writes a backup copy.
        QVERIFY(r.sicherungskopie());
    }

    void hinzufuegenOhneKlassen() {
        Rennumgebung r;
        QVERIFY(r.menu(u"Starter/zur Startliste hinzufügen"_s));
        QCOMPARE(r.dialoge.nachrichten(),
                 QStringList{u"Bitte zuerst Wettkampf-Textdatei laden (Wertungsklassen)!"_s});
        // Without classes the starter dialog is never shown and no backup copy is written.
        QVERIFY(!r.programm->starterForm().isVisible());
        QVERIFY(!r.sicherungskopie());
    }

    void datenAendernSuchtDieNummerNeu() {
        Rennumgebung r(liste({{1, "Anna"}, {2, "Bea"}}));
        r.nummerEintippen(u"2"_s);
        // The number field shows what the operator typed last; the command writes the
        // competitor's number back and looks it up again.
        r.feld<QLineEdit>("StartNummerEdit")->setText(u"1"_s);
        // The time is changed straight in the list, bypassing the window. The fields below show
        // 75000 read back fresh as "1" minute and "15,000" seconds.
        StarterMitNummer(2, r.liste())->ZeitErsterLauf = 75000;
        ModalAufpasser aufpasser;
        QVERIFY(r.menu(u"Starter/Daten ändern"_s));
        QVERIFY(r.dialoge.nachrichten().isEmpty());
        QCOMPARE(r.text("StartNummerEdit"), u"2"_s);
        QCOMPARE(r.text("StarterNameEdit"), u"Bea"_s);
        QCOMPARE(r.text("Lauf1MinutenEdit"), u"1"_s);
        QCOMPARE(r.text("Lauf1SekundenEdit"), u"15,000"_s);
        QCOMPARE(r.form().aktuellerStarter()->StartNummer, 2);
        QVERIFY(r.sicherungskopie());
    }

    void oeffnen_data() {
        QTest::addColumn<QString>("dateiName");
        QTest::addColumn<bool>("gelesen");
        QTest::newRow(".stlst") << u"rennen.stlst"_s << true;
        // Only the lowercase ".stlst" name is read. An uppercase ending or no ending leaves the
        // old list of one starter in place, with no message.
        QTest::newRow("LISTE.STLST") << u"LISTE.STLST"_s << false;
        QTest::newRow("ohne Endung") << u"rennen"_s << false;
    }
    void oeffnen() {
        QFETCH(QString, dateiName);
        QFETCH(bool, gelesen);
        Rennumgebung r(liste({{1, "Anna"}}));
        QCOMPARE(StartListeSchreiben(r.verzeichnis.pfad(dateiName), mitKlassen(),
                                     liste({{7, "Gustl"}, {8, "Hans"}})),
                 0);
        r.nummerEintippen(u"1"_s);
        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(r.verzeichnis.pfad(dateiName));
        QVERIFY(r.menu(u"Startliste/Startliste öffnen"_s));
        QCOMPARE(
            r.dialoge.fragen(),
            QStringList{u"Die aktuelle Startliste ist evtl. noch nicht gespeichert! Trotzdem öffnen?"_s});
        QCOMPARE(r.dialoge.protokoll()[0].caption, u"Startliste öffnen"_s);
        // The second interaction is the open dialog. Its filter is the caption, and it proposes no
        // file name.
        QCOMPARE(r.dialoge.protokoll()[1].art, ScriptedInteraction::Art::Oeffnen);
        QCOMPARE(r.dialoge.protokoll()[1].caption, u"Startlisten-Dateien (*.stlst)|*.stlst"_s);
        QVERIFY(r.dialoge.protokoll()[1].extra.isEmpty());
        QCOMPARE(r.dialoge.nachrichten(), QStringList());
        QCOMPARE(nummern(r.liste()), gelesen ? (QList<int>{7, 8}) : (QList<int>{1}));
        // The environment was built with no classes, so the count stays 0 when the file is not
        // read.
        QCOMPARE(r.wettkampf().KlassenListe.size(), gelesen ? 2u : 0u);
        // Even when the file was not read, the current starter is cleared.
        QVERIFY(!r.form().aktuellerStarter());
        // No competitor is shown that is not the current one any more.
        QVERIFY(r.text("StarterNameEdit").isEmpty());
        QVERIFY(!r.sicherungskopie());
        // The working directory, where the backup copy lives, stays.
        QCOMPARE(QDir::currentPath(), r.verzeichnis.pfad());
    }

    void oeffnenAbgebrochen() {
        Rennumgebung r(liste({{1, "Anna"}}));
        r.nummerEintippen(u"1"_s);
        // Answering "No" to the question means the file dialog is never opened.
        QVERIFY(r.menu(u"Startliste/Startliste öffnen"_s)); // "No": no file dialog
        QCOMPARE(r.dialoge.protokoll().size(), 1);
        r.dialoge.zuruecksetzen();
        r.dialoge.antworteFrage(true);
        // An empty path answers the file dialog as cancelled; the list and the current starter
        // stay.
        r.dialoge.antworteDatei(QString()); // cancelled
        QVERIFY(r.menu(u"Startliste/Startliste öffnen"_s));
        QCOMPARE(nummern(r.liste()), QList<int>{1});
        QVERIFY(r.form().aktuellerStarter());
    }

    void speichern() {
        Rennumgebung r(liste({{1, "Anna"}, {2, "Bea"}}), mitKlassen());
        // The path is given without an ending, and the file is saved as rennen.stlst.
        r.dialoge.antworteDatei(r.verzeichnis.pfad(u"rennen"_s));
        QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
        QCOMPARE(r.dialoge.protokoll()[0].art, ScriptedInteraction::Art::Speichern);
        QCOMPARE(r.dialoge.protokoll()[0].caption, u"Startlisten-Dateien (*.stlst)|*.stlst"_s);
        QCOMPARE(r.dialoge.nachrichten(), QStringList{u"Aktuelle Startliste gespeichert!"_s});
        QFile datei(r.verzeichnis.pfad(u"rennen.stlst"_s));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), StartListeAbbild(r.wettkampf(), r.liste()));
        // The file size is a fixed part plus fixed amounts per entry; for this list it is 10876
        // bytes.
        QCOMPARE(datei.size(), 8212 + 2 * 272 + 2 * 1060);

        // The file chosen last is offered again; cancelling is reported.
        r.dialoge.zuruecksetzen();
        // No file answer is queued this time, so the dialog proposes the last file and then counts
        // as cancelled.
        QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
        QCOMPARE(r.dialoge.protokoll()[0].extra, r.verzeichnis.pfad(u"rennen.stlst"_s));
        QCOMPARE(r.dialoge.nachrichten(), QStringList{u"Startliste konnte nicht gespeichert werden!"_s});
    }

    void speichernMitLangemPfad() {
        Rennumgebung r(liste({{1, "Anna"}}));
        QString ordner = r.verzeichnis.pfad();
        // Segments are added until the folder path is at least 300 characters long.
        while (ordner.size() < 300)
            ordner += u"/Rennen der Saison 2027"_s;
        QVERIFY(QDir().mkpath(ordner));
        const QString datei = ordner + u"/Vereinsmeisterschaft.stlst"_s;
        r.dialoge.antworteDatei(datei);
        QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
        QCOMPARE(r.dialoge.nachrichten(), QStringList{u"Aktuelle Startliste gespeichert!"_s});
        QVERIFY(QFile::exists(datei)); // the whole path, not its first 255 characters
    }

    void speichernOhneSchreibrecht() {
        Rennumgebung r(liste({{1, "Anna"}}));
        // A regular file where the folder should be: no process can create the file.
        QFile blockade(r.verzeichnis.pfad(u"datei"_s));
        QVERIFY(blockade.open(QIODevice::WriteOnly));
        blockade.close();
        r.dialoge.antworteDatei(r.verzeichnis.pfad(u"datei/x.stlst"_s));
        QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
        QCOMPARE(r.dialoge.nachrichten(), QStringList{u"Startliste konnte nicht gespeichert werden!"_s});
    }

    void startlisteAnzeigen() {
        Rennumgebung r(liste({{1, "Anna"}}));
        QVERIFY(!r.programm->startListenForm().isVisible());
        QVERIFY(r.menu(u"Startliste/Startliste anzeigen"_s));
        QVERIFY(r.programm->startListenForm().isVisible());
    }

    // The command always starts with every starter, whether the window was
    // closed with a class chosen or is still open with one.
    void startlisteAnzeigenSetztDenFilterZurueck() {
        Rennumgebung r(zweiKlassen());
        TStartListenForm& form = r.programm->startListenForm();
        const QStringList alle = {u"Anna"_s, u"Bea"_s, u"Carl"_s};
        QVERIFY(r.menu(u"Startliste/Startliste anzeigen"_s));
        QCOMPARE(gridSpalte(form, 1), alle);

        filterWaehlen(form, u"U14"_s);
        // After the click the filter reports the chosen class, and the grid shows only Carl.
        QCOMPARE(form.WettkampfKlassenFilter(), u"U14"_s);
        QCOMPARE(gridSpalte(form, 1), QStringList{u"Carl"_s});
        QVERIFY(r.menu(u"Startliste/Startliste anzeigen"_s));
        // Triggering the command again while the window is open resets the filter to "Alle" and
        // shows every starter.
        QCOMPARE(form.WettkampfKlassenFilter(), u"Alle"_s);
        QCOMPARE(gridSpalte(form, 1), alle);

        filterWaehlen(form, u"U12"_s);
        form.close();
        QVERIFY(r.menu(u"Startliste/Startliste anzeigen"_s));
        QVERIFY(form.isVisible());
        QCOMPARE(form.WettkampfKlassenFilter(), u"Alle"_s);
        QCOMPARE(gridSpalte(form, 1), alle);
    }

    // The open grid follows every command that changes the list: it shows the
    // list as it is now, with the class filter kept for changes of single
    // starters and set back to "Alle" when the whole list was replaced.
    void gridFolgtDenListenbefehlen_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("startfolge1");
        QTest::addColumn<QStringList>("startfolge2");
        // Columns 9 and 10 hold the run-1 and run-2 start order. Removing Bea under the U12 filter
        // leaves only Anna, with 1 and 0.
        QTest::newRow("entfernen") << u"Starter/aus Startliste entfernen"_s << u"U12"_s
                                   << QStringList{u"Anna"_s} << QStringList{u"1"_s} << QStringList{u"0"_s};
        // Cancelling run 1 resets Bea's run-1 index from 2 to 0, and her run-2 index 1 stays.
        QTest::newRow("1. Lauf annullieren")
            << u"Starter/1. Lauf annullieren"_s << u"U12"_s << QStringList{u"Anna"_s, u"Bea"_s}
            << QStringList{u"1"_s, u"0"_s} << QStringList{u"0"_s, u"1"_s};
        QTest::newRow("2. Lauf annullieren")
            << u"Starter/2. Lauf annullieren"_s << u"U12"_s << QStringList{u"Anna"_s, u"Bea"_s}
            << QStringList{u"1"_s, u"2"_s} << QStringList{u"0"_s, u"0"_s};
        QTest::newRow("ruecksetzen") << u"Startliste/Startliste rücksetzen"_s << u"U12"_s
                                     << QStringList{u"Anna"_s, u"Bea"_s} << QStringList{u"0"_s, u"0"_s}
                                     << QStringList{u"0"_s, u"0"_s};
        // Replacing the list resets the filter to "Alle"; the new list is empty.
        QTest::newRow("neue Startliste") << u"Startliste/Neue Startliste"_s << u"Alle"_s << QStringList{}
                                         << QStringList{} << QStringList{};
        // Opening the file shows Gustl and Hans with run-1 order 1 and 2, under the filter reset
        // to "Alle".
        QTest::newRow("oeffnen") << u"Startliste/Startliste öffnen"_s << u"Alle"_s
                                 << QStringList{u"Gustl"_s, u"Hans"_s} << QStringList{u"1"_s, u"2"_s}
                                 << QStringList{u"0"_s, u"0"_s};
    }
    void gridFolgtDenListenbefehlen() {
        QFETCH(QString, befehl);
        QFETCH(QString, filter);
        QFETCH(QStringList, namen);
        QFETCH(QStringList, startfolge1);
        QFETCH(QStringList, startfolge2);
        Rennumgebung r(zweiKlassen());
        const QString datei = r.verzeichnis.pfad(u"rennen.stlst"_s);
        QCOMPARE(StartListeSchreiben(datei, mitKlassen(), liste({{7, "Gustl"}, {8, "Hans"}})), 0);
        TStartListenForm& form = r.programm->startListenForm();
        QVERIFY(r.menu(u"Startliste/Startliste anzeigen"_s));
        // The U12 filter is set before the command, so each row shows whether the command keeps
        // the filter or resets it.
        filterWaehlen(form, u"U12"_s);
        QCOMPARE(gridSpalte(form, 1), (QStringList{u"Anna"_s, u"Bea"_s}));
        r.nummerEintippen(u"2"_s);

        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(datei);
        QVERIFY(r.menu(befehl));
        QVERIFY(form.isVisible());
        QCOMPARE(form.WettkampfKlassenFilter(), filter);
        QCOMPARE(gridSpalte(form, 1), namen);
        QCOMPARE(gridSpalte(form, 9), startfolge1);
        QCOMPARE(gridSpalte(form, 10), startfolge2);
    }

    void spaetereEintraegeTunNochNichts() {
        Rennumgebung r(liste({{1, "Anna"}}));
        const TStartListe vorher = r.liste();
        for (const QString& eintrag :
             {u"Starter/Teilnehmerliste drucken/alphabetisch"_s, u"Online/Microgate RACETIME 2/Zeitnahme"_s,
              u"Online/ALGE Timer S4"_s, u"Online/LED Großanzeige"_s, u"Ranglisten/Urkunden"_s}) {
            // Each entry must exist in the menu; afterwards no dialog is recorded and the list is
            // unchanged.
            QVERIFY2(r.menu(eintrag), qPrintable(eintrag));
        }
        QVERIFY(r.dialoge.protokoll().isEmpty());
        QCOMPARE(r.liste(), vorher);
    }
};

PISTORA_TEST_MAIN(TestStartlistenBefehle)
#include "tst_startlistenbefehle.moc"
