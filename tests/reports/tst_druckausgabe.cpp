// The shared pieces of every printout: the surface's measures and text
// placement, footers and page breaks, and the ways out (preview, printer, PDF).

#include "support/druckaufzeichnung.h"
#include "support/guitest.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include "reports/druckausgabe.h"

#include <QFile>
#include <QFontInfo>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QtTest>

#include <limits>

namespace {

// Three pages with a footer "Seite n" at the bottom of each.
Druckauftrag dreiSeiten() {
    return {QStringLiteral("Probe: Liste/1"), [](Druckflaeche& f) {
                f.setSeitenFuss(
                    [](Druckflaeche& f) {
                        f.schrift(8, Schriftstil::Kursiv);
                        f.textZentriert(f.yAnteil(0.95),
                                        QStringLiteral("Seite ") + QString::number(f.seite()));
                    },
                    true);
                for (int i = 0; i < 3; ++i) {
                    if (i > 0)
                        f.neueSeite();
                    f.schrift(12, Schriftstil::Fett);
                    f.text(f.linkerRand(), f.obererRand(), QStringLiteral("Überschrift %1").arg(i + 1));
                }
            }};
}

} // namespace

class TestDruckausgabe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runden_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("371.2") << 371.2 << 371;
        QTest::newRow("371.7") << 371.7 << 372;
        // A position of a damaged certificate template times the printer's pixels per mm.
        QTest::newRow("zu gross") << 2147483647.0 * 11.81 << std::numeric_limits<int>::max();
        QTest::newRow("zu klein") << -2147483648.0 * 11.81 << std::numeric_limits<int>::min();
        QTest::newRow("keine Zahl") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void runden() {
        QFETCH(double, x);
        QFETCH(int, erwartet);
        QCOMPARE(druckRunden(x), erwartet);
    }

    // Text is placed by its top-left corner as on the printer canvas; right
    // and centred texts end, resp. centre, where the lists put them.
    void textPlatzierung() {
        Druckaufzeichnung aufzeichnung;
        int breiteRechts = 0;
        int breiteMitte = 0;
        seitenMalen(aufzeichnung, [&](Druckflaeche& f) {
            QCOMPARE(f.breite(), 4961);
            QCOMPARE(f.hoehe(), 7016);
            QCOMPARE(f.linkerRand(), 372);   // 372.075
            QCOMPARE(f.rechterRand(), 4589); // 4588.925
            QCOMPARE(f.obererRand(), 351);   // 350.8
            f.schrift(10, Schriftstil::Normal);
            f.text(100, 200, QStringLiteral("links"));
            f.schrift(8, Schriftstil::Kursiv);
            breiteRechts = f.textBreite(QStringLiteral("Seite 1"));
            f.textRechts(f.rechterRand(), 200, QStringLiteral("Seite 1"));
            f.schrift(8, Schriftstil::Fett);
            breiteMitte = f.textBreite(QStringLiteral("Pistora V2.5.2"));
            f.textZentriert(300, QStringLiteral("Pistora V2.5.2"));
            f.linie(f.linkerRand(), 400, f.rechterRand(), 400, 3);
        });
        QCOMPARE(aufzeichnung.texte().size(), std::size_t(3));
        const auto& t = aufzeichnung.texte();
        QCOMPARE(t[0].x, 100);
        QCOMPARE(t[0].oben, 200);
        QCOMPARE(t[0].punkte(), 10.0);
        QCOMPARE(t[1].x, 4589 - breiteRechts);
        QVERIFY(t[1].kursiv());
        QCOMPARE(t[2].x, druckRunden(4961 / 2.0) - druckRunden(breiteMitte / 2.0));
        QVERIFY(t[2].fett());
        QCOMPARE(aufzeichnung.linien().size(), std::size_t(1));
        QCOMPARE(aufzeichnung.linien()[0].stiftbreite, 3.0);
        QCOMPARE(aufzeichnung.linien()[0].linie, QLineF(372, 400, 4589, 400));
    }

    // The footer is drawn once per page, the last page included, and the page
    // counter follows the breaks.
    void fusszeileJeSeite() {
        Druckaufzeichnung aufzeichnung;
        seitenMalen(aufzeichnung, dreiSeiten().malen);
        QCOMPARE(aufzeichnung.seiten(), 3);
        for (int seite = 1; seite <= 3; ++seite) {
            const auto fuesse = aufzeichnung.alle(QStringLiteral("Seite ") + QString::number(seite));
            QCOMPARE(fuesse.size(), std::size_t(1));
            QCOMPARE(fuesse[0].seite, seite);
            QCOMPARE(aufzeichnung.beginnend(QStringLiteral("Seite")).size(), std::size_t(3));
        }
    }

    // The printouts name Arial; where it is missing a metric-compatible face
    // stands in, never a face of other widths.
    void schriftArial() {
        const QFontInfo info(druckSchrift(10));
        QVERIFY2(info.family() == QStringLiteral("Arial") ||
                     info.family() == QStringLiteral("Liberation Sans"),
                 qPrintable(info.family()));
    }

    void pdfDatei() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        const QString datei = verzeichnis.pfad(QStringLiteral("probe.pdf"));
        QCOMPARE(druckeAlsPdf(dreiSeiten(), datei), 0);
        const QString text = pdfText(datei);
        QCOMPARE(text.count(u'\f'), 3);
        QVERIFY(text.contains(QStringLiteral("Überschrift 1")));
        QVERIFY(text.section(u'\f', 2, 2).contains(QStringLiteral("Überschrift 3")));
        QVERIFY(text.section(u'\f', 2, 2).contains(QStringLiteral("Seite 3")));

        // A file that cannot be written is reported and leaves nothing behind.
        QString fehler;
        QCOMPARE(druckeAlsPdf(dreiSeiten(), verzeichnis.pfad(QStringLiteral("fehlt/probe.pdf")), &fehler), 1);
        QVERIFY(!fehler.isEmpty());
        QVERIFY(!QFile::exists(verzeichnis.pfad(QStringLiteral("fehlt/probe.pdf"))));
    }

    // The preview shows the pages and hands them on to a printer or a PDF file
    // through the dialogs; cancelled dialogs write nothing.
    void vorschauFenster() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        ScriptedInteraction dialoge;
        QPointer<TDruckVorschau> vorschau = druckvorschauZeigen(dreiSeiten());
        QCOMPARE(vorschau->objectName(), QStringLiteral("DruckVorschau"));
        QCOMPARE(vorschau->seitenAnzahl(), 3);

        const QString pdf = verzeichnis.pfad(QStringLiteral("gewaehlt.pdf"));
        dialoge.antworteDatei(QString());
        kind<QPushButton>(vorschau, "PdfButton")->click();
        dialoge.antworteDatei(pdf);
        kind<QPushButton>(vorschau, "PdfButton")->click();
        QCOMPARE(dialoge.protokoll().size(), 2);
        QCOMPARE(dialoge.protokoll()[1].caption, QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"));
        QCOMPARE(dialoge.protokoll()[1].extra, QStringLiteral("Probe_ Liste_1.pdf"));
        QCOMPARE(pdfText(pdf).count(u'\f'), 3);

        const QString gedruckt = verzeichnis.pfad(QStringLiteral("drucker.pdf"));
        dialoge.antworteDrucken(false);
        kind<QPushButton>(vorschau, "DruckenButton")->click();
        QVERIFY(!QFile::exists(gedruckt));
        dialoge.antworteDruckenInDatei(gedruckt);
        kind<QPushButton>(vorschau, "DruckenButton")->click();
        QCOMPARE(dialoge.protokoll().last().text, QStringLiteral("Probe: Liste/1"));
        QVERIFY(pdfText(gedruckt).contains(QStringLiteral("Überschrift 2")));
        QCOMPARE(dialoge.unbeantwortet(), 0);

        kind<QPushButton>(vorschau, "SchliessenButton")->click();
        QTRY_VERIFY(vorschau.isNull());
    }
};

PISTORA_TEST_MAIN(TestDruckausgabe)
#include "tst_druckausgabe.moc"
