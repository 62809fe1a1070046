// Every text of the board stays in its box at the sizes of real screens and
// projectors: a text too wide is drawn smaller, a long name is cut with "…"
// before the time, and no two texts lie on each other.

#include "anzeigetestdaten.h"
#include "displays/anzeigemaler.h"
#include "model/laufzeit.h"
#include "model/rangliste.h"
#include "support/testmain.h"

#include <QTest>

namespace {
// Windows-1252: "Ännchen Müller-Lüdenscheidt von und zu Oberammergau"
const char* const LangerName = "\xC4nnchen M\xFCller-L\xFC"
                               "denscheidt von und zu Oberammergau";
// One long text goes into every field a page draws, so each box gets a text too wide for it.
const char* const LangerWettkampf = "Internationale Vereinsmeisterschaft im Riesenslalom der "
                                    "Skiabteilung des Turn- und Sportvereins Oberammergau 2026";
} // namespace

class TestTafelTexte : public QObject {
    Q_OBJECT

    TStartListe liste;

    // Builds the board state directly, without a window: every title, the class on show and all
    // five information texts are the long text, and the ranking is made for run 1 of that class
    // from liste.
    AnzeigeZustand Zustand(int art) {
        AnzeigeZustand z;
        z.anzeigeArt = art;
        z.wettkampf = Wettkampf(LangerWettkampf);
        z.wettkampf.WettkampfDaten[TWettkampfDaten::Streckenname] = KurzText<>(LangerWettkampf);
        z.wettkampf.WettkampfDaten[TWettkampfDaten::Veranstalter] = KurzText<>(LangerWettkampf);
        z.wettkampf.WettkampfDaten[TWettkampfDaten::Ausrichter] = KurzText<>(LangerWettkampf);
        z.lauf = 1;
        z.startListe = &liste;
        z.angezeigteKlasse = std::string(LangerWettkampf);
        const QString lang = QString::fromLatin1(LangerWettkampf);
        z.infoTexte = {lang, lang, lang, lang, lang};
        RanglisteErstellen(1, LangerWettkampf, 0, 0, liste, z.rangListe);
        return z;
    }

private Q_SLOTS:
    // initTestCase runs once before all tests, so the cutting mode is set before any time is
    // formatted.
    void initTestCase() {
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
        // 20 finishers over a minute, numbers up to 120, all with the long name.
        KlasseAnhaengen(liste, LangerWettkampf, 20, 101);
        for (TStarter& s : liste) {
            s.Name = KurzText<>(LangerName);
            // With 2340 added, number 101 is drawn at 1:02,34 and number 120, the slowest, at
            // 1:21,34.
            s.ZeitErsterLauf += 2340;
        }
    }

    // Four screen sizes times six pages give 24 rows, each named after the page and the size, for
    // example "Ergebnis 1024x768".
    void jederTextInSeinemKasten_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("ergebnis");
        QTest::addColumn<bool>("laufendeZeit");
        QTest::addColumn<QSize>("groesse");
        for (const QSize groesse : {QSize(800, 600), QSize(1024, 768), QSize(1280, 720), QSize(2560, 1080)}) {
            const QByteArray g =
                QByteArray::number(groesse.width()) + 'x' + QByteArray::number(groesse.height());
            QTest::newRow("laufender Wettkampf " + g)
                << AnzeigeArt::LaufenderWettkampf << false << false << groesse;
            QTest::newRow("Ergebnis " + g) << AnzeigeArt::LaufenderWettkampf << true << false << groesse;
            QTest::newRow("laufende Zeit " + g) << AnzeigeArt::LaufenderWettkampf << false << true << groesse;
            QTest::newRow("Rangliste " + g) << AnzeigeArt::Ranglisten << false << false << groesse;
            QTest::newRow("Willkommen " + g) << AnzeigeArt::Willkommen << false << false << groesse;
            QTest::newRow("Informationen " + g) << AnzeigeArt::Informationen << false << false << groesse;
        }
    }
    void jederTextInSeinemKasten() {
        QFETCH(int, art);
        QFETCH(bool, ergebnis);
        QFETCH(bool, laufendeZeit);
        QFETCH(QSize, groesse);
        AnzeigeZustand z = Zustand(art);
        z.grosseZeitAnzeige = ergebnis;
        z.ergebnisStartNummer = 120; // the slowest: 1:21,34
        if (laufendeZeit)
            z.laufendeZeit = LaufendeZeit{120, QStringLiteral("1:02,34")};

        const Bild b = Malen(z, groesse);
        // Every page draws at least three texts; empty texts are skipped because they occupy no
        // space.
        QVERIFY(b.texte.size() >= 3);
        const QRect seite(QPoint(0, 0), groesse);
        for (const GezeichneterText& t : b.texte) {
            if (t.text.isEmpty())
                continue;
            // The failure message names the text, its box and its drawn extent, so a failing row
            // shows how far the text overflows.
            const QString was = t.text + QStringLiteral(" in ") + QString::number(t.kasten.left()) +
                                QStringLiteral("..") + QString::number(t.kasten.right()) +
                                QStringLiteral(", gezeichnet ") + QString::number(t.rechteck.left()) +
                                QStringLiteral("..") + QString::number(t.rechteck.right());
            QVERIFY2(!t.kasten.isEmpty(), qPrintable(was));
            // Each drawn rectangle must lie horizontally within its box and wholly within the
            // page.
            QVERIFY2(t.rechteck.left() >= t.kasten.left() && t.rechteck.right() <= t.kasten.right(),
                     qPrintable(was));
            QVERIFY2(seite.contains(t.rechteck), qPrintable(was));
        }
        // Every pair of non-empty texts is compared once; no two drawn rectangles may overlap.
        for (std::size_t i = 0; i < b.texte.size(); ++i)
            for (std::size_t j = i + 1; j < b.texte.size(); ++j) {
                const GezeichneterText& a = b.texte[i];
                const GezeichneterText& c = b.texte[j];
                if (a.text.isEmpty() || c.text.isEmpty())
                    continue;
                QVERIFY2(!a.rechteck.intersects(c.rechteck),
                         qPrintable(a.text + QStringLiteral(" / ") + c.text));
            }
    }

    // What the operator sees at a projector of 1024 × 768.
    void langerNameUndZeitUeberEinerMinute() {
        // At 1024 × 768 the result display shows number 101's time of 1:02,34 in full.
        AnzeigeZustand z = Zustand(AnzeigeArt::LaufenderWettkampf);
        z.grosseZeitAnzeige = true;
        z.ergebnisStartNummer = 101;
        QVERIFY(Malen(z, QSize(1024, 768)).enthaelt(QStringLiteral("1:02,34")));

        z.grosseZeitAnzeige = false;
        const Bild b = Malen(z, QSize(1024, 768));
        QVERIFY(b.enthaelt(QStringLiteral("1:02,34")));
        int gekuerzt = 0;
        // Without the result, at least ten list entries must show the long name cut with "…",
        // while the time still appears uncut.
        for (const GezeichneterText& t : b.texte)
            if (t.text.startsWith(QStringLiteral("\u00c4nnchen")) && t.text.endsWith(u'\u2026'))
                ++gekuerzt;
        QVERIFY2(gekuerzt >= 10, qPrintable(QString::number(gekuerzt)));
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this source file.
PISTORA_TEST_MAIN(TestTafelTexte)
#include "tst_tafeltexte.moc"
