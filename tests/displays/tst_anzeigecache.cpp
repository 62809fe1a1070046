// The board keeps fonts, widths and the pictures of its texts from one repaint
// to the next. What it paints must not change by that: every page, painted
// with a cold cache, a warm one and after the list changed, gives the same
// pixels as painted without any cache, at pixel ratio 1 and 2.

#include "anzeigetestdaten.h"
#include "displays/listenanzeige.h"
#include "model/laufzeit.h"
#include "model/rangliste.h"
#include "support/testmain.h"

#include <QTest>

namespace {

// The picture of a state on a surface of `groesse` at a pixel ratio, painted
// over `vorher` (gray when null), only within `bereich` when one is given.
QImage Gemalt(const AnzeigeZustand& z, AnzeigeCache* cache, QSize groesse, int verhaeltnis,
              QImage::Format format, QRect bereich = {}, const QImage& vorher = {}) {
    QImage bild = vorher.isNull() ? QImage(groesse * verhaeltnis, format) : vorher;
    if (vorher.isNull())
        bild.fill(Qt::gray);
    bild.setDevicePixelRatio(verhaeltnis);
    QPainter painter(&bild);
    AnzeigeMaler(z, QFont(), cache).zeichnen(painter, groesse, nullptr, bereich);
    return bild;
}

// The picture without any cache of the board. The toolkit itself draws a
// large letter a shade differently after it drew other sizes of the face (up
// to 16 levels in edge pixels; its font files are shared between sizes): up
// to that, it is the same. A stale or wrong text differs by far more.
QImage OhneCache(const AnzeigeZustand& z, QSize groesse, int verhaeltnis, QImage::Format format) {
    return Gemalt(z, nullptr, groesse, verhaeltnis, format);
}
constexpr int Schattierung = 32;

#define GLEICHES_BILD(ist, soll)                                                                             \
    do {                                                                                                     \
        const QString unterschied = Unterschied(ist, soll);                                                  \
        QVERIFY2(unterschied.isEmpty(), qPrintable(unterschied));                                            \
    } while (false)

#define WIE_OHNE_CACHE(ist, soll)                                                                            \
    do {                                                                                                     \
        const QString unterschied = Unterschied(ist, soll, Schattierung);                                    \
        QVERIFY2(unterschied.isEmpty(), qPrintable(unterschied));                                            \
    } while (false)

} // namespace

class TestAnzeigeCache : public QObject {
    Q_OBJECT

    TStartListe liste;

    // The competitor at `i` in the list.
    TStarter& Nr(std::size_t i) { return *std::next(liste.begin(), static_cast<std::ptrdiff_t>(i)); }

    // Class A with 20 finishers of run 1, among them names whose letters reach
    // out of their cells, a name far too long for its row, special scorings
    // and a disqualification; the last five also finished run 2.
    void ListeAufbauen() {
        liste.clear();
        KlasseAnhaengen(liste, "A", 20, 1);
        Nr(0).Name = KurzText<>("J\xfcrgen fj Ajax");
        Nr(1).Name = KurzText<>(std::string(120, 'W') + " Ende");
        Nr(2).Sonderwertung = SonderwertungsBit::SW2 | SonderwertungsBit::SW4;
        Nr(3).DisqalifikationErsterLauf = true;
        Nr(4).Verein = KurzText<>("Skiclub J\xf6hstadt-Oberwiesenthal");
        for (std::size_t i = 15; i < 20; ++i) {
            Nr(i).StartIndexZweiterLauf = static_cast<std::int32_t>(20 - i);
            Nr(i).ZeitZweiterLauf = 58000 + 700 * static_cast<std::int32_t>(i);
        }
        Nr(19).DisqalifikationZweiterLauf = true;
    }

