// The start list printout laid on a recording surface: title, span of years,
// class headings, fonts, columns, page numbers and page breaks; and once into
// a PDF file read back as text.

#include "support/druckaufzeichnung.h"
#include "support/guitest.h"
#include "support/testmain.h"

#include "model/startliste.h"
#include "platform/codepage.h"
#include "reports/startlistendruck.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
TStarter s(int nummer, const char* name, const char* klasse, int jahrgang = 2010, bool disq1 = false) {
    TStarter t;
    t.StartNummer = nummer;
    t.Name = KurzText<>(name);
    t.Verein = KurzText<>("SC M\xFChlbach");
    t.Wettkampfklasse = KurzText<>(klasse);
    t.Jahrgang = jahrgang;
    t.DisqalifikationErsterLauf = disq1;
    return t;
}

TWettkampf wettkampf() {
    TWettkampf w;
    w.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft B\xF6");
    return w;
}

const QDateTime Zeitpunkt(QDate(2027, 1, 16), QTime(9, 5, 7));

StartlistenDruckDaten daten(const TStartListe& liste, int lauf = 1) {
    return StartlistenDruckDatenErstellen(wettkampf(), liste, TRangliste(liste.begin(), liste.end()), lauf,
                                          Zeitpunkt);
}

// A long list: `anzahl` competitors, the class changing every 25.
TStartListe lange(int anzahl) {
    TStartListe l;
    for (int i = 1; i <= anzahl; ++i)
        l.push_back(s(i, "L\xE4ufer", (i - 1) / 25 % 2 ? "U14" : "U12", 2000 + i % 15));
    return l;
}
} // namespace

