// A full disk during a race: the backup copy after each stored time, saving
// the start list and the master data. The files on disk stay as they were, the
// operator is told once and clearly, the race goes on in memory, and the first
// write after space is back stores everything.

#include "rennumgebung.h"

#include "model/stammdatendatei.h"
#include "platform/sicherungsstatus.h"
#include "support/groessengrenze.h"
#include "support/testmain.h"
#include "timing/alges4onlineform.h"
#include "timing/decoder/s4zeile.h"
#include "timing/racetimeform.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

QByteArray dateiInhalt(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

TStartListe dreiStarter() {
    return {starter(1, "Anna"), starter(2, "Berta"), starter(3, "Clara")};
}

// Every start list file of three starters is larger than this.
constexpr rlim_t VollAb = 4096;

void zeitAmSteuerfenster(Rennumgebung& r, const QString& nummer, const QString& sekunden) {
    r.nummerEintippen(nummer);
    r.zeitEintippen(1, u"1"_s, sekunden);
    r.aktualisieren();
}

} // namespace

class TestVollerDatentraeger : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Sicherungsstatus::instanz().zuruecksetzen(); }

    // The control window, the online window and the S4 window share one
    // behaviour: one message for the first failure, then only the red notice
    // in each window until a write succeeds again.
    void sicherungskopie() {
        Rennumgebung r(dreiStarter());
        TRaceTimeForm& online = r.programm->raceTimeForm();
        TAlgeS4OnlineForm& s4 = r.programm->algeS4OnlineForm();
        r.form().findChild<QAction*>(u"AlgeAnRS232Click"_s)->trigger();
        QVERIFY(r.menu(u"Online/ALGE Timer S4"_s));
        r.ansichtWaehlen(1);
        auto hinweis = [](QWidget& fenster) {
            return kind<QLabel>(&fenster, "SicherungsHinweisLabel");
        };

        zeitAmSteuerfenster(r, u"1"_s, u"1,00"_s);
        sicherungAbwarten();
        const QByteArray vorher = dateiInhalt(SicherungskopieDateiName);
        QCOMPARE(r.sicherungskopie().value(), r.liste());
        QVERIFY(!hinweis(r.form())->isVisibleTo(&r.form()));

        Groessengrenze voll(VollAb);
        QVERIFY(voll.gesetzt());
        zeitAmSteuerfenster(r, u"2"_s, u"2,00"_s);
        sicherungAbwarten();
        QCOMPARE(r.dialoge.nachrichten().size(), 1);
        const QString meldung = r.dialoge.nachrichten().front();
        QVERIFY2(meldung.startsWith(u"Startliste konnte nicht gespeichert werden!\n\nDie Datei „"_s) &&
                     meldung.contains(SicherungskopieDateiName) &&
                     meldung.contains(u"Auf dem Datenträger ist kein Platz"_s) &&
                     meldung.contains(u"Alle Zeiten bleiben im Programm erhalten."_s),
                 qPrintable(meldung));
        for (QWidget* fenster :
             {static_cast<QWidget*>(&r.form()), static_cast<QWidget*>(&online), static_cast<QWidget*>(&s4)}) {
            QVERIFY(hinweis(*fenster)->isVisibleTo(fenster));
            QVERIFY2(hinweis(*fenster)->text().startsWith(u"Sicherungskopie wird nicht geschrieben"_s),
                     qPrintable(hinweis(*fenster)->text()));
        }

        // More times arrive from both devices while the disk stays full: no
        // further message, the notice counts, the times are kept in memory and
        // the copy on disk is still the one from before, byte for byte.
        online.bytesEmpfangen(" 0003 RT  00:00:59.76   00\r");
        sicherungAbwarten();
        s4.ZeileEmpfangen(S4ZeileBauen(S4Impuls::Start, QTime(10, 0)).chopped(1), true);
        s4.ZeileEmpfangen(S4ZeileBauen(S4Impuls::Ziel, QTime(10, 0, 41, 250)).chopped(1), true);
        // Number 1 has its time from the desk already: the S4 replaces it on "Yes".
        r.dialoge.antworteFrage(true);
        QTest::mouseClick(kind<QPushButton>(&s4, "UebernehmenButton"), Qt::LeftButton);
        sicherungAbwarten();
        QCOMPARE(r.dialoge.nachrichten().size(), 1);
        QVERIFY2(hinweis(online)->text().contains(u"Fehlversuche: 3"_s), qPrintable(hinweis(online)->text()));
        QCOMPARE(StarterMitNummer(2, r.liste())->ZeitErsterLauf, 62000);
        QCOMPARE(StarterMitNummer(3, r.liste())->ZeitErsterLauf, 59760);
        QVERIFY(std::any_of(r.liste().begin(), r.liste().end(),
                            [](const TStarter& s) { return s.ZeitErsterLauf == 41250; }));
        sicherungAbwarten();
        QCOMPARE(dateiInhalt(SicherungskopieDateiName), vorher);

        // Space is back: the next stored time writes every time, and the
        // notice goes away in all windows.
        voll.aufheben();
        r.aktualisieren();
        QCOMPARE(r.sicherungskopie().value(), r.liste());
        QCOMPARE(r.dialoge.nachrichten().size(), 1);
        QVERIFY(!hinweis(r.form())->isVisibleTo(&r.form()));
        QVERIFY(!hinweis(online)->isVisibleTo(&online));
        QVERIFY(!hinweis(s4)->isVisibleTo(&s4));

        // A new failure after a good write is told again.
        Groessengrenze wiederVoll(VollAb);
        r.aktualisieren();
        sicherungAbwarten();
        QCOMPARE(r.dialoge.nachrichten().size(), 2);
    }

    // "Startliste speichern" onto an existing file while the disk is full.
    void startlisteSpeichern() {
        Rennumgebung r(dreiStarter());
        const QString datei = r.verzeichnis.pfad(u"rennen.stlst"_s);
        r.dialoge.antworteDatei(datei);
        QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
        const QByteArray vorher = dateiInhalt(datei);
        QVERIFY(!vorher.isEmpty());

        StarterMitNummer(1, r.liste())->ZeitErsterLauf = 61000;
        r.dialoge.zuruecksetzen();
        r.dialoge.antworteDatei(datei);
        {
            Groessengrenze voll(VollAb);
            QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
        }
        QCOMPARE(r.dialoge.nachrichten().size(), 1);
        const QString meldung = r.dialoge.nachrichten().front();
        QVERIFY2(meldung.startsWith(
                     u"Startliste konnte nicht gespeichert werden!\n\nDie Datei „%1“"_s.arg(datei)) &&
                     meldung.contains(u"Auf dem Datenträger ist kein Platz"_s),
                 qPrintable(meldung));
        QCOMPARE(dateiInhalt(datei), vorher);
        QCOMPARE(StarterMitNummer(1, r.liste())->ZeitErsterLauf, 61000);

        r.dialoge.zuruecksetzen();
        r.dialoge.antworteDatei(datei);
        QVERIFY(r.menu(u"Startliste/Startliste speichern"_s));
        QCOMPARE(r.dialoge.nachrichten(), QStringList{u"Aktuelle Startliste gespeichert!"_s});
        QCOMPARE(dateiInhalt(datei), StartListeAbbild(r.wettkampf(), r.liste()));
    }

    // "zu Stammdaten hinzufügen" while the disk is full.
    void stammdatenSpeichern() {
        Rennumgebung r(dreiStarter());
        QCOMPARE(StammdatenSpeichern(
                     {TPerson{KurzText<>("Dora"), 2012, KurzText<>("SC Oberau"), KurzText<3>("w")},
                      TPerson{KurzText<>("Emil"), 2011, KurzText<>("SC Oberau"), KurzText<3>("m")}}),
                 0);
        const QByteArray vorher = dateiInhalt(StammdatenDateiName);
        {
            Groessengrenze voll(vorher.size() + 520);
            QVERIFY(r.menu(u"Startliste/zu Stammdaten hinzufügen"_s));
        }
        const QStringList meldungen = r.dialoge.nachrichten();
        QCOMPARE(meldungen.size(), 2);
        QVERIFY2(meldungen[1].startsWith(u"Stammdaten konnten nicht gespeichert werden!\nDie Datei „"_s) &&
                     meldungen[1].contains(u"Auf dem Datenträger ist kein Platz"_s),
                 qPrintable(meldungen[1]));
        QCOMPARE(dateiInhalt(StammdatenDateiName), vorher);

        r.dialoge.zuruecksetzen();
        QVERIFY(r.menu(u"Startliste/zu Stammdaten hinzufügen"_s));
        QCOMPARE(r.dialoge.nachrichten(), QStringList{u"Neue Einträge: 3, Gesamt: 5"_s});
        QCOMPARE(dateiInhalt(StammdatenDateiName).size(), 5 * 520);
    }
};

PISTORA_TEST_MAIN(TestVollerDatentraeger)
#include "tst_vollerdatentraeger.moc"
