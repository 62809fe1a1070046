// The printed ranking lists and the protocol, laid on a recording surface and
// checked against the rules of the layout; once end to end into a PDF.

#include "support/druckaufzeichnung.h"
#include "support/ergebnisrennen.h"
#include "support/guitest.h"
#include "support/ranglistenpdf.h"
#include "support/testmain.h"
#include "support/verbandsrennen.h"

#include "model/laufzeit.h"
#include "reports/ranglistendruck.h"

#include <QFontMetrics>
#include <QtTest>

using namespace ergebnisrennen;
using namespace Qt::StringLiterals;

namespace {

using Text = Druckaufzeichnung::Text;

// The texts of the line that holds `text` on page `seite`, by x.
std::map<int, QString> zeileMit(const Druckaufzeichnung& a, const Text& text) {
    std::map<int, QString> z;
    for (const Text& t : a.zeile(text.seite, text.oben))
        z[t.x] = t.text;
    return z;
}

// Columns on the recorder's page of 4961 pixels: m = 372, steps 198, 1116, 372.
constexpr int xRang = 372, xNummer = 570, xName = 768, xJahr = 1884, xVerein = 2082, xLauf1 = 3198;

const Text* findeAb(const Druckaufzeichnung& a, const QString& text, const Text* nach) {
    return a.finde(text, nach ? a.index(nach) + 1 : 0);
}

// A race of one class with `anzahl` ranked competitors (and one disqualified).
TStartListe grosseKlasse(int anzahl) {
    TStartListe l;
    for (int i = 1; i <= anzahl; ++i)
        l.push_back(starter(i, "L\xe4ufer", 2010, "SC", "m", "Herren", 0, 60000 + i * 10, 0));
    TStarter d = starter(anzahl + 1, "Disqualifiziert", 2010, "SC", "m", "Herren", 0, 0, 0);
    d.DisqalifikationErsterLauf = true;
    d.GrundDerDisqualifikation = KurzText<>("Tor 3");
    l.push_back(d);
    return l;
}

std::unique_ptr<Druckaufzeichnung> drucken(bool protokoll, int lauf, const TWettkampf& w,
                                           const TStartListe& l, const TVerbandsdaten& daten = {}) {
    auto a = std::make_unique<Druckaufzeichnung>();
    seitenMalen(*a, [&](Druckflaeche& f) { RanglistenMalen(f, protokoll, lauf, w, l, zeitpunkt(), daten); });
    return a;
}

// The italic lines of a printout (disqualified, not started, not finished)
// in the order printed, each as "number name text".
QStringList kursiveZeilen(const Druckaufzeichnung& a) {
    QStringList zeilen;
    for (const Text& t : a.texte()) {
        if (!t.kursiv() || t.punkte() != 10.0 || t.x != xNummer)
            continue;
        const auto z = zeileMit(a, t);
        zeilen << z.at(xNummer) + u' ' + z.at(xName) + u' ' + z.at(xLauf1);
    }
    return zeilen;
}

// The federation race without a single d.n.s. or d.n.f.
TVerbandsdaten ohneAusfaelle() {
    TVerbandsdaten d = verbandsrennen::verbandsdaten();
    for (auto& [nummer, zusatz] : d.Starter) {
        zusatz.NichtAngetreten = {};
        zusatz.NichtImZiel = {};
    }
    return d;
}

} // namespace

