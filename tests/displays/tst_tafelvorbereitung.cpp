// The board makes the pictures of its texts on a thread of its own while it
// shows a page: for the page on show, the one that follows it and those the
// operator may choose next. A page shown after the board had time to prepare
// paints no text without its picture, and looks as without any picture.

#include "anzeigetestdaten.h"
#include "displays/listenanzeige.h"
#include "displays/textbildwerkstatt.h"
#include "federation/ausfaelle.h"
#include "model/laufzeit.h"
#include "model/racedocument.h"
#include "model/rangliste.h"
#include "support/testmain.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

QImage OhneCache(const TListenAnzeige& tafel, QImage::Format format) {
    QImage bild(tafel.size(), format);
    bild.fill(Qt::gray);
    QPainter painter(&bild);
    AnzeigeMaler(tafel.zustand(), tafel.font()).zeichnen(painter, tafel.size());
    return bild;
}

} // namespace

class TestTafelVorbereitung : public QObject {
    Q_OBJECT

    TStartListe liste;
    TWettkampf wettkampf = Wettkampf("Vereinsmeisterschaft");

    // A change of the board after it idled: no text of the new page is
    // painted without its picture, and the page is the one without pictures.
    void OhneNeueTexte(TListenAnzeige& tafel, const char* schritt, const std::function<void()>& aenderung) {
        QTRY_VERIFY2(tafel.vorbereitet(), schritt);
        const qint64 ohneBild = tafel.cache().ohneBildGemalteTexte();
        const qint64 bilder = tafel.cache().neuGemalteTextBilder();
        aenderung();
        tafel.repaint();
        QVERIFY2(tafel.cache().ohneBildGemalteTexte() == ohneBild, schritt);
        QVERIFY2(tafel.cache().neuGemalteTextBilder() == bilder, schritt);
        const QImage bild = tafel.grab().toImage();
        const QString unterschied = Unterschied(bild, OhneCache(tafel, bild.format()), 32);
        QVERIFY2(unterschied.isEmpty(),
                 qPrintable(QString::fromLatin1(schritt) + QStringLiteral(": ") + unterschied));
    }

private Q_SLOTS:
    void init() {
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
        liste.clear();
        KlasseAnhaengen(liste, "A", 20, 1);
        KlasseAnhaengen(liste, "B", 12, 31);
        wettkampf.WettkampfDaten[TWettkampfDaten::Streckenname] = KurzText<>("Nordhang");
        wettkampf.WettkampfDaten[TWettkampfDaten::Veranstalter] = KurzText<>("Skiclub");
        wettkampf.WettkampfDaten[TWettkampfDaten::Ausrichter] = KurzText<>("Abteilung Alpin");
    }

