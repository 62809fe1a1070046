// The pictures of the display board: geometry by the colours of chosen pixels
// at 800 × 500, and the texts drawn.

#include "anzeigetestdaten.h"
#include "displays/anzeigemaler.h"
#include "model/laufzeit.h"
#include "model/rangliste.h"
#include "support/testmain.h"

#include <QTest>

namespace F = AnzeigeFarbe;

// Each slot fills the shared `liste`, builds a display state from it, paints it with `Malen` (800
// × 500 unless given) and checks the colours of chosen pixels and the recorded texts. The texts
// are searched in the order they were drawn: `text()` returns the first match, and `texte.back()`
// is the last text drawn.
class TestAnzeigeMaler : public QObject {
    Q_OBJECT

    TStartListe liste;

    // Kind 0 of run 1 after the result display: 20 finishers of class A.
    AnzeigeZustand LaufenderWettkampf() {
        // The state is built for class A in run 1 from whatever `liste` holds at the call. Tests
        // that change the run, the class or the list afterwards rebuild `rangListe` themselves.
        AnzeigeZustand z;
        z.anzeigeArt = AnzeigeArt::LaufenderWettkampf;
        z.wettkampf = Wettkampf();
        z.lauf = 1;
        // The state points at the member list, so list changes made after this call still reach
        // the painter through `startListe`. The copies in `rangListe` stay as they were built.
        z.startListe = &liste;
        // Only class A is ranked, with mode 0. Competitors of other classes, such as number 5 of
        // class B at 505, can appear in the left rows but never in this ranking.
        RanglisteErstellen(1, "A", 0, 0, liste, z.rangListe);
        return z;
    }

private Q_SLOTS:
    // Runs before every test slot, so no test sees competitors left over from another.
    void init() {
        liste.clear();
        // The expected time texts, such as "1:19,00", are written for this precision mode.
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
    }

