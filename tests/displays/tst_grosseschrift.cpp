// The board's letters at projector sizes: every text of every page leaves ink
// where it was drawn. (Qt's glyph cache draws no letter above its own limit of
// 64 pixels when that limit is raised, which once emptied the result display.)

#include "anzeigetestdaten.h"
#include "displays/listenanzeige.h"
#include "model/laufzeit.h"
#include "model/rangliste.h"
#include "support/testmain.h"

#include <QTest>

// Each row paints one page of the board at one screen size and asks every text with visible
// characters for at least one pixel of its own colour inside its cell; the start list is filled
// once in initTestCase and shared by all fifteen rows.
class TestGrosseSchrift : public QObject {
    Q_OBJECT

    TStartListe liste;

    // The pixels of the text's colour inside the cell it was drawn in.
    static int Tinte(const Bild& b, const GezeichneterText& t) {
        int tinte = 0;
        // Clipping the cell to the image keeps the loops inside the picture; a cell wholly outside
        // becomes an empty rectangle whose bottom lies above its top, so neither loop runs and the
        // count stays zero.
        const QRect zelle = t.rechteck & b.bild.rect();
        for (int y = zelle.top(); y <= zelle.bottom(); ++y)
            for (int x = zelle.left(); x <= zelle.right(); ++x)
                tinte += b.farbe(x, y) == t.farbe ? 1 : 0;
        return tinte;
    }

private Q_SLOTS:
    void initTestCase() {
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
        // Filled once for the whole case; every row reads this same list through z.startListe.
        KlasseAnhaengen(liste, "A", 20, 1);
    }

    void jederTextHinterlaesstTinte_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("ergebnis");
        QTest::addColumn<bool>("laufendeZeit");
        QTest::addColumn<QSize>("groesse");
        // Three sizes times five pages give fifteen rows, named like "Rangliste 1920x1080".
        for (const QSize groesse : {QSize(1280, 720), QSize(1920, 1080), QSize(3840, 2160)}) {
            const QByteArray g =
                QByteArray::number(groesse.width()) + 'x' + QByteArray::number(groesse.height());
            // The result row and the running-time row share one page kind and differ only in the
            // two flags.
            QTest::newRow("Ergebnis " + g) << AnzeigeArt::LaufenderWettkampf << true << false << groesse;
            QTest::newRow("laufende Zeit " + g) << AnzeigeArt::LaufenderWettkampf << false << true << groesse;
            QTest::newRow("Rangliste " + g) << AnzeigeArt::Ranglisten << false << false << groesse;
            QTest::newRow("Willkommen " + g) << AnzeigeArt::Willkommen << false << false << groesse;
            QTest::newRow("Informationen " + g) << AnzeigeArt::Informationen << false << false << groesse;
        }
    }
    void jederTextHinterlaesstTinte() {
        QFETCH(int, art);
        QFETCH(bool, ergebnis);
        QFETCH(bool, laufendeZeit);
        QFETCH(QSize, groesse);
        AnzeigeZustand z;
        z.anzeigeArt = art;
        z.wettkampf = Wettkampf();
        z.wettkampf.WettkampfDaten[TWettkampfDaten::Streckenname] = KurzText<>("Nordhang");
        z.wettkampf.WettkampfDaten[TWettkampfDaten::Veranstalter] = KurzText<>("Skiclub");
        z.wettkampf.WettkampfDaten[TWettkampfDaten::Ausrichter] = KurzText<>("Abteilung Alpin");
        z.startListe = &liste;
        z.angezeigteKlasse = "A";
        z.infoTexte = {QStringLiteral("Siegerehrung 15:30"), QStringLiteral("2. Lauf 13:00"),
                       QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")};
        RanglisteErstellen(1, "A", 0, 0, liste, z.rangListe);
        z.grosseZeitAnzeige = ergebnis;
        z.ergebnisStartNummer = 3;
        if (laufendeZeit)
            z.laufendeZeit = LaufendeZeit{4, QStringLiteral("0:41,73")};

        const Bild b = Malen(z, groesse);
        // At least four texts are required, so a page that draws nothing cannot pass the loop
        // below unchecked.
        QVERIFY(b.texte.size() >= 4);
        for (const GezeichneterText& t : b.texte) {
            // Blank texts cannot leave ink, so they are skipped.
            if (t.text.trimmed().isEmpty())
                continue;
            // The message names the text and its cell height, showing which size lost its letters.
            QVERIFY2(Tinte(b, t) > 0,
                     qPrintable(t.text + QStringLiteral(", Zellenhöhe ") + QString::number(t.hoehe)));
        }
    }
};

PISTORA_TEST_MAIN(TestGrosseSchrift)
#include "tst_grosseschrift.moc"