    // The pages the operator may choose are ready before he chooses them,
    // also after the start list or the competition's data changed.
    void jedeSeiteIstVorbereitetBevorSieGezeigtWird() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, -1);
        QVERIFY(QTest::qWaitForWindowExposed(&tafel));
        tafel.repaint();

        OhneNeueTexte(tafel, "Rangliste",
                      [&] { tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1); });
        OhneNeueTexte(tafel, "Willkommen",
                      [&] { tafel.AnzeigeTafel(AnzeigeArt::Willkommen, wettkampf, 1, liste, -1); });
        OhneNeueTexte(tafel, "laufender Wettkampf",
                      [&] { tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, -1); });

        // A new list: every name new to the board.
        for (TStarter& s : liste)
            s.Name = KurzText<>("Neu " + std::to_string(s.StartNummer));
        tafel.startListeGeaendert(wettkampf);
        OhneNeueTexte(tafel, "Rangliste der neuen Liste",
                      [&] { tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1); });
        QVERIFY(tafel.grab().toImage() == tafel.grab().toImage());

        // New data of the competition.
        wettkampf.WettkampfDaten[TWettkampfDaten::Veranstalter] = KurzText<>("Skiclub Brelmark");
        tafel.startListeGeaendert(wettkampf);
        OhneNeueTexte(tafel, "Willkommen mit neuem Veranstalter",
                      [&] { tafel.AnzeigeTafel(AnzeigeArt::Willkommen, wettkampf, 1, liste, -1); });
        OhneNeueTexte(tafel, "Informationen", [&] { tafel.AnzeigeTafelInfo({}); });
    }

    // The red band of a result out of the run is ready before the first such
    // finisher comes, on a board large enough for the number above it to be
    // too large to be kept.
    void ausfallWortVorbereitet_data() {
        QTest::addColumn<QString>("wort");
        QTest::newRow("disqualifiziert") << QString();
        QTest::newRow("n.a.S.") << QStringLiteral("n.a.S.");
        QTest::newRow("n.i.Z.") << QStringLiteral("n.i.Z.");
    }
    void ausfallWortVorbereitet() {
        QFETCH(QString, wort);
        std::next(liste.begin(), 5)->DisqalifikationErsterLauf = wort.isEmpty();
        TVerbandsdaten verbandsdaten;
        NichtAngetretenSetzen(verbandsdaten, 6, 1, wort == QStringLiteral("n.a.S."));
        NichtImZielSetzen(verbandsdaten, 6, 1, wort == QStringLiteral("n.i.Z."));
        RaceDocument dokument;
        dokument.wettkampf = wettkampf;
        dokument.startListe = liste;
        dokument.verbandsdaten = verbandsdaten;
        TListenAnzeige tafel;
        tafel.resize(3200, 1800);
        tafel.dokumentAnzeigen(AnzeigeArt::OhneErgebnis, dokument, 1, -1);
        QVERIFY(QTest::qWaitForWindowExposed(&tafel));
        tafel.repaint();
        OhneNeueTexte(tafel, "Ergebnis mit rotem Band",
                      [&] { tafel.dokumentAnzeigen(AnzeigeArt::LaufenderWettkampf, dokument, 1, 6); });
        QVERIFY(tafel.cache().haeltBildVon(wort.isEmpty() ? QStringLiteral("disqualifiziert") : wort));
        QVERIFY(!tafel.cache().haeltBildVon(QStringLiteral("Nr. 6")));
    }

    // Lines the operator types are ready once the typing pauses: when another
    // page is on show, and when the information page shows the lines before.
    void getippteInfoZeilenSindVorbereitet() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, -1);
        QVERIFY(QTest::qWaitForWindowExposed(&tafel));
        tafel.repaint();

        InfoZeilen zeilen{QStringLiteral("Siegerehrung um 15:30 Uhr"), QStringLiteral("im Zielhaus")};
        // Key by key: only the lines as they stand when the typing pauses count.
        for (const QString& teil :
             {QStringLiteral("2"), QStringLiteral("2. La"), QStringLiteral("2. Lauf 13 Uhr")}) {
            zeilen[2] = teil;
            tafel.InfoZeilenVorbereiten(zeilen);
        }
        QVERIFY(!tafel.vorbereitet());
        OhneNeueTexte(tafel, "getippt, laufender Wettkampf gezeigt", [&] { tafel.AnzeigeTafelInfo(zeilen); });

        zeilen[4] = QStringLiteral("Danke an alle Helfer");
        tafel.InfoZeilenVorbereiten(zeilen);
        OhneNeueTexte(tafel, "getippt, Informationen gezeigt", [&] { tafel.AnzeigeTafelInfo(zeilen); });
    }

    // What a paint met without picture (a new finisher's result) is painted
    // as its picture would be, and its picture is made for the next repaint.
    void ohneBildGemaltWieMitBild() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, -1);
        QVERIFY(QTest::qWaitForWindowExposed(&tafel));
        tafel.repaint();
        QTRY_VERIFY(tafel.vorbereitet());

        const qint64 ohneBild = tafel.cache().ohneBildGemalteTexte();
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 7);
        const QImage zuerst = tafel.grab().toImage();
        QVERIFY(tafel.cache().ohneBildGemalteTexte() > ohneBild); // number, time behind and position
        QTRY_VERIFY(tafel.vorbereitet());
        const qint64 danach = tafel.cache().ohneBildGemalteTexte();
        const QImage wieder = tafel.grab().toImage();
        QCOMPARE(tafel.cache().ohneBildGemalteTexte(), danach);
        const QString unterschied = Unterschied(wieder, zuerst, 32);
        QVERIFY2(unterschied.isEmpty(), qPrintable(unterschied));
    }

    // The workshop paints a picture as the window's thread paints it. The
    // toolkit draws the first text of a font on a thread a shade differently
    // from all later ones, so both threads paint it once before.
    void werkstattMaltWieDasFenster() {
        QFont schrift;
        schrift.setPixelSize(90);
        const Flaeche flaeche{2, QImage::Format_ARGB32_Premultiplied, QPainter::TextAntialiasing,
                              QSize(800, 500)};
        const QString text = QStringLiteral("Jürgen fj 1:23,45");
        const QFontMetricsF metrik(schrift);
        const QSize zelle(qRound(metrik.horizontalAdvance(text)), qRound(metrik.height()));
        std::atomic<int> meldungen = 0;
        TextBildWerkstatt werkstatt([&] { ++meldungen; });
        TextBildAuftrag auftrag{TextSchluessel{text, 90}, schrift.toString(), 90,    false,  metrik.ascent(),
                                AnzeigeFarbe::Schwarz,    AnzeigeFarbe::Gelb, zelle, flaeche};
        werkstatt.auftraegeErsetzen({auftrag, auftrag});
        std::vector<FertigesTextBild> fertig;
        QTRY_VERIFY(meldungen > 0 && (fertig.size() > 1 || [&] {
                        for (FertigesTextBild& f : werkstatt.abholen())
                            fertig.push_back(std::move(f));
                        return fertig.size() > 1;
                    }()));
        QVERIFY(werkstatt.untaetig());
        QCOMPARE(fertig.size(), std::size_t(2));
        QCOMPARE(fertig.back().schluessel, auftrag.schluessel);
        QVERIFY(fertig.back().bild);
        const TextZelle z{text, schrift, metrik.ascent(), AnzeigeFarbe::Schwarz, AnzeigeFarbe::Gelb, zelle};
        TextBildMalen(z, flaeche);
        const auto hier = TextBildMalen(z, flaeche);
        QCOMPARE(fertig.back().bild->bild.size(), zelle * 2);
        QVERIFY(fertig.back().bild->bild == hier->bild);
        QCOMPARE(fertig.back().bild->ueberhang, hier->ueberhang);
    }

    // Orders for a page about to be painted go before all others, its last
    // text first. The window, meeting a text whose order still waits, takes
    // it back and paints the text itself; a picture finished is handed to it.
    void eiligeAuftraegeMitDemFensterTeilen() {
        const Flaeche flaeche{2, QImage::Format_RGB32, QPainter::TextAntialiasing, QSize(1920, 1080)};
        const auto auftrag = [&](const QString& text, int pixel) {
            QFont schrift;
            schrift.setPixelSize(pixel);
            const QFontMetricsF metrik(schrift);
            const QSize zelle(qRound(metrik.horizontalAdvance(text)), qRound(metrik.height()));
            return TextBildAuftrag{
                TextSchluessel{text, pixel}, schrift.toString(), pixel, false,  metrik.ascent(),
                AnzeigeFarbe::Schwarz,       AnzeigeFarbe::Gelb, zelle, flaeche};
        };
        std::atomic<int> meldungen = 0;
        TextBildWerkstatt werkstatt([&] { ++meldungen; });
        std::vector<FertigesTextBild> fertig;
        const auto abholen = [&] {
            for (FertigesTextBild& f : werkstatt.abholen())
                fertig.push_back(std::move(f));
        };
        const auto position = [&](const QString& text) {
            return std::find_if(fertig.begin(), fertig.end(),
                                [&](const FertigesTextBild& f) { return f.schluessel.text == text; }) -
                   fertig.begin();
        };

        // The thread busy with large texts of pages to come.
        const QString lang = QStringLiteral("Siegerehrung um 15:30 Uhr im Zielhaus am Hochalm-Nordhang");
        const QString wartend = lang + QLatin1Char('?');
        werkstatt.auftraegeErsetzen(
            {auftrag(lang, 300), auftrag(lang + QLatin1Char('!'), 300), auftrag(wartend, 300)});
        QTRY_VERIFY(meldungen > 0); // the second one is under way now
        werkstatt.eiligVorne({auftrag(QStringLiteral("201"), 60), auftrag(QStringLiteral("+1,59"), 60),
                              auftrag(QStringLiteral("6"), 60), auftrag(wartend, 300)});
        QVERIFY(!werkstatt.nehmen(TextSchluessel{QStringLiteral("201"), 60}));
        QTRY_VERIFY((abholen(), werkstatt.untaetig() &&
                                    position(QStringLiteral("+1,59")) < std::ptrdiff_t(fertig.size())));
        QCOMPARE(position(QStringLiteral("201")), std::ptrdiff_t(fertig.size())); // never made
        QVERIFY(position(QStringLiteral("6")) < position(QStringLiteral("+1,59")));
        // The order for the same text further back was dropped: made once.
        QCOMPARE(std::count_if(fertig.begin(), fertig.end(),
                               [&](const FertigesTextBild& f) { return f.schluessel.text == wartend; }),
                 1);
        QVERIFY(position(wartend) < position(QStringLiteral("6")));

        const int bisher = meldungen;
        werkstatt.eiligVorne({auftrag(QStringLiteral("0:51,71"), 60)});
        QTRY_VERIFY(meldungen > bisher);
        const std::unique_ptr<TextBild> zeit =
            werkstatt.nehmen(TextSchluessel{QStringLiteral("0:51,71"), 60});
        QVERIFY(zeit);
        QVERIFY(!zeit->bild.isNull());
        QVERIFY(werkstatt.untaetig()); // handed over, not left to be fetched
    }

    // A text copied from its picture looks as the text painted straight onto
    // the surface, edges and all: the letters of the picture are blended onto
    // its fill colour as the surface blends them (a picture with transparent
    // letters laid over the fill was up to 35 levels off at the edges), and
    // letters hanging out of the cell meet the neighbour's colour as they
    // would there. Sizes from the toolkit's glyph cache, where the letters
    // stand at the same fraction of a pixel wherever the cell lies.
    void bildWieGeradeGemalt_data() {
        QTest::addColumn<int>("pixel");
        QTest::addColumn<bool>("fett");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("fuellung");
        QTest::addColumn<int>("format");
        QTest::newRow("weiss auf blau, RGB32")
            << 40 << true << AnzeigeFarbe::Weiss << AnzeigeFarbe::Blau << int(QImage::Format_RGB32);
        QTest::newRow("schwarz auf silber, ARGB32PM")
            << 22 << false << AnzeigeFarbe::Schwarz << AnzeigeFarbe::Silber
            << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("gelb auf dunkelgruen, RGB32")
            << 60 << true << AnzeigeFarbe::Gelb << AnzeigeFarbe::Dunkelgruen << int(QImage::Format_RGB32);
    }
    void bildWieGeradeGemalt() {
        QFETCH(int, pixel);
        QFETCH(bool, fett);
        QFETCH(QColor, text);
        QFETCH(QColor, fuellung);
        QFETCH(int, format);
        QFont schrift;
        schrift.setPixelSize(pixel);
        schrift.setBold(fett);
        const QFontMetricsF metrik(schrift);
        const QString inhalt = QStringLiteral("jüngster Läufer fj");
        const QSize zelle(qRound(metrik.horizontalAdvance(inhalt)) - 2, qRound(metrik.height()));
        const QPoint oben(37, 23);
        const TextZelle z{inhalt, schrift, metrik.ascent(), text, fuellung, zelle};
        // Round the cell a box of another colour, so that the letters reaching
        // out of the cell land on it.
        const auto flaecheMit = [&](auto&& malen) {
            QImage bild(zelle + QSize(80, 50), static_cast<QImage::Format>(format));
            bild.fill(AnzeigeFarbe::Rot);
            QPainter painter(&bild);
            painter.setRenderHint(QPainter::TextAntialiasing);
            malen(painter);
            return bild;
        };
        const QImage gerade = flaecheMit([&](QPainter& p) { TextMalen(p, oben, z); });
        const QImage kopiert = flaecheMit([&](QPainter& p) {
            const std::optional<Flaeche> flaeche = FlaecheVon(p, zelle + QSize(80, 50));
            QVERIFY(flaeche);
            const auto bild = TextBildMalen(z, *flaeche);
            QVERIFY(bild);
            QVERIFY(!bild->ueberhang.isEmpty()); // the "j" and the cell cut short
            TextBildKopieren(p, oben, *bild, z);
        });
        QVERIFY(gerade != flaecheMit([&](QPainter& p) { p.fillRect(QRect(oben, zelle), fuellung); }));
        QVERIFY(kopiert == gerade);
    }

    // Large letters are painted one by one, each at the place the line gives
    // it: the same pixels as the whole line painted at once, in a fraction
    // of the time. Sizes in device pixels from just above the glyph cache to
    // the huge time of a result at 4K, with letters that stand close.
    void einzelneLetternWieGanzeZeile_data() {
        QTest::addColumn<int>("pixel");
        QTest::addColumn<bool>("fett");
        QTest::addColumn<QString>("text");
        QTest::newRow("Zeit, 1164 px") << 582 << false << QStringLiteral("1:19.50");
        QTest::newRow("disqualifiziert, fett, 290 px") << 145 << true << QStringLiteral("disqualifiziert");
        QTest::newRow("Informationen, 180 px")
            << 90 << false << QStringLiteral("Jürgen fj Öffnung ffi AVATAR Tw");
        QTest::newRow("Rangliste, fett, 66 px") << 33 << true << QStringLiteral("Skiclub Wöllstadt-Nordhang");
    }
    void einzelneLetternWieGanzeZeile() {
        QFETCH(int, pixel);
        QFETCH(bool, fett);
        QFETCH(QString, text);
        QFont schrift;
        schrift.setPixelSize(pixel);
        schrift.setBold(fett);
        const QFontMetricsF metrik(schrift);
        const QSize zelle(qRound(metrik.horizontalAdvance(text)), qRound(metrik.height()));
        const TextZelle z{text, schrift, metrik.ascent(), AnzeigeFarbe::Weiss, AnzeigeFarbe::Rot, zelle};
        const auto malen = [&](auto&& wie) {
            QImage bild((zelle + QSize(40, 20)) * 2, QImage::Format_RGB32);
            bild.setDevicePixelRatio(2);
            bild.fill(AnzeigeFarbe::Blau);
            QPainter painter(&bild);
            painter.setRenderHint(QPainter::TextAntialiasing);
            wie(painter);
            return bild;
        };
        const QPoint oben(20, 10);
        const QImage ganz = malen([&](QPainter& p) {
            p.fillRect(QRect(oben, zelle), z.fuellung);
            p.setFont(schrift);
            p.setPen(z.textFarbe);
            p.drawText(QPointF(oben.x(), oben.y() + z.oberlaenge), text);
        });
        QVERIFY(ganz == malen([&](QPainter& p) { TextMalen(p, oben, z); }));
    }

    // A text painted without its picture has the very pixels its picture
    // gives, at both pixel ratios and on both image formats of the board.
    void ohneBildGemaltGleichWieMitBild_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("verhaeltnis");
        QTest::addColumn<int>("format");
        for (const int art : {AnzeigeArt::OhneErgebnis, AnzeigeArt::Ranglisten, AnzeigeArt::Willkommen})
            for (const int verhaeltnis : {1, 2})
                for (const auto format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
                    const QByteArray name = "Art " + QByteArray::number(art) + " @" +
                                            QByteArray::number(verhaeltnis) + "x " +
                                            (format == QImage::Format_RGB32 ? "RGB32" : "ARGB32PM");
                    QTest::newRow(name.constData()) << art << verhaeltnis << int(format);
                }
    }
    void ohneBildGemaltGleichWieMitBild() {
        QFETCH(int, art);
        QFETCH(int, verhaeltnis);
        QFETCH(int, format);
        AnzeigeZustand z;
        z.anzeigeArt = art;
        z.wettkampf = wettkampf;
        z.startListe = &liste;
        z.angezeigteKlasse = "A";
        RanglisteErstellen(1, "A", 0, 0, liste, z.rangListe);
        const QSize groesse(1280, 720);
        const auto malen = [&](AnzeigeCache* cache, bool anderswo) {
            QImage bild(groesse * verhaeltnis, static_cast<QImage::Format>(format));
            bild.fill(Qt::gray);
            bild.setDevicePixelRatio(verhaeltnis);
            if (cache)
                cache->daten().bilderAnderswo = anderswo;
            QPainter painter(&bild);
            AnzeigeMaler(z, QFont(), cache).zeichnen(painter, groesse);
            return bild;
        };
        malen(nullptr, false); // the toolkit's first letters of each font
        AnzeigeCache mitBildern;
        const QImage gemacht = malen(&mitBildern, false);
        QVERIFY(mitBildern.textBilder() > 0);
        AnzeigeCache ohne;
        const QImage gerade = malen(&ohne, true);
        QVERIFY(ohne.ohneBildGemalteTexte() > 0);
        QCOMPARE(ohne.textBilder(), 0);
        QVERIFY(gerade == gemacht);
        QVERIFY(malen(nullptr, false) == gemacht);
        QVERIFY(malen(&mitBildern, false) == gemacht);
    }

    // A board closed while its workshop is busy stops the thread and leaves
    // nothing behind; so does a workshop with orders never begun.
    void schliessenWaehrendDieWerkstattArbeitet() {
        for (int i = 0; i < 3; ++i) {
            auto tafel = std::make_unique<TListenAnzeige>();
            tafel->resize(1920, 1080);
            tafel->AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
            QVERIFY(QTest::qWaitForWindowExposed(tafel.get()));
            tafel->repaint();
            QCoreApplication::processEvents();
            tafel.reset();
        }
        TextBildWerkstatt werkstatt({});
        std::vector<TextBildAuftrag> viele(200);
        for (std::size_t i = 0; i < viele.size(); ++i) {
            viele[i].schluessel.text = QString::number(i);
            viele[i].zelle = QSize(50, 20);
            viele[i].flaeche = Flaeche{1, QImage::Format_RGB32, {}, QSize(100, 100)};
        }
        werkstatt.auftraegeErsetzen(std::move(viele));
    }
};

PISTORA_TEST_MAIN(TestTafelVorbereitung)
#include "tst_tafelvorbereitung.moc"
