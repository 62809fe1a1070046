// Race points and penalty, checked against tables worked by hand from the
// formula, and the results of a race with every status.

#include "federation/rennpunkte.h"
#include "support/testmain.h"
#include "support/verbandsrennen.h"

using namespace Qt::StringLiterals;

namespace {

std::optional<Hundertstel> punkte(QStringView text) {
    return text == u"-" ? std::nullopt : HundertstelAusText(text);
}

// Classified as "rank:list points:race points", blank-separated, "-" for no
// list points; not classified as "status:list points".
void ergebnisseAusText(const QString& klassiert, const QString& nichtKlassiert,
                       std::vector<TVerbandsErgebnis>& k, std::vector<TVerbandsErgebnis>& n) {
    for (const QString& feld : klassiert.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList teile = feld.split(u':');
        TVerbandsErgebnis e;
        e.Status = u"QLF"_s;
        e.Rang = teile[0].toInt();
        e.Zusatz.Listenpunkte = punkte(teile[1]);
        e.Rennpunkte = punkte(teile[2]);
        k.push_back(e);
    }
    for (const QString& feld : nichtKlassiert.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList teile = feld.split(u':');
        TVerbandsErgebnis e;
        e.Status = teile[0];
        e.StatusLauf = teile[0].right(1).toInt();
        e.Zusatz.Listenpunkte = punkte(teile[1]);
        n.push_back(e);
    }
}

const TWirksameRegeln fisSlalom{73000, 16500, 2300, 99900, 900};
const TWirksameRegeln dsvSchueler{73000, 25000, 2500, 99900, 0};

} // namespace

