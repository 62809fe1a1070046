// The print commands of the control window: each opens the preview of its
// printout for the current run, or says why there is nothing to print.

#include "rennumgebung.h"
#include "support/druckaufzeichnung.h"
#include "support/ergebnisrennen.h"
#include "support/ranglistenpdf.h"
#include "support/testmain.h"
#include "support/verbandsrennen.h"

#include "model/rennendatei.h"
#include "reports/druckausgabe.h"

#include <QMenu>
#include <QPointer>
#include <QtTest>

using namespace ergebnisrennen;

namespace {} // namespace

class TestErgebnisDruck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void vorschau_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("lauf");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("seiten");
        QTest::newRow("Ranglisten") << QStringLiteral("Ranglisten/drucken") << 2
                                    << QStringLiteral("Ranglisten nach Lauf 2 Vereinsmeisterschaft") << 4;
        QTest::newRow("Protokoll") << QStringLiteral("Ranglisten/Protokoll") << 1
                                   << QStringLiteral("Protokoll Vereinsmeisterschaft") << 4;
        QTest::newRow("alphabetisch")
            << QStringLiteral("Starter/Teilnehmerliste drucken/alphabetisch") << 1
            << QStringLiteral("Teilnehmerliste Vereinsmeisterschaft (alphabetisch)") << 1;
        QTest::newRow("Jahrgang") << QStringLiteral("Starter/Teilnehmerliste drucken/nach Jahrgang sort.")
                                  << 1
                                  << QStringLiteral("Teilnehmerliste Vereinsmeisterschaft (nach Jahrgang)")
                                  << 1;
        QTest::newRow("Vereine") << QStringLiteral("Starter/Teilnehmerliste drucken/nach Vereinen") << 1
                                 << QStringLiteral("Teilnehmerliste Vereinsmeisterschaft (nach Vereinen)")
                                 << 1;
    }
    // The preview shows the printout of the run chosen in the control window
    // and prints it through the print dialog under the job's name.
    void vorschau() {
        QFETCH(QString, menu);
        QFETCH(int, lauf);
        QFETCH(QString, titel);
        QFETCH(int, seiten);
        FesteUhr uhr;
        Rennumgebung renn(liste(), wettkampf());
        renn.laufWaehlen(lauf);
        QVERIFY(renn.menu(menu));
        QPointer<TDruckVorschau> vorschau = offeneVorschau();
        QVERIFY(vorschau);
        QCOMPARE(vorschau->auftrag().titel, titel);
        QCOMPARE(vorschau->seitenAnzahl(), seiten);
        const QString pdf = renn.verzeichnis.pfad(QStringLiteral("druck.pdf"));
        renn.dialoge.antworteDruckenInDatei(pdf);
        kind<QPushButton>(vorschau, "DruckenButton")->click();
        QCOMPARE(renn.dialoge.protokoll().last().text, titel);
        QCOMPARE(int(pdfText(pdf).count(u'\f')), seiten);
        vorschau->close();
        QTRY_VERIFY(vorschau.isNull());
    }

    // The certificate window opens over the control window with the classes
    // and scorings of the race.
    void urkundenFenster() {
        Rennumgebung renn(liste(), wettkampf());
        QVERIFY(renn.menu(QStringLiteral("Ranglisten/Urkunden")));
        QWidget* fenster = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("UrkundenDruckForm") && w->isVisible())
                fenster = w;
        QVERIFY(fenster);
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Urkunden drucken"));
        QCOMPARE(kind<QComboBox>(fenster, "StartgruppeComboBox")->count(), 3);
        QCOMPARE(kind<QComboBox>(fenster, "SonderwertungsComboBox")->count(), 4);
        fenster->close();
    }

    // The lists of the control window show the race's d.n.s. and d.n.f.; the
    // menu switches the column "Punkte" of the race on and off, its tick
    // showing the race's setting whenever the menu opens.
    void verbandsrennenListen() {
        FesteUhr uhr;
        Rennumgebung renn(verbandsrennen::startliste(), verbandsrennen::wettkampf());
        renn.form().dokument().verbandsdaten = verbandsrennen::verbandsdaten();
        renn.laufWaehlen(2);
        QAction* schalter = renn.form().findChild<QAction*>(QStringLiteral("PunkteSpalteMenu"));
        QVERIFY(schalter && schalter->isCheckable());
        QVERIFY(!schalter->isChecked());
        QVERIFY(renn.menu(QStringLiteral("Ranglisten/Punkte-Spalte")));
        QVERIFY(renn.form().dokument().verbandsdaten.Rennen.PunkteSpalte);
        QVERIFY(schalter->isChecked());
        // The backup copy's companion keeps the switch.
        sicherungAbwarten();
        TVerbandsdaten gesichert;
        QVERIFY(BegleitdateiLesen(SicherungskopieDateiName, gesichert));
        QVERIFY(gesichert.Rennen.PunkteSpalte);

        QVERIFY(renn.menu(QStringLiteral("Ranglisten/Protokoll")));
        QPointer<TDruckVorschau> vorschau = offeneVorschau();
        QVERIFY(vorschau);
        Druckaufzeichnung a;
        QVERIFY(seitenMalen(a, vorschau->auftrag().malen));
        for (const QString& text : {QStringLiteral("Punkte"), QStringLiteral("8.94"),
                                    QStringLiteral("n.a.S. 1. Lauf"), QStringLiteral("n.i.Z. 2. Lauf")})
            QVERIFY2(a.finde(text), qPrintable(text));
        vorschau->close();
        QTRY_VERIFY(vorschau.isNull());

        QVERIFY(renn.menu(QStringLiteral("Ranglisten/Punkte-Spalte")));
        QVERIFY(!renn.form().dokument().verbandsdaten.Rennen.PunkteSpalte);
        // A race loaded with the column on shows the tick when the menu opens.
        renn.form().dokument().verbandsdaten.Rennen.PunkteSpalte = true;
        auto* menu = renn.form().findChild<QMenu*>(QStringLiteral("RanglistenMenu"));
        QVERIFY(menu);
        Q_EMIT menu->aboutToShow();
        QVERIFY(schalter->isChecked());
    }

    // An empty start list: the ranking commands say so, the participant
    // lists print nothing; no preview opens.
    void leereListe() {
        Rennumgebung renn;
        for (const QString& menu :
             {QStringLiteral("Ranglisten/drucken"), QStringLiteral("Ranglisten/Protokoll"),
              QStringLiteral("Starter/Teilnehmerliste drucken/alphabetisch")})
            QVERIFY(renn.menu(menu));
        QCOMPARE(renn.dialoge.nachrichten(),
                 QStringList(2, QStringLiteral("Startliste enthält keine Einträge")));
        QVERIFY(!offeneVorschau());
    }
};

PISTORA_TEST_MAIN(TestErgebnisDruck)
#include "tst_ergebnisdruck.moc"