class TestStartlistenDruck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Title and years on top; a heading wherever the class changes (exactly,
    // letter case counts), none over a first competitor without class; every
    // competitor bold, bold italic when disqualified in run 1.
    void kopfUndZeilen() {
        const TStartListe liste{s(1, "Anna", ""), s(2, "Bea", "U12", 2008), s(3, "Cleo", "U12", 2014, true),
                                s(4, "Dora", "u12"), s(5, "Eva", "U12")};
        Druckaufzeichnung a;
        seitenMalen(a, [d = daten(liste)](Druckflaeche& f) { StartlisteMalen(f, d); });
        QCOMPARE(a.seiten(), 1);
        const auto& t = a.texte();

        // Date and time as on every other printout and in the export.
        QCOMPARE(t[0].text, u"Startliste Lauf 1 Vereinsmeisterschaft Bö, "_s + datumUhrzeitText(Zeitpunkt));
        QCOMPARE(datumUhrzeitText(Zeitpunkt),
                 QLocale().toString(Zeitpunkt.date(), QLocale::ShortFormat) + u" 09:05:07"_s);
        QCOMPARE(t[0].x, 372);
        QCOMPARE(t[0].oben, 351);
        QVERIFY(t[0].unterstrichen());
        QCOMPARE(t[0].punkte(), 14.0);
        QCOMPARE(t[1].text, u"Jahrgänge 2008 bis 2014"_s);
        QVERIFY(t[1].fett() && t[1].kursiv());
        QCOMPARE(t[1].punkte(), 14.0);
        QVERIFY(t[1].oben > t[0].oben);

        QStringList zeilen;
        for (std::size_t i = 2; i < t.size();) {
            const auto zeile = a.zeile(1, t[i].oben);
            QStringList teile;
            for (const auto& teil : zeile)
                teile << teil.text;
            QString art = zeile.size() == 1 ? u"Kopf"_s : u"Zeile"_s;
            if (zeile[0].unterstrichen())
                art += u" unterstrichen"_s;
            if (zeile[0].kursiv())
                art += u" kursiv"_s;
            QVERIFY(zeile[0].fett());
            QCOMPARE(zeile[0].punkte(), 12.0);
            zeilen << art + u": "_s + teile.join(u'|');
            i += zeile.size();
        }
        QCOMPARE(zeilen,
                 (QStringList{u"Zeile: 1|Anna|2010|SC Mühlbach"_s, u"Kopf unterstrichen: U12"_s,
                              u"Zeile: 2|Bea|2008|SC Mühlbach"_s, u"Zeile kursiv: 3|Cleo|2014|SC Mühlbach"_s,
                              u"Kopf unterstrichen: u12"_s, u"Zeile: 4|Dora|2010|SC Mühlbach"_s,
                              u"Kopf unterstrichen: U12"_s, u"Zeile: 5|Eva|2010|SC Mühlbach"_s}));
        // Columns at the margin, +7.5 %, +30 %, +7.5 % of the width.
        const auto bea = a.zeile(1, a.finde(u"Bea"_s)->oben);
        QCOMPARE(bea[0].x, 372);
        QCOMPARE(bea[1].x, 372 + 372);
        QCOMPARE(bea[2].x, 744 + 1488);
        QCOMPARE(bea[3].x, 2232 + 372);
        QVERIFY(a.beginnend(u"Seite"_s).empty());
    }

    // Past the bottom limit "Seite n" is centred on the current line and the
    // next page begins at the top margin, without title or heading; the last
    // page has no number.
    void seitenumbrueche() {
        const TStartListe liste = lange(120);
        Druckaufzeichnung a;
        seitenMalen(a, [d = daten(liste)](Druckflaeche& f) { StartlisteMalen(f, d); });
        QVERIFY(a.seiten() >= 3);
        for (int seite = 1; seite <= a.seiten(); ++seite) {
            const auto texte = a.texteAufSeite(seite);
            const auto nummer = a.alle(u"Seite "_s + QString::number(seite));
            if (seite < a.seiten()) {
                QCOMPARE(nummer.size(), std::size_t(1));
                QCOMPARE(nummer[0].seite, seite);
                QVERIFY(nummer[0].fett());
                // The number stands below every line of its page.
                for (const auto& t : texte)
                    QVERIFY(t.oben <= nummer[0].oben);
                QVERIFY(nummer[0].oben > 7016 - 2 * 351 - 200);
            } else {
                QVERIFY(nummer.empty());
            }
            if (seite > 1) {
                QCOMPARE(texte.front().oben, 351);
                QVERIFY(!texte.front().text.startsWith(u"Startliste"_s));
                QVERIFY(!texte.front().unterstrichen());
            }
        }
        // Every competitor printed once, in order.
        int erwartet = 1;
        for (const auto& t : a.texte())
            if (t.x == 372 && !t.unterstrichen() && t.text.toInt() == erwartet)
                ++erwartet;
        QCOMPARE(erwartet, 121);
        QCOMPARE(int(a.alle(u"U12"_s).size() + a.alle(u"U14"_s).size()), 5);
    }

    // The run-2 printout names run 2 in its job and title.
    void auftragZweiterLauf() {
        const TStartListe liste{s(1, "Anna", "U12", 2009)};
        const Druckauftrag auftrag = StartlistenDruckauftrag(daten(liste, 2));
        QCOMPARE(auftrag.titel, u"Startliste Lauf 2 Vereinsmeisterschaft Bö"_s);
    }

    void pdf() {
        TemporaeresArbeitsverzeichnis ort;
        const QString datei = ort.pfad(u"startliste.pdf"_s);
        TStartListe liste = lange(60);
        liste.front().Name = KurzText<>("J\xFCrgen \xD6hlm\xFCller");
        QCOMPARE(druckeAlsPdf(StartlistenDruckauftrag(daten(liste)), datei), 0);
        const QString text = pdfText(datei);
        QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
        const QStringList seiten = text.split(u'\f', Qt::SkipEmptyParts);
        QVERIFY(seiten.size() >= 2);
        QVERIFY(seiten[0].contains(u"Startliste Lauf 1 Vereinsmeisterschaft Bö, "_s +
                                   datumUhrzeitText(Zeitpunkt)));
        QVERIFY(seiten[0].contains(u"Jahrgänge 2000 bis 2014"_s));
        QVERIFY(seiten[0].contains(u"Jürgen Öhlmüller"_s));
        QVERIFY(seiten[0].contains(u"Seite 1"_s));
        QVERIFY(!seiten.last().contains(u"Seite"_s));
        QVERIFY(text.contains(u"U14"_s));
    }
};

PISTORA_TEST_MAIN(TestStartlistenDruck)
#include "tst_startlistendruck.moc"