    // Anteil(x, tausendstel) is x × tausendstel / 1000, rounded to the nearest whole number; an
    // exact half goes to the even neighbour. For example, 0,1 × 25 = 2,5 gives 2, and 0,1 × 35 =
    // 3,5 gives 4.
    void anteilRundetExaktHalbeZurGeradenZahl_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("tausendstel");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("10/100 von 500") << 500 << 100 << 50;
        QTest::newRow("0,1 × 25 = 2,5") << 25 << 100 << 2;
        QTest::newRow("0,1 × 35 = 3,5") << 35 << 100 << 4;
        QTest::newRow("0,9 × 25 = 22,5") << 25 << 900 << 22;
        QTest::newRow("0,65 × 450 = 292,5") << 450 << 650 << 292;
        // 7,05 is not a half, so it rounds down to 7. The 307,72 of the next row rounds up to 308.
        QTest::newRow("0,015 × 470 = 7,05") << 470 << 15 << 7;
        QTest::newRow("0,98 × 314 = 307,72") << 314 << 980 << 308;
        // -25 × 100 / 1000 = -2,5 goes to the even -2: halves of negative values round to even as
        // well, not away from zero.
        QTest::newRow("negativ") << -25 << 100 << -2;
    }
    void anteilRundetExaktHalbeZurGeradenZahl() {
        QFETCH(int, x);
        QFETCH(int, tausendstel);
        QFETCH(int, erwartet);
        QCOMPARE(Anteil(x, tausendstel), erwartet);
    }

    void laufenderWettkampfHatDieFlaechenUndZeilenabstaende() {
        KlasseAnhaengen(liste, "A", 20, 1);
        // The picture starts out gray. Any pixel expected white or in an area colour, including
        // row 0 and column 0, must therefore have been painted by the board.
        const Bild b = Malen(LaufenderWettkampf());

        // Title band: y 1..49, blue, from x 1; row 0 and column 0 stay free.
        QCOMPARE(b.farbe(5, 1), F::Blau);
        QCOMPARE(b.farbe(5, 49), F::Blau);
        QCOMPARE(b.farbe(799, 25), F::Blau);
        QCOMPARE(b.farbe(5, 0), F::Weiss);
        QCOMPARE(b.farbe(0, 25), F::Weiss);
        const GezeichneterText* titel = b.text(QStringLiteral("A   1. Lauf "));
        QVERIFY(titel);
        // The title text is 45 high inside the band, which runs from y 1 to y 49.
        QCOMPARE(titel->hoehe, 45);
        QVERIFY(titel->fett);
        // The centre is allowed one pixel of slack, because an odd text width cannot centre
        // exactly on 400.
        QVERIFY(qAbs(titel->rechteck.center().x() - 400) <= 1);

        // Band of the competitor on course: y 50..125, white.
        QCOMPARE(b.farbe(799, 50), F::Weiss);
        QCOMPARE(b.farbe(799, 124), F::Weiss);

        // Left area x 1..319 in green from y 125, right area from x 320 in blue.
        QCOMPARE(b.farbe(1, 125), F::Gruenflaeche);
        QCOMPARE(b.farbe(1, 499), F::Gruenflaeche);
        QCOMPARE(b.farbe(319, 300), F::Gruenflaeche);
        QCOMPARE(b.farbe(0, 300), F::Weiss);
        QCOMPARE(b.farbe(320, 125), F::Blau);
        QCOMPARE(b.farbe(799, 499), F::Blau);

        // Left rows: pitch 25, boxes 22 high from y 127; fifteen of them.
        for (int zeile = 0; zeile < 15; ++zeile) {
            // Row 14 starts at 127 + 25 × 14 = 477, so its box ends at 498, just inside the
            // 500-high picture.
            const int oben = 127 + 25 * zeile;
            QCOMPARE(b.farbe(315, oben), F::Weiss);
            QCOMPARE(b.farbe(315, oben + 21), F::Weiss);
            // The pixel just below each box is the green area again: this checks the 3-pixel gap
            // between boxes.
            QCOMPARE(b.farbe(315, oben + 22), F::Gruenflaeche);
        }
        // Right rows: pitch 37, boxes 33 high from y 129; ten of them.
        for (int zeile = 0; zeile < 10; ++zeile) {
            // Row 9 starts at 129 + 37 × 9 = 462, so its box covers 462 to 494.
            const int oben = 129 + 37 * zeile;
            QCOMPARE(b.farbe(792, oben), F::Weiss);
            QCOMPARE(b.farbe(792, oben + 32), F::Weiss);
            QCOMPARE(b.farbe(792, oben + 33), F::Blau);
            // The point is one pixel above the bottom of the box, at x 368, which lies inside the
            // yellow rank cell.
            QCOMPARE(b.farbe(368, oben + 31), F::Gelb); // rank cell
        }

        // Newest first on the left, fastest first on the right.
        const GezeichneterText* neuester = b.text(QStringLiteral("20"));
        QVERIFY(neuester);
        // Anteil(76, 20) = 1,52, which rounds to 2, so the number sits at y 52. Because `text()`
        // returns the first match, the band has to be drawn before the left row that also shows
        // "20".
        QCOMPARE(neuester->rechteck.top(), 50 + Anteil(76, 20)); // the competitor band comes first
        std::vector<int> linkeZeilen;
        // Collects the left rows by their name texts, in drawing order, from below the band.
        for (const GezeichneterText& t : b.texte)
            if (t.rechteck.left() < 320 && t.rechteck.top() >= 125 &&
                t.text.startsWith(QStringLiteral("Name ")))
                linkeZeilen.push_back(t.text.mid(5).toInt());
        // Fifteen rows are shown, from the newest finisher (20) down to the 15th newest (6).
        // Numbers 1 to 5 do not fit.
        QCOMPARE(linkeZeilen, (std::vector<int>{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6}));
        // 1:19,00 is the 79000 ms of number 20, the 20th finisher: 60000 + 1000 × 19.
        QVERIFY(b.enthaelt(QStringLiteral("1:19,00")));
    }

    void letzteStarterFolgenDemStartIndexDesLaufsNichtDerListe() {
        // Run 2 in reversed order; number 2 has not started yet.
        const std::int32_t indexImZweiten[] = {4, 0, 3, 2, 1};
        for (std::int32_t nummer = 1; nummer <= 5; ++nummer) {
            // Number 5 is in class B, but it still appears in the left rows: these list starters
            // of every class.
            TStarter s = Laeufer(nummer, nummer == 5 ? "B" : "A", nummer, 60000);
            s.StartIndexZweiterLauf = indexImZweiten[nummer - 1];
            // A time is set only when the competitor has started. Number 1 gets 51000 (0:51,00)
            // and number 5 gets 55000 (0:55,00).
            s.ZeitZweiterLauf = s.StartIndexZweiterLauf ? 50000 + 1000 * nummer : 0;
            liste.push_back(s);
        }
        AnzeigeZustand z = LaufenderWettkampf();
        z.lauf = 2;
        // The state was ranked for run 1, so the ranking is rebuilt for run 2.
        RanglisteErstellen(2, "A", 0, 0, liste, z.rangListe);
        const Bild b = Malen(z);

        // The title takes its class from number 1, which has the highest run-2 start index (4).
        QVERIFY(b.enthaelt(QStringLiteral("A   2. Lauf "))); // number 1 started last
        std::vector<int> linkeZeilen;
        for (const GezeichneterText& t : b.texte)
            if (t.rechteck.left() < 320 && t.rechteck.top() >= 125 &&
                t.text.startsWith(QStringLiteral("Name ")))
                linkeZeilen.push_back(t.text.mid(5).toInt());
        // The rows are ordered by falling run-2 start index: 4, 3, 2, 1 for numbers 1, 3, 4 and 5.
        // Number 2, with index 0, is left out.
        QCOMPARE(linkeZeilen, (std::vector<int>{1, 3, 4, 5}));
        // Each row shows the time of run 2.
        QVERIFY(b.enthaelt(QStringLiteral("0:51,00")));
        QVERIFY(b.enthaelt(QStringLiteral("0:55,00")));
        // 1:00,00 is the run-1 time shared by all five competitors. It must not appear anywhere on
        // this run-2 page.
        QVERIFY(!b.enthaelt(QStringLiteral("1:00,00")));
    }

    void ohneStarterZeigtDerTitelDenWettkampfUndBandUndLinkeFlaecheBleibenLeer() {
        // Start index 0 and time 0 mean number 7 never finished, so there is no last starter to
        // name.
        liste.push_back(Laeufer(7, "A", 0, 0));
        AnzeigeZustand z = LaufenderWettkampf();
        z.lauf = 2;
        const Bild b = Malen(z);
        QVERIFY(b.enthaelt(QStringLiteral("Clubrennen / 2. Lauf ")));
        QVERIFY(!b.enthaelt(QStringLiteral("7")));
        // The first left box and the first right box (the same positions checked at 474 and 481)
        // are not drawn: the area colours show through.
        QCOMPARE(b.farbe(315, 127), F::Gruenflaeche);
        QCOMPARE(b.farbe(792, 129), F::Blau);
    }

    void ranglistenzeilenZeigenDieZeitDesModus_data() {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("disqualifiziertImErsten");
        QTest::addColumn<bool>("disqualifiziertImZweiten");
        QTest::addColumn<QString>("zeit");
        // Run 1 shows run 1; run 2 the sum, or in best-run mode the better run.
        QTest::newRow("1. Lauf") << 1 << 0 << false << false << QStringLiteral("1:01,00");
        // 61000 + 58500 = 119500 ms, which is 1:59,50.
        QTest::newRow("Summe") << 2 << 0 << false << false << QStringLiteral("1:59,50");
        QTest::newRow("bester Lauf: zweiter") << 2 << 1 << false << false << QStringLiteral("0:58,50");
        // With run 2 disqualified, the better valid run is run 1, at 61000 ms (1:01,00).
        QTest::newRow("bester Lauf: erster, zweiter disqualifiziert")
            << 2 << 1 << false << true << QStringLiteral("1:01,00");
        QTest::newRow("bester Lauf: zweiter, erster disqualifiziert")
            << 2 << 1 << true << false << QStringLiteral("0:58,50");
    }
    void ranglistenzeilenZeigenDieZeitDesModus() {
        QFETCH(int, lauf);
        QFETCH(int, modus);
        QFETCH(bool, disqualifiziertImErsten);
        QFETCH(bool, disqualifiziertImZweiten);
        QFETCH(QString, zeit);
        // Number 4 is used so that the text "1" found at 576 can only be the rank, not the start
        // number.
        TStarter s = Laeufer(4, "A", 1, 61000);
        s.StartIndexZweiterLauf = 1;
        s.ZeitZweiterLauf = 58500;
        s.DisqalifikationErsterLauf = disqualifiziertImErsten;
        s.DisqalifikationZweiterLauf = disqualifiziertImZweiten;
        liste.push_back(s);

        // The same row time is checked on the running-race page (its right area) and on the
        // ranking page.
        for (int art : {AnzeigeArt::LaufenderWettkampf, AnzeigeArt::Ranglisten}) {
            AnzeigeZustand z = LaufenderWettkampf();
            z.anzeigeArt = art;
            z.lauf = lauf;
            z.wettkampf.RanglistenModus = static_cast<std::uint8_t>(modus);
            z.angezeigteKlasse = "A";
            RanglisteErstellen(lauf, "A", z.wettkampf.RanglistenModus, 0, liste, z.rangListe);
            // The one competitor stays ranked in every data row, including best-run mode with one
            // run disqualified.
            QCOMPARE(z.rangListe.size(), std::size_t(1));
            const Bild b = Malen(z);
            const GezeichneterText* rang = b.text(QStringLiteral("1"));
            QVERIFY(rang);
            QCOMPARE(rang->hintergrund, F::Gelb);
            // The time counts only if it is drawn at the same top as the rank cell, that is, in
            // the same row.
            const bool inDerZeile =
                std::any_of(b.texte.begin(), b.texte.end(), [&](const GezeichneterText& t) {
                    return t.text == zeit && t.rechteck.top() == rang->rechteck.top();
                });
            QVERIFY2(inDerZeile, qPrintable(zeit));
        }
    }

    void disqualifizierteZeigenDisqualInIhrenZeilen() {
        // Run 2 in sum mode: the ranking of copies still holds the competitor
        // who was disqualified after it was built.
        TStarter s = Laeufer(3, "A", 1, 60000);
        s.StartIndexZweiterLauf = 1;
        s.ZeitZweiterLauf = 59000;
        liste.push_back(s);
        AnzeigeZustand z = LaufenderWettkampf();
        z.lauf = 2;
        // The ranking is built while number 3 is still valid, so it holds a copy of that state.
        RanglisteErstellen(2, "A", 0, 0, liste, z.rangListe);
        // The flag is set on both the copy and the list. The band and left row read the list, and
        // the ranking row reads the copy.
        z.rangListe.front().DisqalifikationZweiterLauf = true;
        liste.front().DisqalifikationZweiterLauf = true;
        const Bild b = Malen(z);
        int disqual = 0;
        for (const GezeichneterText& t : b.texte)
            disqual += t.text == QStringLiteral("disqual.") ? 1 : 0;
        // One "disqual." in the band, one in the left row and one in the ranking row: exactly
        // three.
        QCOMPARE(disqual, 3); // band, left row and ranking row
    }

    void sonderwertungsMarkenStehenObenUntereinander_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QList<QColor>>("marken");
        QTest::newRow("keine") << 0 << QList<QColor>{};
        QTest::newRow("1") << 1 << QList<QColor>{F::Rot};
        QTest::newRow("4") << 4 << QList<QColor>{F::Aqua};
        // The marks are packed from the top in bit order. Bits 2 and 8 fill quarters 0 and 1, not
        // the quarters of their bit positions.
        QTest::newRow("2 und 8") << (2 | 8) << QList<QColor>{F::Fuchsia, F::Limette};
        QTest::newRow("alle") << 15 << QList<QColor>{F::Rot, F::Fuchsia, F::Aqua, F::Limette};
    }
    void sonderwertungsMarkenStehenObenUntereinander() {
        QFETCH(int, bits);
        QFETCH(QList<QColor>, marken);
        TStarter s = Laeufer(9, "A", 1, 60000);
        s.Sonderwertung = static_cast<std::uint8_t>(bits);
        liste.push_back(s);
        const Bild b = Malen(LaufenderWettkampf());
        // First ranking row: box x 325..794, y 129..161; marks 4 wide, 8 high.
        for (int viertel = 0; viertel < 4; ++viertel) {
            // Quarters without a mark show the yellow of the rank cell.
            const QColor erwartet = viertel < marken.size() ? marken[viertel] : F::Gelb;
            for (int y : {129 + 8 * viertel, 129 + 8 * viertel + 7}) {
                QCOMPARE(b.farbe(325, y), erwartet);
                QCOMPARE(b.farbe(328, y), erwartet);
            }
            // Column 329, just right of the 4-wide mark, is already the yellow rank cell.
            QCOMPARE(b.farbe(329, 129 + 8 * viertel), F::Gelb);
        }
        // The same marks in the left row (box x 3, 22 high: quarters of 5).
        if (!marken.isEmpty())
            QCOMPARE(b.farbe(3, 127), marken.front());
    }

    void ergebnisanzeigeZeigtZeitRueckstandUndPlatz_data() {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("zeit");
        QTest::addColumn<QString>("rueckstand");
        QTest::addColumn<QString>("platz");
        QTest::addColumn<QColor>("platzFarbe");
        QTest::newRow("Sieger") << 1 << QStringLiteral("0:59,50") << QStringLiteral("0,00")
                                << QStringLiteral("1") << F::Dunkelgruen;
        // Numbers 1 and 4 share 59500 ms, and number 2 has 60000 ms. Number 3 at 61000 ms is
        // therefore 4th, 1500 ms behind (+1,50).
        QTest::newRow("Vierter") << 3 << QStringLiteral("1:01,00") << QStringLiteral("+1,50")
                                 << QStringLiteral("4") << F::Rot;
        // A tie with the winner shows a gap of 0,00 but still gets place 2, in the colour of the
        // non-winners.
        QTest::newRow("gleiche Zeit wie der Sieger")
            << 4 << QStringLiteral("0:59,50") << QStringLiteral("0,00") << QStringLiteral("2") << F::Rot;
    }
    void ergebnisanzeigeZeigtZeitRueckstandUndPlatz() {
        QFETCH(int, nummer);
        QFETCH(QString, zeit);
        QFETCH(QString, rueckstand);
        QFETCH(QString, platz);
        QFETCH(QColor, platzFarbe);
        liste.push_back(Laeufer(1, "A", 1, 59500));
        liste.push_back(Laeufer(2, "A", 2, 60000));
        liste.push_back(Laeufer(3, "A", 3, 61000));
        liste.push_back(Laeufer(4, "A", 4, 59500));
        AnzeigeZustand z = LaufenderWettkampf();
        z.grosseZeitAnzeige = true;
        z.ergebnisStartNummer = nummer;
        const Bild b = Malen(z);

        // T = 50, big area 50..341, low band 342..499; cells 0..239, 240..639, 640..799.
        const GezeichneterText* gross = b.text(zeit);
        QVERIFY(gross);
        // Asked for at 95 % of the area, drawn smaller where the board is too narrow for it.
        QVERIFY(gross->hoehe <= Anteil(292, 950) && gross->hoehe > Anteil(292, 600));
        QVERIFY(gross->rechteck.left() >= 0 && gross->rechteck.right() < 800);
        QVERIFY(qAbs(gross->rechteck.center().x() - 400) <= 1);
        QVERIFY(gross->rechteck.top() >= 50 && gross->rechteck.bottom() <= 342);

        // For the winner, the start number and the place are both "1". `text()` finds the number
        // because it is drawn first.
        const GezeichneterText* nr = b.text(QString::number(nummer));
        QVERIFY(nr);
        QVERIFY(qAbs(nr->rechteck.center().x() - 120) <= 1);
        QCOMPARE(nr->hintergrund, F::Silber);
        const GezeichneterText* rs = b.text(rueckstand);
        QVERIFY2(rs, qPrintable(rueckstand));
        QVERIFY(qAbs(rs->rechteck.center().x() - 440) <= 1);
        // Taking the last text finds the place even when it reads the same as the start number.
        const GezeichneterText* pl = &b.texte.back(); // the position comes last
        QCOMPARE(pl->text, platz);
        QCOMPARE(pl->farbe, F::Weiss);
        QVERIFY(qAbs(pl->rechteck.center().x() - 720) <= 1);

        // The three cells of the low band are checked for their backgrounds: silver on the left,
        // white in the middle, and the place colour on the right.
        QCOMPARE(b.farbe(2, 495), F::Silber);
        QCOMPARE(b.farbe(250, 345), F::Weiss);
        QCOMPARE(b.farbe(797, 497), platzFarbe);
        QCOMPARE(b.farbe(400, 52), F::Weiss);
        // The running-race areas are not drawn.
        QCOMPARE(b.farbe(1, 200), F::Weiss);
    }

    void ergebnisanzeigeEinesDisqualifizierten() {
        TStarter s = Laeufer(12, "A", 1, 61000);
        s.DisqalifikationErsterLauf = true;
        liste.push_back(s);
        AnzeigeZustand z = LaufenderWettkampf();
        z.grosseZeitAnzeige = true;
        z.ergebnisStartNummer = 12;
        const Bild b = Malen(z);
        // A disqualified competitor's number is shown with the prefix "Nr.", in black.
        const GezeichneterText* nr = b.text(QStringLiteral("Nr. 12"));
        QVERIFY(nr);
        QCOMPARE(nr->farbe, F::Schwarz);
        const GezeichneterText* disq = b.text(QStringLiteral("disqualifiziert"));
        QVERIFY(disq);
        QCOMPARE(disq->farbe, F::Weiss);
        QCOMPARE(disq->hintergrund, F::Rot);
        // The text fits the low band, 500 - 342 = 158 high, and the width of the board.
        QVERIFY(disq->hoehe <= 500 - 342 && disq->rechteck.left() >= 0 && disq->rechteck.right() < 800);
        QCOMPARE(b.farbe(5, 345), F::Rot);
        QCOMPARE(b.farbe(795, 497), F::Rot);
        // The run-1 time of the disqualified competitor is not shown.
        QVERIFY(!b.enthaelt(QStringLiteral("1:01,00")));
    }

    // The title of a result names the class of the competitor whose result
    // it is, not that of the one who finished before him: a disqualification
    // gives no start index, and a corrected time keeps the old one.
    void ergebnisanzeigeNenntDieKlasseDesGezeigten_data() {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<bool>("disqualifiziert");
        QTest::addColumn<int>("startIndex");
        QTest::newRow("disqualifiziert im 1. Lauf") << 1 << true << 0;
        QTest::newRow("disqualifiziert im 2. Lauf") << 2 << true << 0;
        // Start index 1 is below that of number 20 (index 2). So number 20, of class "Damen",
        // counts as the last starter, although the result on show is number 12's.
        QTest::newRow("korrigierte Zeit eines früheren") << 1 << false << 1;
    }
    void ergebnisanzeigeNenntDieKlasseDesGezeigten() {
        QFETCH(int, lauf);
        QFETCH(bool, disqualifiziert);
        QFETCH(int, startIndex);
        TStarter frueher = Laeufer(12, "Jugend", startIndex, 61000);
        frueher.DisqalifikationErsterLauf = disqualifiziert && lauf == 1;
        frueher.DisqalifikationZweiterLauf = disqualifiziert && lauf == 2;
        // In run 2, the start index of the data row is also used as the run-2 index.
        frueher.StartIndexZweiterLauf = lauf == 2 ? startIndex : 0;
        frueher.ZeitZweiterLauf = lauf == 2 && !disqualifiziert ? 60000 : 0;
        liste.push_back(frueher);
        TStarter letzter = Laeufer(20, "Damen", 2, 62000);
        letzter.StartIndexZweiterLauf = 2;
        letzter.ZeitZweiterLauf = 59000;
        liste.push_back(letzter);

        AnzeigeZustand z = LaufenderWettkampf();
        z.lauf = lauf;
        // The ranking is built for "Jugend", the class of the competitor whose result is shown.
        RanglisteErstellen(lauf, "Jugend", 0, 0, liste, z.rangListe);
        z.grosseZeitAnzeige = true;
        z.ergebnisStartNummer = 12;
        const QString lauftext = QString::number(lauf) + QStringLiteral(". Lauf ");
        const Bild b = Malen(z);
        QVERIFY(b.enthaelt(QStringLiteral("Jugend   ") + lauftext));
        QVERIFY(!b.enthaelt(QStringLiteral("Damen   ") + lauftext));
        // The "disqualifiziert" text appears exactly in the rows with a disqualification.
        QCOMPARE(b.enthaelt(QStringLiteral("disqualifiziert")), disqualifiziert);

        // The result over, the title names the class of the last starter again.
        z.grosseZeitAnzeige = false;
        // Without the result display, the title follows the highest start index again, that of
        // number 20.
        QVERIFY(Malen(z).enthaelt(QStringLiteral("Damen   ") + lauftext));
    }

    void ergebnisanzeigeOhneRangZeigtNurDieWeisseFlaeche() {
        // Number 5 never finished, so it has no rank and no result to show.
        liste.push_back(Laeufer(5, "A", 0, 0));
        AnzeigeZustand z = LaufenderWettkampf();
        z.grosseZeitAnzeige = true;
        z.ergebnisStartNummer = 5;
        const Bild b = Malen(z);
        // Besides the title, no time, number or place is drawn, and the right cell keeps the white
        // of the band.
        QCOMPARE(b.texte.size(), std::size_t(1)); // the title only
        QCOMPARE(b.farbe(795, 497), F::Weiss);
    }

    void rueckstandHatZweiStellenUndHoechstensVierGeltende_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << 0 << QStringLiteral("0,00");
        QTest::newRow("12,3 s") << 12300 << QStringLiteral("+12,30");
        QTest::newRow("halbe Hundertstel rundet auf") << 1235 << QStringLiteral("+1,24");
        // Any gap above zero gets a plus sign, even when it rounds to +0,00. Only a gap of exactly
        // 0 reads "0,00".
        QTest::newRow("unter einer Hundertstel") << 3 << QStringLiteral("+0,00");
        QTest::newRow("vier Stellen") << 12345 << QStringLiteral("+12,35");
        // 123,456 s keeps four significant digits, giving 123,5, which is shown with two decimals
        // as +123,50.
        QTest::newRow("drei Vorkommastellen") << 123456 << QStringLiteral("+123,50");
        // 1234,567 s rounds to the four digits 1235, giving +1235,00.
        QTest::newRow("vier Vorkommastellen") << 1234567 << QStringLiteral("+1235,00");
    }
    void rueckstandHatZweiStellenUndHoechstensVierGeltende() {
        QFETCH(int, ms);
        QFETCH(QString, text);
        QCOMPARE(RueckstandText(ms), text);
    }

    void ranglistenseiteZeigtZweiSpaltenZuFuenfzehn_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("rechts");
        QTest::newRow("20") << 20 << 15 << 5;
        // Each column holds fifteen rows, so 40 ranks still show only ranks 1 to 30.
        QTest::newRow("40") << 40 << 15 << 15;
        QTest::newRow("3") << 3 << 3 << 0;
    }
    void ranglistenseiteZeigtZweiSpaltenZuFuenfzehn() {
        QFETCH(int, anzahl);
        QFETCH(int, links);
        QFETCH(int, rechts);
        KlasseAnhaengen(liste, "U12", anzahl, 1);
        AnzeigeZustand z = LaufenderWettkampf();
        z.anzeigeArt = AnzeigeArt::Ranglisten;
        z.angezeigteKlasse = "U12";
        // The class shown and the ranking must match: both are U12 here, while the state was first
        // built for class A, which is empty in this test.
        RanglisteErstellen(1, "U12", 0, 0, liste, z.rangListe);
        const Bild b = Malen(z);

        // Title with the competition name, subtitle band y 50..74.
        QVERIFY(b.enthaelt(QStringLiteral("Clubrennen")));
        const GezeichneterText* unter =
            b.text(QStringLiteral("vorläufige Rangliste der Startgruppe U12 nach dem 1. Lauf"));
        QVERIFY(unter);
        // Anteil(25, 900) = 22,5, an exact half, which goes to the even 22.
        QCOMPARE(unter->hoehe, Anteil(25, 900));
        QVERIFY(qAbs(unter->rechteck.center().x() - 400) <= 1);
        QCOMPARE(b.farbe(3, 50), F::Weiss);
        QCOMPARE(b.farbe(3, 74), F::Weiss);
        QCOMPARE(b.farbe(3, 75), F::Gruenflaeche);
        QCOMPARE(b.farbe(400, 300), F::Gruenflaeche);
        QCOMPARE(b.farbe(401, 300), F::Blau);

        // Rows: pitch 28, boxes 26 high from y 77; left x 5..396, right x 405..796.
        std::vector<int> linkeRaenge, rechteRaenge;
        // Rank cells are recognised by their yellow background and split into columns at x 400.
        for (const GezeichneterText& t : b.texte) {
            if (t.hintergrund != F::Gelb)
                continue;
            (t.rechteck.left() < 400 ? linkeRaenge : rechteRaenge).push_back(t.text.toInt());
        }
        QCOMPARE(int(linkeRaenge.size()), links);
        QCOMPARE(int(rechteRaenge.size()), rechts);
        for (int i = 0; i < links; ++i) {
            QCOMPARE(linkeRaenge[std::size_t(i)], i + 1);
            // The left boxes end at x 396, so x 394 lies inside them. Row 14 starts at 77 + 28 ×
            // 14 = 469.
            QCOMPARE(b.farbe(394, 77 + 28 * i), F::Weiss);
            QCOMPARE(b.farbe(394, 77 + 28 * i + 25), F::Weiss);
            QCOMPARE(b.farbe(394, 77 + 28 * i + 26), F::Gruenflaeche);
        }
        for (int i = 0; i < rechts; ++i) {
            // The right column continues the ranking with rank 16.
            QCOMPARE(rechteRaenge[std::size_t(i)], 16 + i);
            QCOMPARE(b.farbe(794, 77 + 28 * i), F::Weiss);
            QCOMPARE(b.farbe(794, 77 + 28 * i + 26), F::Blau);
        }
    }

    void ranglistenseiteOhneKlasseZeigtNurDieFlaechen() {
        AnzeigeZustand z = LaufenderWettkampf();
        z.anzeigeArt = AnzeigeArt::Ranglisten;
        const Bild b = Malen(z);
        // With no class chosen, no subtitle or row is drawn: the competition name is the only
        // text.
        QCOMPARE(b.texte.size(), std::size_t(1));
        QCOMPARE(b.texte.front().text, QStringLiteral("Clubrennen"));
        QCOMPARE(b.farbe(394, 77), F::Gruenflaeche);
        QCOMPARE(b.farbe(794, 77), F::Blau);
    }

    void willkommensseite() {
        AnzeigeZustand z;
        z.anzeigeArt = AnzeigeArt::Willkommen;
        z.wettkampf.WettkampfDaten[TWettkampfDaten::Streckenname] = KurzText<>("Nordhang");
        z.wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Clubrennen");
        z.wettkampf.WettkampfDaten[TWettkampfDaten::Veranstalter] = KurzText<>("Skiclub");
        z.wettkampf.WettkampfDaten[TWettkampfDaten::Ausrichter] =
            KurzText<>("Abteilung \xC4lpin"); // Windows-1252 Ä
        const Bild b = Malen(z);
        struct Erwartet {
            QString text;
            int oben;
            int hoehe;
            bool fett;
        };
        // Bands 125, 150, 100, 100 high from y 0; a quarter of each above and below the text.
        const Erwartet erwartet[] = {{QStringLiteral("Nordhang"), 31, 125 - 62, true},
                                     {QStringLiteral("Clubrennen"), 125 + 38, 150 - 76, false},
                                     {QStringLiteral("Skiclub"), 275 + 25, 50, true},
                                     {QStringLiteral("Abteilung Älpin"), 375 + 25, 50, false}};
        for (const Erwartet& e : erwartet) {
            const GezeichneterText* t = b.text(e.text);
            QVERIFY2(t, qPrintable(e.text));
            QCOMPARE(t->rechteck.top(), e.oben);
            QCOMPARE(t->hoehe, e.hoehe);
            QCOMPARE(t->fett, e.fett);
            QCOMPARE(t->farbe, F::Weiss);
            QVERIFY(qAbs(t->rechteck.center().x() - 400) <= 1);
        }
        // White line of width 2 (0.5 % of 500, rounded to even) at y 375 from x 80 to 720.
        QCOMPARE(b.farbe(81, 375), F::Weiss);
        QCOMPARE(b.farbe(718, 375), F::Weiss);
        // x 78 lies left of where the line starts, so it shows the blue background.
        QCOMPARE(b.farbe(78, 375), F::Blau);
        QCOMPARE(b.farbe(0, 0), F::Blau);
        QCOMPARE(b.farbe(799, 499), F::Blau);
    }

    void informationsseite() {
        AnzeigeZustand z;
        z.anzeigeArt = AnzeigeArt::Informationen;
        z.wettkampf = Wettkampf();
        z.infoTexte = {QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei"),
                       QStringLiteral("vier"), QStringLiteral("fünf")};
        const Bild b = Malen(z);
        const GezeichneterText* kopf = b.text(QStringLiteral("Aktuelle Informationen"));
        QVERIFY(kopf);
        QCOMPARE(kopf->farbe, F::Rot);
        QCOMPARE(kopf->hoehe, 50);
        QCOMPARE(kopf->rechteck.top(), 25);
        const GezeichneterText* name = b.text(QStringLiteral("Clubrennen"));
        QVERIFY(name);
        QCOMPARE(name->farbe, F::Blau);
        QVERIFY(name->fett);
        QCOMPARE(name->rechteck.top(), 400 + 25);
        for (int i = 0; i < 5; ++i) {
            const GezeichneterText* zeile = b.text(z.infoTexte[std::size_t(i)]);
            QVERIFY(zeile);
            // Row i starts at 100 + 60 × i + 3. A 54-high text centred in its 60-high row leaves 3
            // pixels above it. The five rows fill y 100 to 400, and the competition name follows
            // in the band from 400.
            QCOMPARE(zeile->rechteck.topLeft(), QPoint(20, 100 + 60 * i + 3));
            QCOMPARE(zeile->hoehe, 54);
            QCOMPARE(zeile->farbe, F::Schwarz);
        }
        QCOMPARE(b.farbe(25, 100), F::Blau);
        QCOMPARE(b.farbe(25, 400), F::Blau);
        QCOMPARE(b.farbe(10, 100), F::Weiss);
    }

    void laufendeZeitErsetztDasBandDesLetztenStarters() {
        KlasseAnhaengen(liste, "A", 3, 1);
        // Number 8 has no run-1 finish (index 0), so it can only be on course.
        liste.push_back(Laeufer(8, "A", 0, 0));
        AnzeigeZustand z = LaufenderWettkampf();
        z.laufendeZeit = LaufendeZeit{8, QStringLiteral("0:23,4")};
        const Bild b = Malen(z);
        const GezeichneterText* nummer = b.text(QStringLiteral("8"));
        QVERIFY(nummer);
        // The number fills the whole band: it is 76 high, from y 50 to 125.
        QCOMPARE(nummer->rechteck.topLeft(), QPoint(40, 50));
        QCOMPARE(nummer->hoehe, 76);
        const GezeichneterText* name = b.text(QStringLiteral("Name 8"));
        QVERIFY(name);
        QCOMPARE(name->rechteck.topLeft(), QPoint(160, 50));
        // Anteil(76, 700) = 53,2, which rounds to 53. The club starts right below the name (930).
        QCOMPARE(name->hoehe, Anteil(76, 700));
        const GezeichneterText* verein = b.text(QStringLiteral("Verein 8"));
        QVERIFY(verein);
        QVERIFY(verein->fett);
        QCOMPARE(verein->rechteck.top(), 50 + Anteil(76, 700));
        const GezeichneterText* zeit = b.text(QStringLiteral("0:23,4"));
        QVERIFY(zeit);
        // The running time is aligned to the right edge of the board.
        QCOMPARE(zeit->rechteck.right(), 799);
        // The left area still lists the last finisher.
        QVERIFY(b.enthaelt(QStringLiteral("Name 3")));
    }

    void teilweisesNeuzeichnenMaltNurDenBereichUndDortDasGanzeBild() {
        KlasseAnhaengen(liste, "A", 12, 1);
        AnzeigeZustand z = LaufenderWettkampf();
        z.laufendeZeit = LaufendeZeit{4, QStringLiteral("0:41,73")};
        const Bild ganz = Malen(z);
        // `laufendeZeitBox` gives the rectangle of the running time. The asserts that follow check
        // that the drawn time lies within it and shares its right edge.
        const QRect box = AnzeigeMaler(z, QFont()).laufendeZeitBox(QSize(800, 500), z.laufendeZeit->text);
        QCOMPARE(ganz.text(z.laufendeZeit->text)->rechteck.right(), box.right());
        QVERIFY(box.contains(ganz.text(z.laufendeZeit->text)->rechteck));

        QImage teil(800, 500, QImage::Format_RGB32);
        teil.fill(Qt::gray);
        QPainter painter(&teil);
        // Painting only within `box` leaves every pixel outside it gray.
        AnzeigeMaler(z, QFont()).zeichnen(painter, QSize(800, 500), nullptr, box);
        painter.end();
        // Every third pixel in each direction is compared. Inside the box each must match the full
        // picture; outside it each must still be gray.
        for (int y = 0; y < 500; y += 3)
            for (int x = 0; x < 800; x += 3)
                QCOMPARE(teil.pixelColor(x, y), box.contains(x, y) ? ganz.farbe(x, y) : QColor(Qt::gray));
    }

    void grosseFlaecheSkaliertMitDerGroesse() {
        KlasseAnhaengen(liste, "A", 12, 1);
        // The picture keeps the same proportions as at 800 × 500. The title band is a tenth of the
        // height (50 of 500, 108 of 1080). The areas take the lower three quarters (from 125 and
        // from 270). The left area is two fifths of the width (320 of 800, 768 of 1920).
        const Bild b = Malen(LaufenderWettkampf(), QSize(1920, 1080));
        // T = 108, band to 108 + 163, areas from 1080 - 810 = 270; left area to 768.
        QCOMPARE(b.farbe(5, 107), F::Blau);
        // y 108 is the first row of the white band, right below the blue title band.
        QCOMPARE(b.farbe(5, 108), F::Weiss);
        QCOMPARE(b.farbe(1, 270), F::Gruenflaeche);
        QCOMPARE(b.farbe(767, 1079), F::Gruenflaeche);
        QCOMPARE(b.farbe(768, 1079), F::Blau);
    }
};

PISTORA_TEST_MAIN(TestAnzeigeMaler)
#include "tst_anzeigemaler.moc"