    AnzeigeZustand Zustand(const QString& seite) {
        AnzeigeZustand z;
        z.wettkampf = Wettkampf("Vereinsmeisterschaft Jugend");
        z.wettkampf.WettkampfDaten[TWettkampfDaten::Streckenname] = KurzText<>("Nordhang");
        z.wettkampf.WettkampfDaten[TWettkampfDaten::Veranstalter] = KurzText<>("Skiclub");
        z.wettkampf.WettkampfDaten[TWettkampfDaten::Ausrichter] = KurzText<>("Abteilung Alpin");
        z.startListe = &liste;
        z.infoTexte = {QStringLiteral("Siegerehrung 15:30"), QStringLiteral("2. Lauf 13:00"),
                       QStringLiteral("jeder fährt"), QString(), QStringLiteral("Glühwein im Ziel")};
        z.lauf = seite.contains(QStringLiteral("2. Lauf")) ? 2 : 1;
        if (seite.contains(QStringLiteral("Bestzeit")))
            z.wettkampf.RanglistenModus = RanglistenModusWert::Bester;
        RanglisteErstellen(z.lauf, "A", z.wettkampf.RanglistenModus, 0, liste, z.rangListe);
        z.anzeigeArt = AnzeigeArt::LaufenderWettkampf;
        if (seite.startsWith(QStringLiteral("Ergebnis"))) {
            z.grosseZeitAnzeige = true;
            z.ergebnisStartNummer = seite.endsWith(QStringLiteral("Sieger"))            ? 1
                                    : seite.endsWith(QStringLiteral("disqualifiziert")) ? 4
                                                                                        : 7;
        } else if (seite.startsWith(QStringLiteral("laufende Zeit"))) {
            z.laufendeZeit = LaufendeZeit{5, QStringLiteral("0:41,73")};
        } else if (seite.startsWith(QStringLiteral("Rangliste"))) {
            z.anzeigeArt = AnzeigeArt::Ranglisten;
            z.angezeigteKlasse = "A";
        } else if (seite == QStringLiteral("Willkommen")) {
            z.anzeigeArt = AnzeigeArt::Willkommen;
        } else if (seite == QStringLiteral("Informationen")) {
            z.anzeigeArt = AnzeigeArt::Informationen;
        }
        return z;
    }

private Q_SLOTS:
    void init() {
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
        ListeAufbauen();
    }

    void jedeSeiteGleichMitKaltemUndWarmemCache_data() {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<int>("verhaeltnis");
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<int>("format");
        const QString seiten[] = {QStringLiteral("laufender Wettkampf"),
                                  QStringLiteral("laufender Wettkampf 2. Lauf"),
                                  QStringLiteral("laufende Zeit"),
                                  QStringLiteral("Ergebnis Sieger"),
                                  QStringLiteral("Ergebnis Platz"),
                                  QStringLiteral("Ergebnis disqualifiziert"),
                                  QStringLiteral("Rangliste"),
                                  QStringLiteral("Rangliste 2. Lauf Summe"),
                                  QStringLiteral("Rangliste 2. Lauf Bestzeit"),
                                  QStringLiteral("Willkommen"),
                                  QStringLiteral("Informationen")};
        for (const QString& seite : seiten)
            for (const int verhaeltnis : {1, 2}) {
                const QByteArray name = seite.toUtf8() + " @" + QByteArray::number(verhaeltnis) + "x";
                QTest::newRow(name.constData())
                    << seite << verhaeltnis << QSize(800, 500) << int(QImage::Format_ARGB32_Premultiplied);
            }
        QTest::newRow("Rangliste 1920x1080 @2x RGB32")
            << QStringLiteral("Rangliste") << 2 << QSize(1920, 1080) << int(QImage::Format_RGB32);
        QTest::newRow("Ergebnis 1920x1080 @2x") << QStringLiteral("Ergebnis Platz") << 2 << QSize(1920, 1080)
                                                << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("laufender Wettkampf 1280x720 @3x RGB32")
            << QStringLiteral("laufender Wettkampf") << 3 << QSize(1280, 720) << int(QImage::Format_RGB32);
    }
    void jedeSeiteGleichMitKaltemUndWarmemCache() {
        QFETCH(QString, seite);
        QFETCH(int, verhaeltnis);
        QFETCH(QSize, groesse);
        QFETCH(int, format);
        const auto f = static_cast<QImage::Format>(format);
        const AnzeigeZustand z = Zustand(seite);
        AnzeigeCache cache;
        const QImage kalt = Gemalt(z, &cache, groesse, verhaeltnis, f);
        const qint64 gemalt = cache.neuGemalteTextBilder();
        QVERIFY(gemalt > 0);
        WIE_OHNE_CACHE(kalt, OhneCache(z, groesse, verhaeltnis, f));
        GLEICHES_BILD(Gemalt(z, &cache, groesse, verhaeltnis, f), kalt);
        QCOMPARE(cache.neuGemalteTextBilder(), gemalt); // the warm paint copied every text

        // Every pixel is the page's own: painted over another colour, nothing
        // shows through where a fill was left out for a text.
        QImage magenta(groesse * verhaeltnis, f);
        magenta.fill(Qt::magenta);
        GLEICHES_BILD(Gemalt(z, &cache, groesse, verhaeltnis, f, {}, magenta), kalt);

        // A repaint of one area over another page: that area of the page, the
        // rest untouched.
        const QRect bereich(groesse.width() / 5, groesse.height() / 7, groesse.width() / 2,
                            groesse.height() / 3);
        const QImage anderesBild =
            Gemalt(Zustand(QStringLiteral("Willkommen")), &cache, groesse, verhaeltnis, f);
        QImage soll = anderesBild;
        {
            QPainter p(&soll);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(bereich, kalt, QRect(bereich.topLeft() * verhaeltnis, bereich.size() * verhaeltnis));
        }
        GLEICHES_BILD(Gemalt(z, &cache, groesse, verhaeltnis, f, bereich, anderesBild), soll);
    }

