// A federation race at the control window: d.n.s. and d.n.f. recorded with
// the buttons and keys beside the disqualification, the gate of a
// disqualification, and the companion file of the additions beside every
// start list the window writes or reads, the backup copy included.

#include "rennumgebung.h"
#include "support/ranglistenpdf.h"
#include "support/testmain.h"
#include "support/verbandsrennen.h"

#include "model/rennendatei.h"
#include "platform/codepage.h"

#include <QDir>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
constexpr std::int32_t Sekunde = 1000;

// Forty competitors; all but 5, 9, 17 and 23 have a time in run 1.
TStartListe vierzigStarter() {
    TStartListe liste;
    for (int nummer = 1; nummer <= 40; ++nummer) {
        const QByteArray name = "Starter " + QByteArray::number(nummer);
        const bool ohneZeit = nummer == 5 || nummer == 9 || nummer == 17 || nummer == 23;
        liste.push_back(starter(nummer, name.constData(), ohneZeit ? 0 : 45 * Sekunde + nummer * 100,
                                ohneZeit ? 0 : nummer));
    }
    return liste;
}

TVerbandsdaten& daten(Rennumgebung& r) {
    return r.form().dokument().verbandsdaten;
}

// The companion of the backup copy, read back once the backup writer is done.
std::optional<TVerbandsdaten> sicherungsBegleitdatei() {
    sicherungAbwarten();
    TVerbandsdaten gelesen;
    if (!QFile::exists(BegleitdateiName(SicherungskopieDateiName)) ||
        !BegleitdateiLesen(SicherungskopieDateiName, gelesen))
        return std::nullopt;
    return gelesen;
}

QString knopfName(bool nichtAngetreten, int lauf) {
    return (nichtAngetreten ? u"NichtAngetreten"_s : u"NichtImZiel"_s) + QString::number(lauf);
}

QPushButton* knopf(Rennumgebung& r, bool nichtAngetreten, int lauf) {
    return r.feld<QPushButton>(knopfName(nichtAngetreten, lauf).toLatin1().constData());
}

// The control window as the active window, so that its keys reach it.
void aktivieren(Rennumgebung& r) {
    r.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&r.form()));
}

// What the operator does: the run, the number, then the button or its key.
void ausfallEintragen(Rennumgebung& r, std::int32_t nummer, int lauf, bool nichtAngetreten, bool perTaste) {
    r.laufWaehlen(lauf);
    r.nummerEintippen(QString::number(nummer));
    if (perTaste)
        QTest::keyClick(r.feld<QLineEdit>("StartNummerEdit"), nichtAngetreten ? Qt::Key_S : Qt::Key_Z,
                        Qt::AltModifier);
    else
        QTest::mouseClick(knopf(r, nichtAngetreten, lauf), Qt::LeftButton);
}

struct Aufnahme {
    std::int32_t nummer;
    int lauf;
    bool nichtAngetreten;
    bool perTaste;
};
} // namespace

