// The participant lists in their three orders, on a recording surface, and
// once end to end into a PDF.

#include "support/druckaufzeichnung.h"
#include "support/ergebnisrennen.h"
#include "support/guitest.h"
#include "support/testmain.h"

#include "reports/teilnehmerdruck.h"

#include <QtTest>

using namespace ergebnisrennen;

namespace {

using Text = Druckaufzeichnung::Text;

std::unique_ptr<Druckaufzeichnung> drucken(const TStartListe& l, int sortierung) {
    auto a = std::make_unique<Druckaufzeichnung>();
    seitenMalen(*a,
                [&](Druckflaeche& f) { TeilnehmerlisteMalen(f, wettkampf(), l, sortierung, zeitpunkt()); });
    return a;
}

// The names in the order printed (the texts of the name column).
QStringList namen(const Druckaufzeichnung& a) {
    QStringList n;
    for (const Text& t : a.texte())
        if (t.x == 372 + 372 && t.fett())
            n << t.text;
    return n;
}

TStarter teilnehmer(std::int32_t nr, const char* name, std::int32_t jahr = 2010, const char* verein = "SC",
                    std::uint8_t sw = 0) {
    return starter(nr, name, jahr, verein, "m", "U12", sw, 0, 0);
}

} // namespace

class TestTeilnehmerDruck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reihenfolge_data() {
        QTest::addColumn<int>("sortierung");
        QTest::addColumn<QStringList>("erwartet");
        // Lower and upper case share a letter, the list order holds within it;
        // ä before Ä, both after Z; names beginning otherwise come last under "Sonstige".
        QTest::newRow("alphabetisch")
            << TeilnehmerSortierung::Alphabetisch
            << QStringList{u"meier"_qs, u"Moser"_qs, u"mayr"_qs,    u"Zorn"_qs,  u"äbi"_qs,
                           u"Ärmel"_qs, u"Öhler"_qs, u"1. Gast"_qs, u" Leer"_qs, u"Émile"_qs};
        // Years from the oldest; the list order within a year.
        QTest::newRow("Jahrgang") << TeilnehmerSortierung::Jahrgang
                                  << QStringList{u"Ärmel"_qs, u"Öhler"_qs,   u"meier"_qs, u"Zorn"_qs,
                                                 u"äbi"_qs,   u"1. Gast"_qs, u" Leer"_qs, u"Émile"_qs,
                                                 u"Moser"_qs, u"mayr"_qs};
        // Clubs in upper case, in order of first appearance.
        QTest::newRow("Vereine") << TeilnehmerSortierung::Verein
                                 << QStringList{u"meier"_qs,   u"Zorn"_qs,  u"Ärmel"_qs, u"Moser"_qs,
                                                u"mayr"_qs,    u"Öhler"_qs, u"äbi"_qs,   u" Leer"_qs,
                                                u"1. Gast"_qs, u"Émile"_qs};
    }
    void reihenfolge() {
        QFETCH(int, sortierung);
        QFETCH(QStringList, erwartet);
        TStartListe l;
        l.push_back(teilnehmer(1, "meier", 2010, "SC Au"));
        l.push_back(teilnehmer(2, "Zorn", 2010, "sc au"));
        l.push_back(teilnehmer(3, "\xc4rmel", 2008, "SC AU", 8));
        l.push_back(teilnehmer(4, "Moser", 2012, "SV Berg"));
        l.push_back(teilnehmer(5,
                               "\xe4"
                               "bi",
                               2010, "TSV"));
        l.push_back(teilnehmer(6, "mayr", 2012, "sv berg"));
        l.push_back(teilnehmer(7, "1. Gast", 2010, "Gast"));
        l.push_back(teilnehmer(8, "\xd6hler", 2008, "SV Berg"));
        l.push_back(teilnehmer(9, " Leer", 2010, "TSV"));
        l.push_back(teilnehmer(10, "\xc9mile", 2010, "Gast"));
        const auto a = drucken(l, sortierung);
        QCOMPARE(namen(*a), erwartet);
        QCOMPARE(a->alle(u"Sonstige"_qs).size(),
                 std::size_t(sortierung == TeilnehmerSortierung::Alphabetisch));
        QCOMPARE(a->seiten(), 1);
        QVERIFY(a->beginnend(u"Seite"_qs).empty()); // the last page has no number
    }

    // The line: number and name bold, year with all digits, category, the
    // special scorings as "SW" + value only when set, the club at its column
    // whether or not SW is printed.
    void zeile() {
        TStartListe l;
        l.push_back(teilnehmer(7, "Anna", 2011, "SC Au", 8));
        l.push_back(teilnehmer(8, "Bert", 2011, "SC Au", 0));
        const auto a = drucken(l, TeilnehmerSortierung::Alphabetisch);
        const QList<int> x{372, 744, 1860, 2232, 2430, 2802};
        const auto anna = a->zeile(1, a->finde(u"Anna"_qs)->oben);
        QCOMPARE(int(anna.size()), 6);
        const QStringList texte{u"7"_qs, u"Anna"_qs, u"2011"_qs, u"m"_qs, u"SW8"_qs, u"SC Au"_qs};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(anna[i].x, x[i]);
            QCOMPARE(anna[i].text, texte[i]);
            QCOMPARE(anna[i].fett(), i < 2);
            QCOMPARE(anna[i].punkte(), 12.0);
        }
        const auto bert = a->zeile(1, a->finde(u"Bert"_qs)->oben);
        QCOMPARE(int(bert.size()), 5);
        QCOMPARE(bert[4].x, 2802);
        const Text* titel =
            a->finde(u"Teilnehmerliste Vereinsmeisterschaft (alphabetisch), 14.02.27 10:30:05"_qs);
        QVERIFY(titel);
        QVERIFY(titel->unterstrichen());
        QCOMPARE(titel->punkte(), 14.0);
        QCOMPARE(titel->oben, druckRunden(7016 * 0.05));
    }

    // By club every group starts after a blank gap, the first one too.
    void vereinsLuecke() {
        TStartListe l;
        l.push_back(teilnehmer(1, "A", 2010, "X"));
        l.push_back(teilnehmer(2, "B", 2010, "X"));
        l.push_back(teilnehmer(3, "C", 2010, "Y"));
        const auto ohne = drucken(l, TeilnehmerSortierung::Alphabetisch);
        const auto mit = drucken(l, TeilnehmerSortierung::Verein);
        const int schritt = ohne->finde(u"B"_qs)->oben - ohne->finde(u"A"_qs)->oben;
        QVERIFY(schritt > 0);
        QCOMPARE(mit->finde(u"A"_qs)->oben, ohne->finde(u"A"_qs)->oben + schritt);
        QCOMPARE(mit->finde(u"B"_qs)->oben - mit->finde(u"A"_qs)->oben, schritt);
        QCOMPARE(mit->finde(u"C"_qs)->oben - mit->finde(u"B"_qs)->oben, 2 * schritt);
        TStringListe vereine;
        QCOMPARE(VereinsListeErstellen(l, vereine), 2);
        QCOMPARE(vereine, (TStringListe{"X", "Y"}));
    }

    // A full page ends with its centred number; the last page has none.
    void seitenNummern() {
        TStartListe l;
        for (int i = 1; i <= 100; ++i)
            l.push_back(teilnehmer(i, "Name"));
        const auto a = drucken(l, TeilnehmerSortierung::Jahrgang);
        QCOMPARE(a->alle(u"Name"_qs).size(), std::size_t(100));
        QVERIFY(a->seiten() >= 2);
        const auto nummern = a->beginnend(u"Seite "_qs);
        QCOMPARE(int(nummern.size()), a->seiten() - 1);
        for (std::size_t i = 0; i < nummern.size(); ++i) {
            QCOMPARE(nummern[i].text, u"Seite "_qs + QString::number(i + 1));
            QCOMPARE(nummern[i].seite, int(i + 1));
            // Below the last line of its page.
            const auto seite = a->texteAufSeite(nummern[i].seite);
            for (const Text& t : seite)
                QVERIFY(t.oben <= nummern[i].oben);
        }
        // The pages after the first start at the top margin, without title.
        const auto zweite = a->texteAufSeite(2);
        QCOMPARE(zweite.front().oben, druckRunden(7016 * 0.05));
        QVERIFY(a->beginnend(u"Teilnehmerliste"_qs).size() == 1);
    }

    // A heading never ends a page: however many names come before it,
    // "Sonstige" shares its page with its first name. A club's gap never
    // pushes a line below the foot limit.
    void ueberschriftNieAmSeitenende() {
        Druckaufzeichnung mess;
        const int grenze = 7016 - QFontMetrics(druckSchrift(12), &mess).height() - druckRunden(7016 * 0.05);
        for (int vorher = 25; vorher <= 75; ++vorher) {
            TStartListe l;
            for (int i = 1; i <= vorher; ++i)
                l.push_back(teilnehmer(i, "Name", 2010, i % 3 ? "SC" : "SV"));
            l.push_back(teilnehmer(vorher + 1, "1. Gast"));
            const auto a = drucken(l, TeilnehmerSortierung::Alphabetisch);
            const Text* kopf = a->finde(u"Sonstige"_qs);
            QVERIFY(kopf);
            const Text* gast = a->finde(u"1. Gast"_qs);
            QVERIFY(gast);
            QVERIFY2(gast->seite == kopf->seite && gast->oben > kopf->oben,
                     qPrintable(u"%1 Namen davor"_qs.arg(vorher)));

            const auto vereine = drucken(l, TeilnehmerSortierung::Verein);
            for (const Text& t : vereine->texte())
                if (!t.text.startsWith(u"Seite "_qs))
                    QVERIFY2(t.oben < grenze, qPrintable(u"%1 Namen davor"_qs.arg(vorher)));
        }
    }

    void pdf() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        QCOMPARE(druckeAlsPdf(TeilnehmerlistenDruckauftrag(wettkampf(), liste(), TeilnehmerSortierung::Verein,
                                                           zeitpunkt()),
                              u"teilnehmer.pdf"_qs),
                 0);
        const QString text = pdfText(u"teilnehmer.pdf"_qs);
        QVERIFY(text.contains(u"Teilnehmerliste Vereinsmeisterschaft (nach Vereinen)"_qs));
        QVERIFY(text.contains(u"Öztürk Ali"_qs));
        QVERIFY(text.contains(u"SW5"_qs));
        QVERIFY(text.indexOf(u"Müller Anna"_qs) < text.indexOf(u"Zach Eva"_qs));
        QVERIFY(text.indexOf(u"Zach Eva"_qs) < text.indexOf(u"Berger Tom"_qs));
        QCOMPARE(TeilnehmerlistenTitel(wettkampf(), TeilnehmerSortierung::Jahrgang),
                 u"Teilnehmerliste Vereinsmeisterschaft (nach Jahrgang)"_qs);
    }
};

PISTORA_TEST_MAIN(TestTeilnehmerDruck)
#include "tst_teilnehmerdruck.moc"