    // The cache keys every text by what it shows: a stored time, a changed
    // name, a disqualification and a new finisher show at once, as without a
    // cache, and the repaint after that is the same pixel for pixel.
    void nachListenAenderungWieOhneCache_data() {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<int>("verhaeltnis");
        for (const int verhaeltnis : {1, 2}) {
            const QByteArray x = " @" + QByteArray::number(verhaeltnis) + "x";
            QTest::newRow(("laufender Wettkampf" + x).constData())
                << QStringLiteral("laufender Wettkampf") << verhaeltnis;
            QTest::newRow(("Rangliste" + x).constData()) << QStringLiteral("Rangliste") << verhaeltnis;
            QTest::newRow(("Ergebnis" + x).constData()) << QStringLiteral("Ergebnis Platz") << verhaeltnis;
        }
    }
    void nachListenAenderungWieOhneCache() {
        QFETCH(QString, seite);
        QFETCH(int, verhaeltnis);
        const QSize groesse(800, 500);
        const auto f = QImage::Format_ARGB32_Premultiplied;
        AnzeigeCache cache;
        const QImage vorher = Gemalt(Zustand(seite), &cache, groesse, verhaeltnis, f);

        Nr(6).ZeitErsterLauf = 59500; // number 7 is now the winner
        Nr(0).Name = KurzText<>("Anna Berger");
        Nr(8).DisqalifikationErsterLauf = true;
        KlasseAnhaengen(liste, "A", 1, 21);
        const AnzeigeZustand z = Zustand(seite);
        const QImage nachher = Gemalt(z, &cache, groesse, verhaeltnis, f);
        QVERIFY(!Unterschied(vorher, nachher, 64).isEmpty());
        WIE_OHNE_CACHE(nachher, OhneCache(z, groesse, verhaeltnis, f));
        GLEICHES_BILD(Gemalt(z, &cache, groesse, verhaeltnis, f), nachher);
    }