class TestRanglistenDruck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    void spalten_data() {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QStringList>("kopf");
        QTest::addColumn<QList<int>>("xKopf");
        QTest::addColumn<QStringList>("sieger");
        const QList<int> x1{xRang, xNummer, xName, xJahr, xVerein, xLauf1, 3570};
        const QList<int> x2{xRang, xNummer, xName, xJahr, xVerein, xLauf1, 3570, 3942, 4314};
        const QString rg = QStringLiteral("Rg."), nr = QStringLiteral("Nr."), name = QStringLiteral("Name"),
                      jg = QStringLiteral("Jg."), ve = QStringLiteral("Verein"),
                      l1 = QStringLiteral("1. Lauf"), l2 = QStringLiteral("2. Lauf"),
                      diff = QStringLiteral("Diff.");
        // Run 1: "Diff." follows "1. Lauf" at once; the winner's line has no "Diff.".
        QTest::newRow("Lauf 1") << 1 << 0 << QStringList{rg, nr, name, jg, ve, l1, diff} << x1
                                << QStringList{QStringLiteral("1"),          QStringLiteral("2"),
                                               QStringLiteral("Berger Tom"), QStringLiteral("15"),
                                               QStringLiteral("SV Au"),      QStringLiteral("0:59,99")};
        QTest::newRow("Lauf 2 Summe")
            << 2 << 0 << QStringList{rg, nr, name, jg, ve, l1, l2, QStringLiteral("Gesamt"), diff} << x2
            << QStringList{QStringLiteral("1"),           QStringLiteral("1"),
                           QStringLiteral("Müller Anna"), QStringLiteral("14"),
                           QStringLiteral("SC Oberau"),   QStringLiteral("1:01,23"),
                           QStringLiteral("1:00,00"),     QStringLiteral("2:01,23")};
        QTest::newRow("Lauf 2 bester")
            << 2 << 1 << QStringList{rg, nr, name, jg, ve, l1, l2, QStringLiteral("Bester"), diff} << x2
            << QStringList{QStringLiteral("1"),       QStringLiteral("2"),      QStringLiteral("Berger Tom"),
                           QStringLiteral("15"),      QStringLiteral("SV Au"),  QStringLiteral("0:59,99"),
                           QStringLiteral("1:02,50"), QStringLiteral("0:59,99")};
    }
    // The column headers and the winner's line of the first class, at the
    // columns of the layout; the year with two digits; no "Diff." for the winner.
    void spalten() {
        QFETCH(int, lauf);
        QFETCH(int, modus);
        QFETCH(QStringList, kopf);
        QFETCH(QList<int>, xKopf);
        QFETCH(QStringList, sieger);
        const auto a_ = drucken(false, lauf, wettkampf(std::uint8_t(modus)), liste());
        const Druckaufzeichnung& a = *a_;
        const Text* rg = a.finde(QStringLiteral("Rg."));
        QVERIFY(rg);
        QVERIFY(rg->fett());
        QCOMPARE(rg->punkte(), 10.0);
        const auto kopfZeile = zeileMit(a, *rg);
        QCOMPARE(int(kopfZeile.size()), kopf.size());
        int i = 0;
        for (const auto& [x, text] : kopfZeile) {
            QCOMPARE(text, kopf[i]);
            QCOMPARE(x, xKopf[i]);
            ++i;
        }
        const Text* name = a.finde(sieger[2]);
        QVERIFY(name);
        QVERIFY(!name->fett() && !name->kursiv());
        QCOMPARE(name->punkte(), 10.0);
        const auto zeile = zeileMit(a, *name);
        QCOMPARE(int(zeile.size()), sieger.size()); // nothing in the "Diff." column
        i = 0;
        for (const auto& [x, text] : zeile) {
            QCOMPARE(text, sieger[i]);
            QCOMPARE(x, xKopf[i]);
            ++i;
        }
    }

    // Equal times: the second of them has an empty "Diff." too; the others
    // show their time behind in the last column.
    void rueckstand() {
        const auto a_ = drucken(false, 1, wettkampf(), liste());
        const Druckaufzeichnung& a = *a_;
        const Text* anna = a.finde(QStringLiteral("Müller Anna"));
        const Text* eva = a.finde(QStringLiteral("Zach Eva"));
        QCOMPARE(zeileMit(a, *anna).at(3570), QStringLiteral("0:01,24"));
        QCOMPARE(zeileMit(a, *eva).at(3570), QStringLiteral("0:01,24"));
        // In scoring 1 Anna wins and Eva has the same time.
        const Text* schueler = a.finde(QStringLiteral("Schüler"));
        QVERIFY(schueler);
        const Text* anna1 = findeAb(a, QStringLiteral("Müller Anna"), schueler);
        const Text* eva1 = findeAb(a, QStringLiteral("Zach Eva"), schueler);
        QVERIFY(anna1 && eva1);
        QVERIFY(!zeileMit(a, *anna1).count(3570));
        QVERIFY(!zeileMit(a, *eva1).count(3570));
        QCOMPARE(zeileMit(a, *eva1).at(xRang), QStringLiteral("2"));
    }

    // Sections overall, scoring 1, scoring 3 and the women's overall ranking,
    // each from a new page with the page numbers going on; every page has
    // one footer; the title carries the run and the date.
    void abschnitte() {
        const auto a_ = drucken(false, 1, wettkampf(), liste());
        const Druckaufzeichnung& a = *a_;
        QCOMPARE(a.seiten(), 4);
        const QStringList abschnitte{QString(), QStringLiteral("Schüler"), QStringLiteral("Senioren"),
                                     QStringLiteral("Gesamtwertung Damen")};
        for (int seite = 1; seite <= 4; ++seite) {
            const auto fuss = a.alle(QStringLiteral("Pistora V2.5.2"));
            QCOMPARE(std::count_if(fuss.begin(), fuss.end(), [&](const Text& t) { return t.seite == seite; }),
                     1);
            const auto nummer = a.alle(QStringLiteral("Seite ") + QString::number(seite));
            QCOMPARE(nummer.size(), std::size_t(1));
            QCOMPARE(nummer[0].seite, seite);
            QVERIFY(nummer[0].kursiv());
            QCOMPARE(
                a.alle(QStringLiteral("Ranglisten Lauf 1 Vereinsmeisterschaft, 14.02.27 10:30:05"))[seite - 1]
                    .seite,
                seite);
            if (seite > 1) {
                const Text* kopf = a.finde(abschnitte[seite - 1]);
                QVERIFY(kopf);
                QCOMPARE(kopf->seite, seite);
                QVERIFY(kopf->fett() && kopf->unterstrichen());
                QCOMPARE(kopf->punkte(), 11.0);
            }
        }
        QCOMPARE(a.alle(QStringLiteral("Oberau, den 14.02.27 10:30:05")).size(), std::size_t(4));
        QCOMPARE(a.alle(QStringLiteral("Auswertung/EDV: Franz Zeitler")).size(), std::size_t(4));
        // The women's section is one block over all classes: the women of U12.
        const auto damen = a.texteAufSeite(4);
        QVERIFY(std::any_of(damen.begin(), damen.end(),
                            [](const Text& t) { return t.text == QStringLiteral("Müller Anna"); }));
        QVERIFY(std::none_of(damen.begin(), damen.end(),
                             [](const Text& t) { return t.text == QStringLiteral("Berger Tom"); }));
    }

    // The disqualified lines: in italics, number and name in their columns,
    // the reason in the "1. Lauf" column. In sum mode a competitor
    // disqualified in run 1 only is not ranked; in best-run mode he is, with
    // "disq." for run 1. The women's overall section lists the disqualified
    // women of all classes.
    void disqualifizierte() {
        const auto summe_ = drucken(false, 2, wettkampf(), liste());
        const Druckaufzeichnung& summe = *summe_;
        const Text* huber = summe.finde(QStringLiteral("Huber Max"));
        QVERIFY(huber);
        QVERIFY(huber->kursiv());
        auto z = zeileMit(summe, *huber);
        QCOMPARE(z.at(xNummer), QStringLiteral("4"));
        QCOMPARE(z.at(xJahr), QStringLiteral("75"));
        QCOMPARE(z.at(xLauf1), QStringLiteral("Disq. 1. Lauf: Torfehler"));
        QVERIFY(!z.count(xRang));
        const Text* eva = summe.finde(QStringLiteral("Zach Eva"));
        QCOMPARE(zeileMit(summe, *eva).at(xLauf1), QStringLiteral("Disq. 2. Lauf: Tor 5 ausgelassen"));
        const auto damenSeite = summe.texteAufSeite(4);
        QVERIFY(std::any_of(damenSeite.begin(), damenSeite.end(), [](const Text& t) {
            return t.text == QStringLiteral("Disq. 2. Lauf: Tor 5 ausgelassen");
        }));

        const auto bester_ = drucken(false, 2, wettkampf(RanglistenModusWert::Bester), liste());
        const Druckaufzeichnung& bester = *bester_;
        const Text* huberB = bester.finde(QStringLiteral("Huber Max"));
        QVERIFY(!huberB->kursiv());
        z = zeileMit(bester, *huberB);
        QCOMPARE(z.at(xRang), QStringLiteral("1"));
        QCOMPARE(z.at(xLauf1), QStringLiteral("disq."));
        QCOMPARE(z.at(3942), QStringLiteral("1:05,43"));
        QVERIFY(bester.beginnend(QStringLiteral("Disq. ")).empty());

        // Disqualified in both runs, printed for run 2: "Disq. 2. Lauf: ".
        TStartListe beide = liste();
        beide.back().DisqalifikationErsterLauf = true;
        beide.back().DisqalifikationZweiterLauf = true;
        beide.back().GrundDerDisqualifikation = KurzText<>("Sturz");
        const auto b_ = drucken(false, 2, wettkampf(RanglistenModusWert::Bester), beide);
        const Druckaufzeichnung& b = *b_;
        QCOMPARE(b.alle(QStringLiteral("Disq. 2. Lauf: Sturz")).size(), std::size_t(1));
    }

    // There is one reason per competitor, the one given last: a run 1 list
    // shows it only when it belongs to run 1, i.e. when he was not
    // disqualified in run 2 as well.
    void disqualifikationsgrund_data() {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("disq1");
        QTest::addColumn<bool>("disq2");
        QTest::addColumn<QString>("erwartet");
        const int summe = RanglistenModusWert::Addition;
        const int bester = RanglistenModusWert::Bester;
        QTest::newRow("Lauf 1, disq. in Lauf 1") << 1 << summe << true << false << u"Disq. 1. Lauf: Sturz"_qs;
        QTest::newRow("Lauf 1, disq. in beiden Läufen")
            << 1 << summe << true << true << u"Disq. 1. Lauf: "_qs;
        QTest::newRow("Lauf 2, disq. in Lauf 1") << 2 << summe << true << false << u"Disq. 1. Lauf: Sturz"_qs;
        QTest::newRow("Lauf 2, disq. in Lauf 2") << 2 << summe << false << true << u"Disq. 2. Lauf: Sturz"_qs;
        QTest::newRow("Lauf 2, disq. in beiden Läufen")
            << 2 << summe << true << true << u"Disq. 2. Lauf: Sturz"_qs;
        QTest::newRow("Lauf 2 bester Lauf, disq. in beiden Läufen")
            << 2 << bester << true << true << u"Disq. 2. Lauf: Sturz"_qs;
    }
    void disqualifikationsgrund() {
        QFETCH(int, lauf);
        QFETCH(int, modus);
        QFETCH(bool, disq1);
        QFETCH(bool, disq2);
        QFETCH(QString, erwartet);
        TStartListe l;
        l.push_back(starter(1, "Anna", 2010, "SC", "w", "U12", 0, 60000, 61000));
        TStarter d = starter(2, "Disq", 2010, "SC", "w", "U12", 0, disq1 ? 0 : 62000, disq2 ? 0 : 63000);
        d.DisqalifikationErsterLauf = disq1;
        d.DisqalifikationZweiterLauf = disq2;
        d.GrundDerDisqualifikation = KurzText<>("Sturz");
        l.push_back(d);
        TWettkampf w = wettkampf(std::uint8_t(modus));
        w.Sonderwertungen = {};
        const auto a = drucken(false, lauf, w, l);
        const auto texte = a->beginnend(u"Disq. "_qs);
        QCOMPARE(texte.size(), std::size_t(1));
        QCOMPARE(texte[0].text, erwartet);
    }

    // A long class breaks pages: no line starts at or below the foot limit, a
    // class heading never in the lowest fifth; the following pages start
    // with title and column header, and only the first page of the section
    // carries the protocol block.
    void seitenumbruch() {
        TWettkampf w = wettkampf();
        w.Sonderwertungen = {};
        TStartListe l = grosseKlasse(150);
        for (TStarter s : liste())
            l.push_back(s);
        const auto a_ = drucken(true, 1, w, l);
        const Druckaufzeichnung& a = *a_;
        QVERIFY(a.seiten() >= 3);
        QCOMPARE(a.alle(QStringLiteral("Veranstalter:")).size(), std::size_t(1));
        QCOMPARE(a.finde(QStringLiteral("Veranstalter:"))->seite, 1);
        QCOMPARE(a.alle(QStringLiteral("Rg.")).size(), std::size_t(a.seiten()));
        QCOMPARE(a.alle(QStringLiteral("Vereinsmeisterschaft, Riesentorlauf, Offizielles Ergebnis ")).size(),
                 std::size_t(a.seiten()));
        QCOMPARE(a.alle(QStringLiteral("Pistora V2.5.2")).size(), std::size_t(a.seiten()));
        const int ph = 7016;
        for (const Text& t : a.texte()) {
            if (t.punkte() != 10.0 || t.fett())
                continue;
            const int h = QFontMetrics(t.schrift, const_cast<Druckaufzeichnung*>(&a)).height();
            QVERIFY2(t.oben < ph - h - druckRunden(ph * 0.05), qPrintable(t.text));
        }
        for (const QString& klasse : {QStringLiteral("Herren"), QStringLiteral("U12")})
            for (const Text& t : a.alle(klasse))
                if (t.unterstrichen())
                    QVERIFY(t.oben <= druckRunden(ph - ph * 0.2));
        // All 150 ranked and the disqualified one after them.
        QCOMPARE(a.alle(QStringLiteral("Läufer")).size(), std::size_t(150));
        const auto laeufer = a.alle(QStringLiteral("Läufer"));
        const Text* disq = a.finde(QStringLiteral("Disqualifiziert"));
        QVERIFY(disq->seite > laeufer.back().seite ||
                (disq->seite == laeufer.back().seite && disq->oben > laeufer.back().oben));
    }

    // The protocol block: twelve lines of labels and values at four columns.
    void protokollKopf() {
        const auto a_ = drucken(true, 2, wettkampf(), liste());
        const Druckaufzeichnung& a = *a_;
        QCOMPARE(a.alle(QStringLiteral("Veranstalter:")).size(), std::size_t(4)); // once per section
        const Text* veranstalter = a.finde(QStringLiteral("Veranstalter:"));
        QCOMPARE(veranstalter->x, 372);
        QCOMPARE(veranstalter->punkte(), 8.0);
        auto z = zeileMit(a, *veranstalter);
        QCOMPARE(z.at(druckRunden(4961 * 0.2)), QStringLiteral("Skiclub Oberau"));
        QCOMPARE(z.at(druckRunden(4961 * 0.5)), QStringLiteral("Strecke:"));
        QCOMPARE(z.at(druckRunden(4961 * 0.65)), QStringLiteral("Familienabfahrt"));
        const Text* vorlaeufer = a.finde(QStringLiteral("2. Vorläufer 2. DG:"));
        QCOMPARE(zeileMit(a, *vorlaeufer).at(druckRunden(4961 * 0.65)), QStringLiteral("Vorläuferin Zwei"));
        QCOMPARE(RanglistenDruckTitel(true, 2, wettkampf()),
                 QStringLiteral("Protokoll Vereinsmeisterschaft"));
        QCOMPARE(RanglistenDruckTitel(false, 2, wettkampf()),
                 QStringLiteral("Ranglisten nach Lauf 2 Vereinsmeisterschaft"));
    }

    // Of a federation race each block lists, after its disqualified
    // competitors, those who did not start and those who did not finish, in
    // italics with the run: a list of run 1 the misses of run 1, a list of
    // run 2 those of either run, first all who did not start. Whom the
    // ranking holds (the better run counts) is not listed again. The
    // women's overall section lists the women of every class.
    void ausfaelle_data() {
        QTest::addColumn<bool>("protokoll");
        QTest::addColumn<int>("lauf");
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("damen");
        QTest::addColumn<QStringList>("zeilen");
        const int summe = RanglistenModusWert::Addition;
        const QString wolf = u"6 Wolf Felix Disq. 1. Lauf: Torfehler Tor 12"_s;
        const QString frank = u"10 Frank Emil Disq. 2. Lauf: Tor 23 ausgelassen"_s;
        const QString schmid = u"7 Schmid Jan n.a.S. 1. Lauf"_s;
        const QString roth = u"8 Roth Ben n.a.S. 2. Lauf"_s;
        const QString maier = u"5 Maier Lukas n.i.Z. 2. Lauf"_s;
        const QString vogel = u"9 Vogel Leo n.i.Z. 1. Lauf"_s;
        const QString winter = u"14 Winter Mia n.i.Z. 1. Lauf"_s;
        QTest::newRow("Lauf 1") << false << 1 << summe << false << QStringList{wolf, schmid, vogel, winter};
        QTest::newRow("Lauf 2") << false << 2 << summe << false
                                << QStringList{wolf, frank, schmid, roth, maier, vogel, winter};
        QTest::newRow("Protokoll Lauf 2")
            << true << 2 << summe << false << QStringList{wolf, frank, schmid, roth, maier, vogel, winter};
        QTest::newRow("Lauf 2 bester Lauf")
            << false << 2 << int(RanglistenModusWert::Bester) << false << QStringList{schmid, vogel, winter};
        QTest::newRow("Lauf 1 mit Gesamtwertung Damen")
            << false << 1 << summe << true << QStringList{wolf, schmid, vogel, winter, winter};
    }
    void ausfaelle() {
        QFETCH(bool, protokoll);
        QFETCH(int, lauf);
        QFETCH(int, modus);
        QFETCH(bool, damen);
        QFETCH(QStringList, zeilen);
        TWettkampf w = verbandsrennen::wettkampf();
        w.RanglistenModus = std::uint8_t(modus);
        w.Sonderwertungen.SWDamen = damen;
        const auto a_ =
            drucken(protokoll, lauf, w, verbandsrennen::startliste(), verbandsrennen::verbandsdaten());
        const Druckaufzeichnung& a = *a_;
        QCOMPARE(kursiveZeilen(a), zeilen);
        // They stand in their class: Winter Mia below the women's class heading.
        const Text* winter = a.finde(u"Winter Mia"_s);
        const Text* klasse = a.finde(u"Schülerinnen"_s);
        QVERIFY(winter && klasse);
        QVERIFY(klasse->unterstrichen() && winter->oben > klasse->oben);
        QVERIFY(winter->kursiv());
    }

    // A race whose additions hold no d.n.s. or d.n.f. (codes, list points,
    // gates of disqualifications) prints every text at the very place the
    // race without additions does, unless the column "Punkte" is asked for.
    void zusaetzeOhneAusfallAendernNichts_data() {
        QTest::addColumn<bool>("protokoll");
        QTest::addColumn<int>("lauf");
        QTest::newRow("Lauf 1") << false << 1;
        QTest::newRow("Protokoll Lauf 2") << true << 2;
    }
    void zusaetzeOhneAusfallAendernNichts() {
        QFETCH(bool, protokoll);
        QFETCH(int, lauf);
        TVerbandsdaten daten = ohneAusfaelle();
        daten.Rennen.PunkteSpalte = false;
        const auto mit =
            drucken(protokoll, lauf, verbandsrennen::wettkampf(), verbandsrennen::startliste(), daten);
        const auto ohne = drucken(protokoll, lauf, verbandsrennen::wettkampf(), verbandsrennen::startliste());
        QCOMPARE(mit->seiten(), ohne->seiten());
        QCOMPARE(mit->texte().size(), ohne->texte().size());
        for (std::size_t i = 0; i < ohne->texte().size(); ++i) {
            const Text& m = mit->texte()[i];
            const Text& o = ohne->texte()[i];
            QCOMPARE(m.text, o.text);
            QCOMPARE(m.punkt, o.punkt);
            QCOMPARE(m.seite, o.seite);
            QCOMPARE(m.schrift, o.schrift);
        }
    }

    // The column "Punkte" after "Diff.": the race points of the whole race,
    // per gender (0.00 for the winner, ties alike), with the F value of the
    // discipline. After run 2 name and club give it room. Only when switched
    // on and the discipline is known.
    void punkteSpalte_data() {
        QTest::addColumn<bool>("an");
        QTest::addColumn<QString>("disziplin");
        QTest::addColumn<int>("lauf");
        QTest::addColumn<int>("xDiff");
        QTest::addColumn<int>("xPunkte"); // -1: no column
        QTest::addColumn<QStringList>("punkte");
        const QStringList slalom{u"HUBER Max=0.00"_s,  u"Berger Paul=8.94"_s,   u"Keller Jonas=26.46"_s,
                                 u"Lang, Tim=26.46"_s, u"Müller Noah=321.24"_s, u"LANG Marie=0.00"_s,
                                 u"Sommer Lea=22.06"_s};
        QTest::newRow("Lauf 2 Slalom") << true << u"SL"_s << 2 << 3868 << 4240 << slalom;
        QTest::newRow("Lauf 2 Riesenslalom")
            << true << u"Riesenslalom"_s << 2 << 3868 << 4240
            << QStringList{u"Berger Paul=12.36"_s, u"Müller Noah=444.46"_s, u"Sommer Lea=30.52"_s};
        QTest::newRow("Lauf 1") << true << u"SL"_s << 1 << 3570 << 3942 << slalom;
        QTest::newRow("ausgeschaltet") << false << u"SL"_s << 2 << 4314 << -1 << QStringList();
        QTest::newRow("ohne Disziplin") << true << QString() << 2 << 4314 << -1 << QStringList();
    }
    void punkteSpalte() {
        QFETCH(bool, an);
        QFETCH(QString, disziplin);
        QFETCH(int, lauf);
        QFETCH(int, xDiff);
        QFETCH(int, xPunkte);
        QFETCH(QStringList, punkte);
        TVerbandsdaten daten = verbandsrennen::verbandsdaten();
        daten.Rennen.PunkteSpalte = an;
        daten.Rennen.Disziplin = disziplin;
        QCOMPARE(PunkteSpalteZeigen(daten), xPunkte >= 0);
        const auto a_ =
            drucken(false, lauf, verbandsrennen::wettkampf(), verbandsrennen::startliste(), daten);
        const Druckaufzeichnung& a = *a_;
        const Text* diff = a.finde(u"Diff."_s);
        QVERIFY(diff);
        QCOMPARE(diff->x, xDiff);
        const Text* kopf = a.finde(u"Punkte"_s); // whole, not cut short
        if (xPunkte < 0) {
            QVERIFY(!kopf);
            QVERIFY(a.beginnend(u"0.00"_s).empty());
            return;
        }
        QVERIFY(kopf);
        QVERIFY(kopf->fett());
        QCOMPARE(kopf->x, xPunkte);
        QCOMPARE(kopf->oben, diff->oben);
        for (const QString& erwartet : punkte) {
            const QString name = erwartet.section(u'=', 0, 0);
            const Text* t = a.finde(name);
            QVERIFY2(t, qPrintable(name));
            const auto z = zeileMit(a, *t);
            QVERIFY2(z.count(xPunkte), qPrintable(name));
            QCOMPARE(z.at(xPunkte), erwartet.section(u'=', 1));
            // The year keeps its place beside the name, whatever room the name gave.
            QVERIFY(z.count(xName));
        }
        // Who is not classified has no race points.
        const Text* schmid = a.finde(u"Schmid Jan"_s);
        QVERIFY(schmid);
        QVERIFY(!zeileMit(a, *schmid).count(xPunkte));
    }

    // The PDF of a federation race shows who did not start and who did not
    // finish, with the run; the check finds every one of them missing in the
    // list of the same race printed without its additions.
    void pdfMitAusfaellen() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        const TWettkampf w = verbandsrennen::wettkampf();
        const TStartListe l = verbandsrennen::startliste();
        TVerbandsdaten daten = verbandsrennen::verbandsdaten();
        daten.Rennen.PunkteSpalte = true;
        const QString text = RanglistenPdfText(w, l, daten, 2, u"verband.pdf"_s);
        QVERIFY(!text.isEmpty());
        for (const QString& t : {u"n.a.S. 1. Lauf"_s, u"n.a.S. 2. Lauf"_s, u"n.i.Z. 1. Lauf"_s,
                                 u"n.i.Z. 2. Lauf"_s, u"Punkte"_s, u"321.24"_s})
            QVERIFY2(text.contains(t), qPrintable(t));
        const QStringList fehlend = AusfaelleImPdfFehlend(text, w, l, daten, 2);
        QVERIFY2(fehlend.isEmpty(), qPrintable(fehlend.join(u'\n')));
        QVERIFY(AusfaelleImPdfFehlend(RanglistenPdfText(w, l, daten, 1, u"lauf1.pdf"_s), w, l, daten, 1)
                    .isEmpty());

        const QString ohne = RanglistenPdfText(w, l, {}, 2, u"ohne.pdf"_s);
        QVERIFY(!ohne.isEmpty());
        QVERIFY(!ohne.contains(u"n.a.S."_s) && !ohne.contains(u"n.i.Z."_s));
        QCOMPARE(AusfaelleImPdfFehlend(ohne, w, l, daten, 2).size(), 5);
    }

    void pdf() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        QCOMPARE(druckeAlsPdf(RanglistenDruckauftrag(true, 2, wettkampf(), liste(), zeitpunkt()),
                              QStringLiteral("protokoll.pdf")),
                 0);
        const QString text = pdfText(QStringLiteral("protokoll.pdf"));
        QCOMPARE(text.count(u'\f'), 4);
        QVERIFY(text.contains(QStringLiteral("Offizielles Ergebnis")));
        QVERIFY(text.contains(QStringLiteral("Höhenunterschied:")));
        QVERIFY(text.contains(QStringLiteral("Öztürk Ali")));
        QVERIFY(text.contains(QStringLiteral("Disq. 1. Lauf: Torfehler")));
        QVERIFY(text.contains(QStringLiteral("Gesamtwertung Damen")));
        QVERIFY(text.section(u'\f', 3, 3).contains(QStringLiteral("Seite 4")));
    }
};

PISTORA_TEST_MAIN(TestRanglistenDruck)
#include "tst_ranglistendruck.moc"