class TestRennpunkte : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rennpunkte_data() {
        QTest::addColumn<qint64>("zeit");
        QTest::addColumn<qint64>("sieger");
        QTest::addColumn<qint64>("f");
        QTest::addColumn<qint64>("erwartet");
        // F 730: (84.35 / 83.33 - 1) * 730 = 8.9355 -> 8.94.
        QTest::newRow("Slalom Platz 2") << qint64(8435) << qint64(8333) << qint64(73000) << qint64(894);
        // (86.35 / 83.33 - 1) * 730 = 26.456 -> 26.46.
        QTest::newRow("Slalom Platz 3") << qint64(8635) << qint64(8333) << qint64(73000) << qint64(2646);
        // F 1010: (119.87 / 118.42 - 1) * 1010 = 12.367 -> 12.37.
        QTest::newRow("Riesenslalom") << qint64(11987) << qint64(11842) << qint64(101000) << qint64(1237);
        // (123.05 / 118.42 - 1) * 1010 = 39.489 -> 39.49.
        QTest::newRow("Riesenslalom 3") << qint64(12305) << qint64(11842) << qint64(101000) << qint64(3949);
        QTest::newRow("Sieger") << qint64(8333) << qint64(8333) << qint64(73000) << qint64(0);
        // 0.05 s behind 100.00 s: 0.365 -> 0.37 half up (half to even would give 0.36).
        QTest::newRow("halb auf") << qint64(10005) << qint64(10000) << qint64(73000) << qint64(37);
        // 0.04 s behind: 0.292 -> 0.29.
        QTest::newRow("ab") << qint64(10004) << qint64(10000) << qint64(73000) << qint64(29);
        // F 720 of an older season: (64.00 / 60.00 - 1) * 720 = 48.00.
        QTest::newRow("F 720") << qint64(6400) << qint64(6000) << qint64(72000) << qint64(4800);
    }
    void rennpunkte() {
        QFETCH(qint64, zeit);
        QFETCH(qint64, sieger);
        QFETCH(qint64, f);
        QFETCH(qint64, erwartet);
        QCOMPARE(Rennpunkte(zeit, sieger, f), erwartet);
    }

    void halbAufRunden_data() {
        QTest::addColumn<qint64>("zaehler");
        QTest::addColumn<qint64>("nenner");
        QTest::addColumn<qint64>("erwartet");
        QTest::newRow("45.344") << qint64(45344) << qint64(10) << qint64(4534);
        QTest::newRow("45.345") << qint64(45345) << qint64(10) << qint64(4535);
        QTest::newRow("45.349") << qint64(45349) << qint64(10) << qint64(4535);
        QTest::newRow("-4.345") << qint64(-4345) << qint64(10) << qint64(-435);
        QTest::newRow("ganz") << qint64(9718800) << qint64(1000) << qint64(9719);
    }
    void halbAufRunden() {
        QFETCH(qint64, zaehler);
        QFETCH(qint64, nenner);
        QFETCH(qint64, erwartet);
        QCOMPARE(HalbAufRunden(zaehler, nenner), erwartet);
    }

    void strafe_data() {
        QTest::addColumn<QString>("klassiert");
        QTest::addColumn<QString>("nichtKlassiert");
        QTest::addColumn<bool>("fis");
        QTest::addColumn<qint64>("hoechststrafe");
        QTest::addColumn<qint64>("zuschlag");
        QTest::addColumn<qint64>("berechnet"); // -1: none
        QTest::addColumn<qint64>("angewandt");

        // Twelve classified, FIS slalom (cap 165, minimum 23, adder 9).
        // A: of the first ten 30 + 40 + 45 + 50 + 55 = 220.00 (rank 7 has 200,
        //    above the cap, and rank 8 none: both count as 165);
        // C: their race points 10 + 5 + 40 + 0 + 33 = 88.00;
        // B: 10 + 20 (ranks 11, 12) + 25 (DNF1) + 30 + 35 (DNS2) = 120.00; the
        //    DNS1 with 5.00 did not start;
        // (220 + 120 - 88) / 10 = 25.20; applied at least 23 + 9 = 32.00.
        QTest::newRow("erste zehn")
            << u"1:50:0 2:40:5 3:30:10 4:60:12 5:70:15 6:80:20 7:200:25 8:-:30 9:55:33 10:45:40 11:10:50 12:20:60"_s
            << u"DNS1:5 DNF1:25 DNS2:35"_s << true << qint64(99900) << qint64(900) << qint64(2520)
            << qint64(3200);

        // Tie for the fifth best list points (50.00 twice): the one with the
        // higher race points (15.00) is taken. A = 150, C = 0+3+6+9+15 = 33,
        // B = 150: (150 + 150 - 33) / 10 = 26.70 (27.00 with the other one).
        QTest::newRow("Gleichstand am fuenften")
            << u"1:10:0 2:20:3 3:30:6 4:40:9 5:50:12 6:50:15"_s << QString() << false << qint64(99900)
            << qint64(0) << qint64(2670) << qint64(2670);

        // Two tied for tenth both belong to the first ten: A = 1 + 2 + 3 x 100
        // (ties at 100 by the higher race points: ranks 9, 8, 7) = 303,
        // C = 50 + 50 + 9 + 8 + 7 = 124, B = 303: (303 + 303 - 124) / 10 = 48.20.
        QTest::newRow("Gleichstand am zehnten")
            << u"1:100:1 2:100:2 3:100:3 4:100:4 5:100:5 6:100:6 7:100:7 8:100:8 9:100:9 10:1:50 10:2:50"_s
            << QString() << false << qint64(99900) << qint64(0) << qint64(4820) << qint64(4820);

        // Competitors without list points count as the cap (DSV 250), and so
        // do race points above it: A = 80 + 100 + 120 + 250 + 250 = 800,
        // C = 0 + 10 + 20 + 30 + 250 = 310, B = 800: 129.00.
        QTest::newRow("ohne Listenpunkte")
            << u"1:100:0 2:-:10 3:120:20 4:80:30 5:-:300"_s << QString() << false << qint64(99900)
            << qint64(0) << qint64(12900) << qint64(12900);
        QTest::newRow("Hoechststrafe") << u"1:100:0 2:-:10 3:120:20 4:80:30 5:-:300"_s << QString() << false
                                       << qint64(10000) << qint64(0) << qint64(12900) << qint64(10000);

        // Fewer than five with points, FIS: only two of the five of A have
        // points. A = 20 + 30 + 3 x 165 = 545 (the three without by the higher
        // race points: 20, 16, 12), C = 0 + 4 + 20 + 16 + 12 = 52, B = 545:
        // 103.80; the minimum becomes twice the cap, 330 + 9 = 339.00.
        QTest::newRow("FIS zu wenige mit Punkten")
            << u"1:20:0 2:30:4 3:-:8 4:-:12 5:-:16 6:-:20"_s << QString() << true << qint64(99900)
            << qint64(900) << qint64(10380) << qint64(33900);
        // Three of the first ten without points raise the minimum as well:
        // A = B = 20 + 30 + 40 + 50 + 60 = 200, C = 40: 36.00, applied 339.00.
        QTest::newRow("FIS drei ohne Punkte")
            << u"1:20:0 2:30:4 3:40:8 4:50:12 5:60:16 6:-:20 7:-:24 8:-:28"_s << QString() << true
            << qint64(99900) << qint64(900) << qint64(3600) << qint64(33900);
        // The DSV calculates none with too few: the minimum (and the adder) apply.
        QTest::newRow("DSV zu wenige mit Punkten")
            << u"1:20:0 2:30:4 3:-:8 4:-:12 5:-:16 6:-:20"_s << QString() << false << qint64(99900)
            << qint64(150) << qint64(-1) << qint64(2650);
        QTest::newRow("DSV weniger als fuenf klassiert")
            << u"1:20:0 2:30:4 3:40:8 4:50:12"_s << u"DNF2:10"_s << false << qint64(99900) << qint64(0)
            << qint64(-1) << qint64(2500);
    }
    void strafe() {
        QFETCH(QString, klassiert);
        QFETCH(QString, nichtKlassiert);
        QFETCH(bool, fis);
        QFETCH(qint64, hoechststrafe);
        QFETCH(qint64, zuschlag);
        QFETCH(qint64, berechnet);
        QFETCH(qint64, angewandt);
        std::vector<TVerbandsErgebnis> k;
        std::vector<TVerbandsErgebnis> n;
        ergebnisseAusText(klassiert, nichtKlassiert, k, n);
        TWirksameRegeln regeln = fis ? fisSlalom : dsvSchueler;
        regeln.Hoechststrafe = hoechststrafe;
        regeln.Zuschlag = zuschlag;
        const std::optional<TStrafe> s = StrafeBerechnen(k, n, regeln, fis ? Regelwerk::Fis : Regelwerk::Dsv);
        QVERIFY(s);
        if (berechnet < 0)
            QVERIFY(!s->Berechnet);
        else
            QCOMPARE(s->Berechnet, Hundertstel(berechnet));
        QCOMPARE(s->Angewandt, Hundertstel(angewandt));
    }

    // A race without any list points (children) has no penalty at all.
    void ohnePunkteKeineStrafe() {
        std::vector<TVerbandsErgebnis> k;
        std::vector<TVerbandsErgebnis> n;
        ergebnisseAusText(u"1:-:0 2:-:5 3:-:9 4:-:12 5:-:20"_s, u"DNF1:-"_s, k, n);
        QVERIFY(!StrafeBerechnen(k, n, dsvSchueler, Regelwerk::Dsv));
    }

    void regeln_data() {
        QTest::addColumn<QString>("disziplin");
        QTest::addColumn<bool>("fis");
        QTest::addColumn<qint64>("f");
        QTest::addColumn<qint64>("kappe");
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<qint64>("zuschlag");
        QTest::newRow("DSV SL") << u"SL"_s << false << qint64(73000) << qint64(25000) << qint64(2500)
                                << qint64(0);
        QTest::newRow("DSV RS") << u"RS"_s << false << qint64(101000) << qint64(25000) << qint64(2500)
                                << qint64(0);
        QTest::newRow("FIS SL") << u"sl"_s << true << qint64(73000) << qint64(16500) << qint64(2300)
                                << qint64(900);
        QTest::newRow("FIS GS") << u"GS"_s << true << qint64(101000) << qint64(22000) << qint64(2300)
                                << qint64(900);
    }
    void regeln() {
        QFETCH(QString, disziplin);
        QFETCH(bool, fis);
        QFETCH(qint64, f);
        QFETCH(qint64, kappe);
        QFETCH(qint64, minimum);
        QFETCH(qint64, zuschlag);
        TVerbandsRennen r;
        r.Disziplin = disziplin;
        const TWirksameRegeln w = StrafpunktRegelnWirksam(r, fis ? Regelwerk::Fis : Regelwerk::Dsv);
        QCOMPARE(w.FWert, f);
        QCOMPARE(w.Hoechstwert, kappe);
        QCOMPARE(w.Mindeststrafe, minimum);
        QCOMPARE(w.Zuschlag, zuschlag);
        QCOMPARE(w.Hoechststrafe, Hundertstel(99900));
        // The race's own figures win.
        r.Strafpunkte.FWert = 72000;
        r.Strafpunkte.Zuschlag = 150;
        const TWirksameRegeln eigen = StrafpunktRegelnWirksam(r, fis ? Regelwerk::Fis : Regelwerk::Dsv);
        QCOMPARE(eigen.FWert, Hundertstel(72000));
        QCOMPARE(eigen.Zuschlag, Hundertstel(150));
        QCOMPARE(eigen.Hoechstwert, kappe);
        // Figures no race can have keep the default.
        r.Strafpunkte.FWert = Hundertstel(100'000'000'000'000);
        r.Strafpunkte.Mindeststrafe = -100;
        const TWirksameRegeln unsinnig = StrafpunktRegelnWirksam(r, fis ? Regelwerk::Fis : Regelwerk::Dsv);
        QCOMPARE(unsinnig.FWert, f);
        QCOMPARE(unsinnig.Mindeststrafe, minimum);
    }

    // The race with every status: who is where, with which code, rank, times
    // and points, and the penalty worked by hand.
    void wertungDesRennens() {
        const TStartListe liste = verbandsrennen::startliste();
        QStringList probleme;
        const std::vector<TGeschlechtsWertung> w =
            VerbandsWertungen(liste, verbandsrennen::verbandsdaten(), Regelwerk::Dsv, probleme);
        QVERIFY2(probleme.isEmpty(), qPrintable(probleme.join(u'\n')));
        QCOMPARE(w.size(), std::size_t(2));
        const TGeschlechtsWertung& damen = w[0];
        const TGeschlechtsWertung& herren = w[1];
        QCOMPARE(damen.Geschlecht, 'w');
        QCOMPARE(herren.Geschlecht, 'm');

        QStringList rangliste;
        for (const TVerbandsErgebnis& e : herren.Klassiert)
            rangliste << u"%1:%2:%3:%4"_s.arg(e.Rang)
                             .arg(e.Starter->StartNummer)
                             .arg(e.Gesamtzeit)
                             .arg(HundertstelText(*e.Rennpunkte));
        // Thousandths are cut per run (41.809 is 41.80); 3 and 4 share rank 3.
        QCOMPARE(rangliste, (QStringList{u"1:1:8333:0.00"_s, u"2:2:8435:8.94"_s, u"3:3:8635:26.46"_s,
                                         u"3:4:8635:26.46"_s, u"5:11:12000:321.24"_s}));
        QCOMPARE(herren.Klassiert[1].Laufzeit[0], 4180);

        QStringList aus;
        for (const TVerbandsErgebnis& e : herren.NichtKlassiert)
            aus << u"%1:%2"_s.arg(e.Status).arg(e.Starter->StartNummer);
        QCOMPARE(aus, (QStringList{u"DNS1:7"_s, u"DNS2:8"_s, u"DNF1:9"_s, u"DNF2:5"_s, u"DSQ1:6"_s,
                                   u"DSQ2:10"_s}));
        const TVerbandsErgebnis& dsq2 = herren.NichtKlassiert.back();
        QCOMPARE(dsq2.Tor, 23);
        QCOMPARE(dsq2.Grund, u"Tor 23 ausgelassen"_s);
        QCOMPARE(dsq2.Laufzeit[0], 4512);
        QVERIFY(!dsq2.Laufzeit[1]);

        // Men, DSV: A = 95.12 + 112.40 + 140.05 + 180.00 + 250 (no. 4) = 777.57;
        // C = 8.94 + 0 + 26.46 + 250 (321.24 capped) + 26.46 = 311.86;
        // B = 70.00 (DNS2) + 88.60 (DNF2) + 95.12 + 112.40 + 140.05 = 506.17;
        // (777.57 + 506.17 - 311.86) / 10 = 97.188 -> 97.19.
        QVERIFY(herren.Strafe);
        QCOMPARE(herren.Strafe->Berechnet, Hundertstel(9719));
        QCOMPARE(herren.Strafe->Angewandt, Hundertstel(9719));
        // Women: two classified are too few for the DSV: the minimum applies.
        QVERIFY(damen.Strafe);
        QVERIFY(!damen.Strafe->Berechnet);
        QCOMPARE(damen.Strafe->Angewandt, Hundertstel(2500));
        QCOMPARE(damen.NichtKlassiert.size(), std::size_t(1));
        QCOMPARE(damen.NichtKlassiert[0].Status, u"DNF1"_s);
    }

    // The same men under the FIS rules (cap 165): 180.00 is above the cap.
    // A = 95.12 + 112.40 + 140.05 + 165 + 165 = 677.57; C = 0 + 8.94 + 26.46 +
    // 26.46 + 165 = 226.86; B = 506.17 as above: 95.688 -> 95.69.
    void wertungNachFis() {
        const TStartListe liste = verbandsrennen::startliste();
        QStringList probleme;
        const std::vector<TGeschlechtsWertung> w =
            VerbandsWertungen(liste, verbandsrennen::verbandsdaten(), Regelwerk::Fis, probleme);
        QCOMPARE(w[1].Strafe->Berechnet, Hundertstel(9569));
        QCOMPARE(w[1].Strafe->Angewandt, Hundertstel(9569));
    }

    // A single run: the bare codes, and the second run is not looked at.
    void einLauf() {
        TVerbandsdaten d = verbandsrennen::verbandsdaten();
        d.Rennen.AnzahlLaeufe = 1;
        const TStartListe liste = verbandsrennen::startliste();
        QStringList probleme;
        const std::vector<TGeschlechtsWertung> w = VerbandsWertungen(liste, d, Regelwerk::Dsv, probleme);
        QVERIFY(probleme.isEmpty());
        QStringList aus;
        for (const TVerbandsErgebnis& e : w[1].NichtKlassiert)
            aus << u"%1:%2"_s.arg(e.Status).arg(e.Starter->StartNummer);
        QCOMPARE(aus, (QStringList{u"DNS:7"_s, u"DNF:9"_s, u"DSQ:6"_s}));
        QCOMPARE(w[1].Klassiert.size(), std::size_t(8));
        QCOMPARE(w[1].Klassiert[0].Gesamtzeit, 4123);
    }

    // Nothing is made up: a run without time and without a status, or a
    // category the associations do not know, is named and left out.
    void unvollstaendigesRennen() {
        TStartListe liste = verbandsrennen::startliste();
        liste.front().ZeitZweiterLauf = 0;
        liste.back().Kategorie = KurzText<1>("x");
        TVerbandsdaten d = verbandsrennen::verbandsdaten();
        d.Starter[7].NichtAngetreten[0] = false;
        QStringList probleme;
        const std::vector<TGeschlechtsWertung> w = VerbandsWertungen(liste, d, Regelwerk::Dsv, probleme);
        QCOMPARE(probleme.size(), 3);
        QVERIFY2(probleme[0].startsWith(u"Startnummer 1 (HUBER Max): im 2. Lauf"_s), qPrintable(probleme[0]));
        QVERIFY2(probleme[1].startsWith(u"Startnummer 7 (Schmid Jan): im 1. Lauf"_s),
                 qPrintable(probleme[1]));
        QVERIFY2(probleme[2].contains(u"Startnummer 14"_s), qPrintable(probleme[2]));
        QCOMPARE(w[1].Klassiert.front().Starter->StartNummer, 2);
    }

    void disziplin_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kuerzel");
        QTest::newRow("SL") << u"SL"_s << u"SL"_s;
        QTest::newRow("Slalom") << u" slalom "_s << u"SL"_s;
        QTest::newRow("GS") << u"GS"_s << u"GS"_s;
        QTest::newRow("RS") << u"rs"_s << u"GS"_s;
        QTest::newRow("Riesenslalom") << u"Riesenslalom"_s << u"GS"_s;
        QTest::newRow("SG") << u"SG"_s << QString();
        QTest::newRow("leer") << QString() << QString();
    }
    void disziplin() {
        QFETCH(QString, text);
        QFETCH(QString, kuerzel);
        QCOMPARE(DisziplinKuerzel(text), kuerzel);
    }
};

PISTORA_TEST_MAIN(TestRennpunkte)
#include "tst_rennpunkte.moc"