    // Another size, pixel ratio or image format: the pictures of the old one
    // are dropped, the new surface is painted as without a cache, and its
    // repaint from the new pictures is the same pixel for pixel.
    void flaechenWechselGleichWieOhneCache() {
        AnzeigeCache cache;
        const AnzeigeZustand z = Zustand(QStringLiteral("Rangliste"));
        const struct {
            QSize groesse;
            int verhaeltnis;
            QImage::Format format;
        } flaechen[] = {{{800, 500}, 2, QImage::Format_ARGB32_Premultiplied},
                        {{1000, 600}, 2, QImage::Format_ARGB32_Premultiplied},
                        {{1000, 600}, 1, QImage::Format_ARGB32_Premultiplied},
                        {{1000, 600}, 1, QImage::Format_RGB32},
                        {{800, 500}, 2, QImage::Format_ARGB32_Premultiplied}};
        for (const auto& fl : flaechen) {
            const QImage bild = Gemalt(z, &cache, fl.groesse, fl.verhaeltnis, fl.format);
            WIE_OHNE_CACHE(bild, OhneCache(z, fl.groesse, fl.verhaeltnis, fl.format));
            GLEICHES_BILD(Gemalt(z, &cache, fl.groesse, fl.verhaeltnis, fl.format), bild);
        }
        // The whole picture of a 4K page stays within the memory bound.
        AnzeigeCache klein(512 * 1024);
        const QImage bild = Gemalt(z, &klein, QSize(1920, 1080), 2, QImage::Format_ARGB32_Premultiplied);
        WIE_OHNE_CACHE(bild, OhneCache(z, QSize(1920, 1080), 2, QImage::Format_ARGB32_Premultiplied));
        QVERIFY(klein.textBilder() < 30);
    }

    // Surfaces a picture cannot stand in for (a fractional pixel ratio, a
    // painter that is scaled or half transparent) are painted text by text.
    void fremdeFlaecheOhneTextbilder() {
        const AnzeigeZustand z = Zustand(QStringLiteral("Rangliste"));
        AnzeigeCache cache;
        QImage bild(QSize(1200, 750), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::gray);
        bild.setDevicePixelRatio(1.5);
        QImage ohne = bild;
        {
            QPainter painter(&bild);
            AnzeigeMaler(z, QFont(), &cache).zeichnen(painter, QSize(800, 500));
            QPainter p2(&ohne);
            AnzeigeMaler(z, QFont()).zeichnen(p2, QSize(800, 500));
        }
        QCOMPARE(cache.textBilder(), 0);
        WIE_OHNE_CACHE(bild, ohne);
    }

    // While a page is on show, the board paints the texts of the page that
    // follows ahead, for its own surface: the next class of the rotation and
    // the running race after a result then come without a single text painted
    // anew, and as without a cache.
    void folgeseiteIstVorbereitet() {
        KlasseAnhaengen(liste, "B", 12, 31);
        KlasseAnhaengen(liste, "C", 25, 51);
        TListenAnzeige tafel;
        const TWettkampf w = Wettkampf();
        tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, w, 1, liste, -1);
        QVERIFY(QTest::qWaitForWindowExposed(&tafel));
        tafel.repaint();
        const auto folgeseite = [&](const char* schritt, auto&& weiter) {
            QTRY_VERIFY(tafel.vorbereitet());
            const qint64 vorher = tafel.cache().neuGemalteTextBilder();
            const qint64 ohneBildVorher = tafel.cache().ohneBildGemalteTexte();
            weiter();
            tafel.repaint(); // the window's own paint
            QVERIFY2(tafel.cache().neuGemalteTextBilder() == vorher, schritt);
            QVERIFY2(tafel.cache().ohneBildGemalteTexte() == ohneBildVorher, schritt);
            const QImage bild = tafel.grab().toImage();
            WIE_OHNE_CACHE(bild, OhneCache(tafel.zustand(), tafel.size(), 1, bild.format()));
        };
        for (const char* klasse : {"B", "C", "A"}) {
            folgeseite(klasse, [&] { tafel.AnzeigeTimerTimer(); });
            QCOMPARE(tafel.zustand().angezeigteKlasse, std::optional<std::string>(klasse));
        }

        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, w, 1, liste, 33);
        QVERIFY(tafel.zustand().grosseZeitAnzeige);
        tafel.repaint();
        folgeseite("nach dem Ergebnis", [&] { tafel.AnzeigeTimerTimer(); });
        QVERIFY(!tafel.zustand().grosseZeitAnzeige);
    }
};

PISTORA_TEST_MAIN(TestAnzeigeCache)
#include "tst_anzeigecache.moc"