class TestVerbandsrennen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    // A race of 40: d.n.s. and d.n.f. in both runs, by button and by key. The
    // boards, the backup copy and its companion follow every one; a time
    // stored later clears it; a saved list's companion holds them; a restart
    // from the backup copy brings them back.
    void vierzigStarterBeideLaeufe() {
        const Aufnahme aufnahmen[] = {
            {5, 1, true, false}, {17, 1, true, true}, {9, 1, false, false},  {23, 1, false, true},
            {2, 2, true, false}, {30, 2, true, true}, {11, 2, false, false}, {36, 2, false, true},
        };
        Rennumgebung r(vierzigStarter());
        aktivieren(r);
        r.ansichtWaehlen(1); // the running race: the boards show the competitor
        for (const Aufnahme& a : aufnahmen) {
            const std::size_t aufrufe = r.anzeige.aufrufe.size();
            ausfallEintragen(r, a.nummer, a.lauf, a.nichtAngetreten, a.perTaste);
            const TVerbandsStarter& zusatz = daten(r).StarterDaten(a.nummer);
            const auto i = std::size_t(a.lauf - 1);
            QVERIFY2(zusatz.NichtAngetreten[i] == a.nichtAngetreten &&
                         zusatz.NichtImZiel[i] == !a.nichtAngetreten,
                     qPrintable(u"Nr. %1"_s.arg(a.nummer)));
            QVERIFY(knopf(r, a.nichtAngetreten, a.lauf)->isChecked());
            QVERIFY(!knopf(r, !a.nichtAngetreten, a.lauf)->isChecked());
            QCOMPARE(r.anzeige.aufrufe.size(), aufrufe + 1);
            QCOMPARE(r.anzeige.aufrufe.back().art, AnzeigeArt::LaufenderWettkampf);
            QCOMPARE(r.anzeige.aufrufe.back().startNummer, a.nummer);
            QCOMPARE(r.anzeige.aufrufe.back().lauf, a.lauf);
        }
        QVERIFY(r.dialoge.protokoll().isEmpty());
        QCOMPARE(daten(r).Starter.size(), std::size(aufnahmen));
        // Only the run recorded, nothing in the other.
        for (const Aufnahme& a : aufnahmen) {
            const TVerbandsStarter& zusatz = daten(r).StarterDaten(a.nummer);
            const auto andererLauf = std::size_t(2 - a.lauf);
            QVERIFY(!zusatz.NichtAngetreten[andererLauf] && !zusatz.NichtImZiel[andererLauf]);
        }
        // The list itself is untouched by them.
        QCOMPARE(r.liste(), vierzigStarter());
        QCOMPARE(sicherungsBegleitdatei(), std::optional(daten(r)));

        // Another competitor looked up: the buttons show his state.
        r.laufWaehlen(1);
        r.nummerEintippen(u"17"_s);
        QVERIFY(knopf(r, true, 1)->isChecked());
        r.nummerEintippen(u"18"_s);
        QVERIFY(!knopf(r, true, 1)->isChecked());

        // 36 finished run 2 after all: the time clears the d.n.f.
        r.laufWaehlen(2);
        r.nummerEintippen(u"36"_s);
        QVERIFY(knopf(r, false, 2)->isChecked());
        r.zeitEintippen(2, u"0"_s, u"51,23"_s);
        r.aktualisieren();
        QCOMPARE(StarterMitNummer(36, r.liste())->ZeitZweiterLauf, 51230);
        QVERIFY(daten(r).StarterDaten(36).leer());
        QVERIFY(!knopf(r, false, 2)->isChecked());
        const std::optional<TVerbandsdaten> sicherung = sicherungsBegleitdatei();
        QVERIFY(sicherung);
        QCOMPARE(sicherung->Starter.size(), std::size(aufnahmen) - 1);
        QCOMPARE(*sicherung, daten(r));

        // Saved: the companion beside the list holds them.
        const QString datei = r.verzeichnis.pfad(u"Kreismeisterschaft.stlst"_s);
        r.dialoge.antworteDatei(datei);
        QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
        QCOMPARE(r.dialoge.nachrichten(), QStringList{u"Aktuelle Startliste gespeichert!"_s});
        QVERIFY(QFile::exists(r.verzeichnis.pfad(u"Kreismeisterschaft.pistora.json"_s)));
        TVerbandsdaten gespeichert;
        QVERIFY(BegleitdateiLesen(datei, gespeichert));
        QCOMPARE(gespeichert, daten(r));

        // A restart from the backup copy keeps them.
        const TVerbandsdaten erwartet = daten(r);
        const TStartListe liste = r.liste();
        r.programm.reset();
        r.dialoge.zuruecksetzen();
        r.dialoge.antworteFrage(true);
        Programm neu;
        neu.starten();
        QCOMPARE(neu.controlForm().dokument().verbandsdaten, erwartet);
        QCOMPARE(neu.controlForm().dokument().startListe, liste);
        eintippen(kind<QLineEdit>(&neu.controlForm(), "StartNummerEdit"), u"30"_s);
        QVERIFY(kind<QPushButton>(&neu.controlForm(), "NichtAngetreten2")->isChecked());
        QVERIFY(!kind<QPushButton>(&neu.controlForm(), "NichtImZiel2")->isChecked());

        // The ranking list after run 2, printed from the restarted window into
        // a PDF, names everyone who did not start or finish, with the run.
        kind<QAbstractButton>(&neu.controlForm(), "DurchgangRadioGroup2")->click();
        QAction* drucken = menuAktion(&neu.controlForm(), u"Ranglisten/drucken"_s);
        QVERIFY(drucken);
        drucken->trigger();
        QPointer<TDruckVorschau> vorschau = offeneVorschau();
        QVERIFY(vorschau);
        const QString pdf = r.verzeichnis.pfad(u"rangliste.pdf"_s);
        r.dialoge.antworteDruckenInDatei(pdf);
        kind<QPushButton>(vorschau, "DruckenButton")->click();
        const QString text = pdfText(pdf);
        QVERIFY(!text.isEmpty());
        const QStringList fehlt =
            AusfaelleImPdfFehlend(text, neu.controlForm().dokument().wettkampf, liste, erwartet, 2);
        QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt.join(u'\n')));
        for (const QString& zeile :
             {u"n.a.S. 1. Lauf"_s, u"n.i.Z. 1. Lauf"_s, u"n.a.S. 2. Lauf"_s, u"n.i.Z. 2. Lauf"_s})
            QVERIFY2(text.contains(zeile), qPrintable(zeile));
        vorschau->close();
        QTRY_VERIFY(vorschau.isNull());
    }

    // A second click lifts what the first recorded; d.n.s. and d.n.f. of a run
    // exclude each other.
    void ausfallAufheben() {
        AnzeigeProtokoll tafel; // outlives the program it follows
        Rennumgebung r(vierzigStarter());
        r.form().anzeigeHinzufuegen(tafel, Folgerrolle::Tafel);
        r.ansichtWaehlen(0); // the welcome page: the board keeps it
        ausfallEintragen(r, 9, 1, false, false);
        QVERIFY(daten(r).StarterDaten(9).NichtImZiel[0]);
        ausfallEintragen(r, 9, 1, true, false);
        QVERIFY(daten(r).StarterDaten(9).NichtAngetreten[0]);
        QVERIFY(!daten(r).StarterDaten(9).NichtImZiel[0]);
        QVERIFY(!knopf(r, false, 1)->isChecked());
        QCOMPARE(sicherungsBegleitdatei(), std::optional(daten(r)));
        ausfallEintragen(r, 9, 1, true, false);
        QVERIFY(daten(r).leer());
        QVERIFY(!knopf(r, true, 1)->isChecked());
        QVERIFY(r.dialoge.protokoll().isEmpty());
        QVERIFY(tafel.aufrufe.empty());
        QCOMPARE(r.anzeige.aufrufe.size(), 3u); // the live results follow all the same
        // The backup copy's companion is brought up to date, not left behind.
        QCOMPARE(sicherungsBegleitdatei(), std::optional(TVerbandsdaten{}));
    }

    // Only the run that is enabled can be recorded.
    void nurDerGewaehlteLauf() {
        Rennumgebung r(vierzigStarter());
        r.nummerEintippen(u"9"_s);
        QVERIFY(knopf(r, true, 1)->isEnabled());
        QVERIFY(!knopf(r, true, 2)->isEnabled());
        QVERIFY(!knopf(r, false, 2)->isEnabled());
        r.laufWaehlen(2);
        QVERIFY(!knopf(r, true, 1)->isEnabled());
        QVERIFY(knopf(r, false, 2)->isEnabled());
        // The keys act on the enabled run.
        aktivieren(r);
        QTest::keyClick(r.feld<QLineEdit>("StartNummerEdit"), Qt::Key_Z, Qt::AltModifier);
        QVERIFY(daten(r).StarterDaten(9).NichtImZiel[1]);
        QVERIFY(!daten(r).StarterDaten(9).NichtImZiel[0]);
    }

    // A competitor with a result in the run is not recorded as missing it;
    // without a competitor on screen nothing is recorded.
    void ausfallVerweigert_data() {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<bool>("nichtAngetreten");
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<QString>("hinweis");
        QTest::newRow("Zeit im Lauf")
            << u"7"_s << true
            << QStringList{u"Startnummer 7 hat im 1. Lauf eine Zeit: \"n.a.S.\" wird nicht eingetragen.\n"
                           u"Bitte zuerst den 1. Lauf annullieren (Menü Starter)."_s}
            << QString();
        QTest::newRow("disqualifiziert")
            << u"5"_s << false
            << QStringList{u"Startnummer 5 ist im 1. Lauf disqualifiziert: \"n.i.Z.\" wird nicht "
                           u"eingetragen.\n"
                           u"Bitte zuerst den 1. Lauf annullieren (Menü Starter)."_s}
            << QString();
        QTest::newRow("unbekannte Nummer")
            << u"99"_s << true << QStringList() << u"Nichts eingetragen: kein Starter ausgewählt"_s;
    }
    void ausfallVerweigert() {
        QFETCH(QString, nummer);
        QFETCH(bool, nichtAngetreten);
        QFETCH(QStringList, meldungen);
        QFETCH(QString, hinweis);
        TStartListe liste = vierzigStarter();
        StarterMitNummer(5, liste)->DisqalifikationErsterLauf = true;
        Rennumgebung r(liste);
        r.ansichtWaehlen(1);
        r.nummerEintippen(nummer);
        QTest::mouseClick(knopf(r, nichtAngetreten, 1), Qt::LeftButton);
        QVERIFY(daten(r).leer());
        QVERIFY(!knopf(r, nichtAngetreten, 1)->isChecked());
        QCOMPARE(r.dialoge.nachrichten(), meldungen);
        QCOMPARE(r.feld<QLabel>("HinweisLabel")->text(), hinweis);
        QVERIFY(r.anzeige.aufrufe.empty());
        QVERIFY(!r.sicherungskopie());
    }

    // Annulling the run clears its d.n.s./d.n.f. and gate with its time; the
    // other run keeps its own.
    void annullierenLoeschtDenLauf() {
        Rennumgebung r(vierzigStarter());
        NichtImZielSetzen(daten(r), 7, 2, true);
        daten(r).Starter[7].DisqualifikationsTor[0] = 14;
        daten(r).Starter[7].DsvCode = u"30007"_s;
        r.nummerEintippen(u"7"_s);
        r.dialoge.antworteFrage(true);
        QVERIFY(r.menu(u"Starter/1. Lauf annullieren"_s));
        QCOMPARE(StarterMitNummer(7, r.liste())->ZeitErsterLauf, 0);
        QVERIFY(!daten(r).StarterDaten(7).DisqualifikationsTor[0]);
        QVERIFY(daten(r).StarterDaten(7).NichtImZiel[1]);
        // Now d.n.s. can be recorded for run 1.
        QTest::mouseClick(knopf(r, true, 1), Qt::LeftButton);
        QVERIFY(daten(r).StarterDaten(7).NichtAngetreten[0]);
        r.dialoge.antworteFrage(true);
        r.laufWaehlen(2);
        QVERIFY(r.menu(u"Starter/2. Lauf annullieren"_s));
        QVERIFY(!daten(r).StarterDaten(7).NichtImZiel[1]);
        QVERIFY(daten(r).StarterDaten(7).NichtAngetreten[0]);
        QCOMPARE(daten(r).StarterDaten(7).DsvCode, u"30007"_s);
        QCOMPARE(r.dialoge.unbeantwortet(), 0);
    }

    // The gate of a disqualification is asked after the reason; empty is none.
    void disqualifikationMitTor_data() {
        QTest::addColumn<std::optional<QString>>("antwort");
        QTest::addColumn<std::optional<int>>("tor");
        QTest::addColumn<QStringList>("meldungen");
        QTest::newRow("Tor 12") << std::optional(u"12"_s) << std::optional(12) << QStringList();
        QTest::newRow("mit Leerzeichen") << std::optional(u" 7 "_s) << std::optional(7) << QStringList();
        QTest::newRow("leer") << std::optional(QString()) << std::optional<int>() << QStringList();
        QTest::newRow("abgebrochen") << std::optional<QString>() << std::optional<int>() << QStringList();
        QTest::newRow("Text") << std::optional(u"Tor 12"_s) << std::optional<int>()
                              << QStringList{u"Ungültige Tornummer \"Tor 12\": die Disqualifikation ist ohne "
                                             u"Tor eingetragen."_s};
        QTest::newRow("null") << std::optional(u"0"_s) << std::optional<int>()
                              << QStringList{u"Ungültige Tornummer \"0\": die Disqualifikation ist ohne Tor "
                                             u"eingetragen."_s};
    }
    void disqualifikationMitTor() {
        QFETCH(std::optional<QString>, antwort);
        QFETCH(std::optional<int>, tor);
        QFETCH(QStringList, meldungen);
        Rennumgebung r(vierzigStarter());
        // 9 was taken for a d.n.f.; the video shows a missed gate.
        NichtImZielSetzen(daten(r), 9, 1, true);
        r.nummerEintippen(u"9"_s);
        r.ansichtWaehlen(1);
        r.feld<QCheckBox>("DisqualifikationLauf1CheckBox")->setChecked(true);
        r.dialoge.antworteEingabe(u"Einfädler"_s);
        r.dialoge.antworteEingabe(antwort);
        r.aktualisieren();

        const auto& protokoll = r.dialoge.protokoll();
        QCOMPARE(protokoll.size(), 2 + meldungen.size());
        QCOMPARE(protokoll[1].art, ScriptedInteraction::Art::Eingabe);
        QCOMPARE(protokoll[1].caption, u"Disqualifikation"_s);
        QCOMPARE(protokoll[1].text, u"Tor"_s);
        QCOMPARE(protokoll[1].extra, QString());
        QCOMPARE(r.dialoge.nachrichten(), meldungen);
        const TStarter& s = *StarterMitNummer(9, r.liste());
        QVERIFY(s.DisqalifikationErsterLauf);
        QCOMPARE(fromAnsi(s.GrundDerDisqualifikation.view()), u"Einfädler"_s);
        QCOMPARE(daten(r).StarterDaten(9).DisqualifikationsTor[0], tor);
        QVERIFY(!daten(r).StarterDaten(9).NichtImZiel[0]);
        QVERIFY(!knopf(r, false, 1)->isChecked());
        QCOMPARE(sicherungsBegleitdatei().value_or(TVerbandsdaten{}), daten(r));

        // Disqualified again: the gate recorded stands in the box.
        r.dialoge.zuruecksetzen();
        r.dialoge.antworteEingabe(u"Einfädler"_s);
        r.dialoge.antworteEingabe(tor ? QString::number(*tor) : QString());
        r.aktualisieren();
        QCOMPARE(r.dialoge.protokoll()[1].extra, tor ? QString::number(*tor) : QString());
        QCOMPARE(daten(r).StarterDaten(9).DisqualifikationsTor[0], tor);

        // Lifting the disqualification clears the gate.
        r.dialoge.zuruecksetzen();
        r.feld<QCheckBox>("DisqualifikationLauf1CheckBox")->setChecked(false);
        r.zeitEintippen(1, u"0"_s, u"48,5"_s);
        r.aktualisieren();
        QVERIFY(!StarterMitNummer(9, r.liste())->DisqalifikationErsterLauf);
        QVERIFY(daten(r).leer());
        QCOMPARE(sicherungsBegleitdatei().value_or(TVerbandsdaten{}), TVerbandsdaten{});
    }

    // Save, new list and open: the companion goes with the start list.
    void speichernNeuOeffnen() {
        Rennumgebung r(verbandsrennen::startliste(), verbandsrennen::wettkampf());
        daten(r) = verbandsrennen::verbandsdaten();
        const QString datei = r.verzeichnis.pfad(u"Schuelerslalom.stlst"_s);
        r.dialoge.antworteDatei(datei);
        QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
        TVerbandsdaten gespeichert;
        QVERIFY(BegleitdateiLesen(datei, gespeichert));
        QCOMPARE(gespeichert, verbandsrennen::verbandsdaten());

        r.dialoge.antworteFrage(true);
        QVERIFY(r.menu(u"Startliste/Neue Startliste"_s));
        QVERIFY(daten(r).leer());

        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(datei);
        QVERIFY(r.menu(u"Startliste/Startliste öffnen"_s));
        QCOMPARE(r.liste(), verbandsrennen::startliste());
        QCOMPARE(daten(r), verbandsrennen::verbandsdaten());
        QCOMPARE(r.dialoge.nachrichten(), QStringList{u"Aktuelle Startliste gespeichert!"_s});

        // A list without companion opens as a race without additions.
        const QString ohne = r.verzeichnis.pfad(u"Vereinslauf.stlst"_s);
        QCOMPARE(StartListeSchreiben(ohne, {}, vierzigStarter()), 0);
        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(ohne);
        QVERIFY(r.menu(u"Startliste/Startliste öffnen"_s));
        QCOMPARE(r.liste().size(), 40u);
        QVERIFY(daten(r).leer());
        // Saved again, it still has none.
        r.dialoge.antworteDatei(ohne);
        QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
        QVERIFY(!QFile::exists(BegleitdateiName(ohne)));
    }

    // A companion that cannot be read: the list opens without additions, the
    // operator is told, and the file is kept under a dated name before a save
    // replaces it.
    void unlesbareBegleitdatei() {
        Rennumgebung r(vierzigStarter());
        daten(r) = verbandsrennen::verbandsdaten();
        const QString datei = r.verzeichnis.pfad(u"Rennen.stlst"_s);
        QCOMPARE(StartListeSchreiben(datei, verbandsrennen::wettkampf(), verbandsrennen::startliste()), 0);
        const QByteArray kaputt = "{\"version\": 1, \"starter\": [";
        {
            QFile f(BegleitdateiName(datei));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kaputt);
        }
        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(datei);
        QVERIFY(r.menu(u"Startliste/Startliste öffnen"_s));
        QCOMPARE(r.liste(), verbandsrennen::startliste());
        QVERIFY(daten(r).leer());

        const QStringList kopien =
            QDir(r.verzeichnis.pfad()).entryList({u"Rennen unlesbar vom *.pistora.json"_s});
        QCOMPARE(kopien.size(), 1);
        QFile kopie(r.verzeichnis.pfad(kopien.front()));
        QVERIFY(kopie.open(QIODevice::ReadOnly));
        QCOMPARE(kopie.readAll(), kaputt);
        const QStringList meldungen = r.dialoge.nachrichten();
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.front().startsWith(u"Die Verbandsdaten "_s), qPrintable(meldungen.front()));
        QVERIFY2(meldungen.front().contains(u"Die Startliste wurde ohne Verbandsdaten geöffnet."_s),
                 qPrintable(meldungen.front()));
        QVERIFY2(meldungen.front().contains(kopien.front()), qPrintable(meldungen.front()));

        // Saving replaces the unreadable file; the kept one stays.
        r.dialoge.antworteDatei(datei);
        QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
        TVerbandsdaten gelesen;
        QVERIFY(BegleitdateiLesen(datei, gelesen));
        QVERIFY(gelesen.leer());
        QVERIFY(kopie.exists());
    }

    // Resetting the list clears the results of the additions only; removing
    // a competitor removes his additions.
    void ruecksetzenUndEntfernen() {
        Rennumgebung r(verbandsrennen::startliste(), verbandsrennen::wettkampf());
        daten(r) = verbandsrennen::verbandsdaten();
        r.dialoge.antworteFrage(true);
        QVERIFY(r.menu(u"Startliste/Startliste rücksetzen"_s));
        TVerbandsdaten erwartet = verbandsrennen::verbandsdaten();
        for (auto& [nummer, zusatz] : erwartet.Starter) {
            zusatz.NichtAngetreten = {};
            zusatz.NichtImZiel = {};
            zusatz.DisqualifikationsTor = {};
        }
        QCOMPARE(daten(r), erwartet);

        r.nummerEintippen(u"7"_s);
        r.dialoge.antworteFrage(true);
        QVERIFY(r.menu(u"Starter/aus Startliste entfernen"_s));
        erwartet.Starter.erase(7);
        QCOMPARE(daten(r), erwartet);
    }
};

PISTORA_TEST_MAIN(TestVerbandsrennen)
#include "tst_verbandsrennen.moc"
