// The display board window: what the calls switch to, the result display and
// its end, the class rotation, running times, and the window commands.

#include "anzeigetestdaten.h"
#include "displays/listenanzeige.h"
#include "support/testmain.h"

#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// Each private slot is a Qt test function and each slot ending in _data feeds rows to the slot of
// the same name; init rebuilds liste before every test, while wettkampf is built once for the test
// object and shared by all tests.
class TestListenAnzeige : public QObject {
    Q_OBJECT

    TStartListe liste;
    TWettkampf wettkampf = Wettkampf();

    // Paints the board into an RGB32 image of the board's current size without showing it, and
    // collects every drawn text in b.texte so a test can ask what the board would show.
    static Bild Malen(const TListenAnzeige& tafel) {
        Bild b;
        b.bild = QImage(tafel.size(), QImage::Format_RGB32);
        QPainter painter(&b.bild);
        tafel.zeichnen(painter, tafel.size(), &b.texte);
        return b;
    }

private Q_SLOTS:
    // Qt calls init before each test function, so every test starts with the same 55 starters; the
    // class sizes 3, 12 and 40 are what the ranking sizes and rotation intervals checked below are
    // derived from.
    void init() {
        liste.clear();
        KlasseAnhaengen(liste, "A", 3, 1);   // numbers 1..3
        KlasseAnhaengen(liste, "B", 12, 11); // numbers 11..22
        KlasseAnhaengen(liste, "C", 40, 41); // numbers 41..80
    }

    // A new board is hidden, 800 × 500 and has an idle one-second timer; showing the welcome page
    // makes it visible but must not start the timer.
    void beginntVerstecktMitTitelGroesseUndRuhendemTimer() {
        TListenAnzeige tafel;
        QVERIFY(tafel.isHidden());
        QCOMPARE(tafel.windowTitle(), QStringLiteral("Anzeigetafel - Rirador Brelmark e.V."));
        QCOMPARE(tafel.size(), QSize(800, 500));
        QVERIFY(!tafel.anzeigeTimer().isActive());
        QCOMPARE(tafel.anzeigeTimer().interval(), 1000);
        // The timer must be a child object named AnzeigeTimer, because
        // derEchteTimerBeendetDieErgebnisanzeige looks it up by that name.
        QCOMPARE(tafel.findChild<QTimer*>(QStringLiteral("AnzeigeTimer")), &tafel.anzeigeTimer());

        tafel.AnzeigeTafel(AnzeigeArt::Willkommen, wettkampf, 1, liste, -1);
        QVERIFY(tafel.isVisible());
        QVERIFY(!tafel.anzeigeTimer().isActive());
    }

    // Number 12 belongs to class B, so the result display loads the twelve entries of class B and
    // starts the timer with 5000 ms.
    void ergebnisanzeigeDauertFuenfSekundenUndEndetMitDemTimer() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 12);
        QVERIFY(tafel.zustand().grosseZeitAnzeige);
        QVERIFY(tafel.anzeigeTimer().isActive());
        QCOMPARE(tafel.anzeigeTimer().interval(), 5000);
        QCOMPARE(tafel.zustand().rangListe.size(), std::size_t(12)); // class B

        // A repaint or a resize during the five seconds shows the result again.
        tafel.resize(1000, 600);
        // After the resize the result still fills the board: the checks expect number 12's time
        // 1:01,00 and its gap +1,00, and no name list while the result is up.
        Bild b = Malen(tafel);
        QVERIFY(b.enthaelt(QStringLiteral("1:01,00")));
        QVERIFY(b.enthaelt(QStringLiteral("+1,00")));
        QVERIFY(b.enthaelt(QStringLiteral("2")));
        QVERIFY(!b.enthaelt(QStringLiteral("Name 12")));

        // Calling the timer slot directly ends the result display at once; the timer stops and the
        // page falls back to the running race.
        tafel.AnzeigeTimerTimer();
        QVERIFY(!tafel.zustand().grosseZeitAnzeige);
        QVERIFY(!tafel.anzeigeTimer().isActive());
        b = Malen(tafel);
        QVERIFY(b.enthaelt(QStringLiteral("C   1. Lauf "))); // the class of the last starter
        QVERIFY(b.enthaelt(QStringLiteral("Name 80")));      // the last starter on course
        QVERIFY(b.enthaelt(QStringLiteral("Name 12")));      // in the top ten of class B
        QVERIFY(!b.enthaelt(QStringLiteral("+1,00")));
    }

    // By the road of the race document the board learns who did not start or
    // did not finish: the result of that number in that run is the number and
    // "n.a.S." or "n.i.Z." in the red band, as a disqualification would be;
    // the result of the other run shows no such text.
    void ergebnisOhneStartOderZiel_data() {
        // The run in which number 99 is marked; it need not be the run whose result is shown, as
        // the third row shows.
        QTest::addColumn<int>("markiert"); // the run marked
        QTest::addColumn<bool>("nichtAngetreten");
        QTest::addColumn<int>("lauf"); // the run whose result is shown
        QTest::addColumn<QString>("text");
        QTest::newRow("n.i.Z. im 1. Lauf") << 1 << false << 1 << QStringLiteral("n.i.Z.");
        QTest::newRow("n.a.S. im 2. Lauf") << 2 << true << 2 << QStringLiteral("n.a.S.");
        // Marked in run 1 but shown for run 2: no failure text, and the result band is not drawn.
        QTest::newRow("n.a.S. im 1., Ergebnis des 2. Laufs") << 1 << true << 2 << QString();
    }
    // The board is reached through AnzeigeFolger, the path the race document takes, rather than
    // through AnzeigeTafel, so the marks in verbandsdaten must travel with the message.
    void ergebnisOhneStartOderZiel() {
        QFETCH(int, markiert);
        QFETCH(bool, nichtAngetreten);
        QFETCH(int, lauf);
        QFETCH(QString, text);
        RaceDocument dok;
        dok.wettkampf = wettkampf;
        dok.startListe = liste;
        // Number 99 is not among the numbers init creates, so it can be marked without touching
        // the other starters of class B.
        dok.startListe.push_back(Laeufer(99, "B", 0, 0));
        if (nichtAngetreten)
            NichtAngetretenSetzen(dok.verbandsdaten, 99, markiert, true);
        else
            NichtImZielSetzen(dok.verbandsdaten, 99, markiert, true);
        TListenAnzeige tafel;
        Zeitmeldung meldung;
        meldung.tafelArt = AnzeigeArt::LaufenderWettkampf;
        meldung.lauf = lauf;
        meldung.startNummer = 99;
        AnzeigeFolger(tafel, Folgerrolle::Tafel)(dok, meldung);
        QVERIFY(tafel.zustand().grosseZeitAnzeige);
        QCOMPARE(tafel.zustand().ergebnisAusfall, text);
        const Bild b = Malen(tafel);
        // With no failure text, neither abbreviation and no "Nr. 99" may appear anywhere on the
        // board.
        if (text.isEmpty()) {
            QVERIFY(!b.enthaelt(QStringLiteral("n.a.S.")) && !b.enthaelt(QStringLiteral("n.i.Z.")));
            QVERIFY(!b.enthaelt(QStringLiteral("Nr. 99")));
            return;
        }
        QVERIFY(b.enthaelt(QStringLiteral("Nr. 99")));
        // The failure text must be drawn white on red, like a disqualification, while the word
        // "disqualifiziert" itself must not appear.
        const GezeichneterText* ausfall = b.text(text);
        QVERIFY(ausfall);
        QCOMPARE(ausfall->farbe, AnzeigeFarbe::Weiss);
        QCOMPARE(ausfall->hintergrund, AnzeigeFarbe::Rot);
        QVERIFY(!b.enthaelt(QStringLiteral("disqualifiziert")));
    }

    // The board's own timer ends the result display while the event loop runs,
    // and the board is repainted without the result. The program's five
    // seconds are checked first; then the running timer is cut short.
    void derEchteTimerBeendetDieErgebnisanzeige() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 12);
        // Waiting for the window to be exposed makes the platform deliver real paint events, which
        // the counter below depends on.
        QVERIFY(QTest::qWaitForWindowExposed(&tafel));
        auto* timer = tafel.findChild<QTimer*>(QStringLiteral("AnzeigeTimer"));
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 5000);
        // More than 4000 ms left shows the timer was started just now with the full five seconds.
        QVERIFY(timer->remainingTime() > 4000);
        QVERIFY(tafel.zustand().grosseZeitAnzeige);

        int gemalt = 0;
        // The event filter only counts paint events and returns false, so every event still
        // reaches the board.
        struct Beobachter : QObject {
            int& zaehler;
            explicit Beobachter(int& z) : zaehler(z) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    ++zaehler;
                return false;
            }
        } beobachter(gemalt);
        // Pending paints from showing the window are handled before the filter is installed, so
        // gemalt counts only the repaint that follows the end of the result.
        QCoreApplication::processEvents();
        tafel.installEventFilter(&beobachter);

        // Restarting the timer at 50 ms keeps the test short; QTRY_VERIFY_WITH_TIMEOUT spins the
        // event loop until the slot has run or ten seconds pass.
        timer->start(50);
        QTRY_VERIFY_WITH_TIMEOUT(!tafel.zustand().grosseZeitAnzeige, 10000);
        QVERIFY(!timer->isActive());
        // At least one paint after the timer fired proves the board asked for a repaint itself.
        QTRY_VERIFY(gemalt > 0);
        tafel.removeEventFilter(&beobachter);
        const Bild b = Malen(tafel);
        QVERIFY(!b.enthaelt(QStringLiteral("+1,00")));
        QVERIFY(b.enthaelt(QStringLiteral("Name 12")));

        // Nothing brings it back by itself.
        QTest::qWait(200);
        QVERIFY(!tafel.zustand().grosseZeitAnzeige);
        QVERIFY(!timer->isActive());
    }

    // Only the running-race page with a number known in liste shows a result; the OhneErgebnis row
    // still builds the ranking of the number's class, here the three entries of class A for number
    // 2.
    void ergebnisanzeigeNurBeiBekannterNummerUndArtNull_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<bool>("ergebnis");
        QTest::addColumn<std::size_t>("rangliste");
        QTest::newRow("0, bekannt") << AnzeigeArt::LaufenderWettkampf << 2 << true << std::size_t(3);
        QTest::newRow("0, -1") << AnzeigeArt::LaufenderWettkampf << -1 << false << std::size_t(0);
        // Number 99 is not in liste, so neither a result nor a ranking is built.
        QTest::newRow("0, unbekannt") << AnzeigeArt::LaufenderWettkampf << 99 << false << std::size_t(0);
        QTest::newRow("5, bekannt") << AnzeigeArt::OhneErgebnis << 2 << false << std::size_t(3);
    }
    void ergebnisanzeigeNurBeiBekannterNummerUndArtNull() {
        QFETCH(int, art);
        QFETCH(int, nummer);
        QFETCH(bool, ergebnis);
        QFETCH(std::size_t, rangliste);
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(art, wettkampf, 1, liste, nummer);
        QCOMPARE(tafel.zustand().grosseZeitAnzeige, ergebnis);
        // The timer runs exactly when a result is on show.
        QCOMPARE(tafel.anzeigeTimer().isActive(), ergebnis);
        QCOMPARE(tafel.zustand().rangListe.size(), rangliste);
    }

    // A call with -1 builds no ranking, so the class A ranking of the first call, and with it
    // "Name 3", stays on the board.
    void unbekannteNummerBehaeltDieRanglisteDesVorigenAufrufs() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, 2);
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, -1);
        QCOMPARE(tafel.zustand().rangListe.size(), std::size_t(3));
        QVERIFY(Malen(tafel).enthaelt(QStringLiteral("Name 3")));
    }

    // Only the running-race call without a number keeps the result; every other page ends it at
    // once instead of waiting for the timer.
    void eineAndereSeiteBeendetDieErgebnisanzeigeSofort_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("ergebnisBleibt");
        QTest::newRow("0, ohne Nummer") << AnzeigeArt::LaufenderWettkampf << true;
        QTest::newRow("5") << AnzeigeArt::OhneErgebnis << false;
        QTest::newRow("1") << AnzeigeArt::Ranglisten << false;
        QTest::newRow("2") << AnzeigeArt::Willkommen << false;
        QTest::newRow("3") << AnzeigeArt::Informationen << false;
    }
    void eineAndereSeiteBeendetDieErgebnisanzeigeSofort() {
        QFETCH(int, art);
        QFETCH(bool, ergebnisBleibt);
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 12);
        // The information page is reached through AnzeigeTafelInfo, here with an empty list of
        // texts, not through AnzeigeTafel.
        if (art == AnzeigeArt::Informationen)
            tafel.AnzeigeTafelInfo({});
        else
            tafel.AnzeigeTafel(art, wettkampf, 1, liste, -1);
        QCOMPARE(tafel.zustand().grosseZeitAnzeige, ergebnisBleibt);

        // Back on the running race the page shows the race, not a result.
        if (!ergebnisBleibt) {
            // On the race page the last starter on course, number 80, is shown, and the gap of the
            // ended result is gone.
            tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, -1);
            const Bild b = Malen(tafel);
            QVERIFY(b.enthaelt(QStringLiteral("Name 80")));
            QVERIFY(!b.enthaelt(QStringLiteral("+1,00")));
        }
    }

    // A second result replaces the first and restarts the timer: number 13 is shown with its gap
    // +2,00 and more than 4000 ms are left.
    void jedesErgebnisBekommtSeineFuenfSekunden() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 12);
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 13);
        QCOMPARE(tafel.zustand().ergebnisStartNummer, 13);
        QVERIFY(tafel.anzeigeTimer().isActive());
        QVERIFY(tafel.anzeigeTimer().remainingTime() > 4000);
        QVERIFY(Malen(tafel).enthaelt(QStringLiteral("+2,00")));
    }

    // Each timer tick moves to the next class and sets the interval to 5000 ms per ranked entry
    // plus 1000 ms: B with 12 entries gives 61000, C with 40 gives 201000, A with 3 gives 16000,
    // then the rotation wraps around to B.
    void rotationZeigtJedeKlasseNachIhrerLaenge() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
        // Right after start the first class stays for the interval set at creation.
        QVERIFY(tafel.anzeigeTimer().isActive());
        QCOMPARE(tafel.anzeigeTimer().interval(), 1000);
        QCOMPARE(tafel.zustand().angezeigteKlasse, std::optional<std::string>("A"));
        QCOMPARE(tafel.zustand().rangListe.size(), std::size_t(3));

        const struct {
            const char* klasse;
            int intervall;
        } folge[] = {{"B", 12 * 5000 + 1000}, {"C", 201000}, {"A", 3 * 5000 + 1000}, {"B", 61000}};
        for (const auto& schritt : folge) {
            tafel.AnzeigeTimerTimer();
            QCOMPARE(tafel.zustand().angezeigteKlasse, std::optional<std::string>(schritt.klasse));
            QCOMPARE(tafel.anzeigeTimer().interval(), schritt.intervall);
            QVERIFY(tafel.anzeigeTimer().isActive());
            // Every class in the rotation is drawn under its own heading naming the class and the
            // run.
            QVERIFY(Malen(tafel).enthaelt(QStringLiteral("vorläufige Rangliste der Startgruppe ") +
                                          QString::fromLatin1(schritt.klasse) +
                                          QStringLiteral(" nach dem 1. Lauf")));
        }
    }

    // The timer of the result display runs on into the rotation: the interval stays 5000 ms while
    // class A is shown.
    void rotationNachErgebnisanzeigeBeginntMitDemLaufendenIntervall() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 12);
        tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
        QCOMPARE(tafel.anzeigeTimer().interval(), 5000);
        QVERIFY(tafel.anzeigeTimer().isActive());
        QCOMPARE(tafel.zustand().angezeigteKlasse, std::optional<std::string>("A"));

        // Choosing the rankings again starts at the first class without touching the timer.
        tafel.AnzeigeTimerTimer();
        QCOMPARE(tafel.zustand().angezeigteKlasse, std::optional<std::string>("B"));
        // Choosing the rankings again resets the class to A, but the interval of 61000 ms set for
        // class B remains.
        tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
        QCOMPARE(tafel.zustand().angezeigteKlasse, std::optional<std::string>("A"));
        QCOMPARE(tafel.anzeigeTimer().interval(), 61000);
    }

    // With the emptied list the second call clears the class on show; a tick still restarts the
    // timer, and the board draws its surfaces with the single text "Clubrennen".
    void rotationMitLeererListeZeigtNurDieFlaechen() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
        liste.clear();
        tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
        QVERIFY(!tafel.zustand().angezeigteKlasse);
        tafel.AnzeigeTimerTimer();
        QVERIFY(tafel.anzeigeTimer().isActive());
        const Bild b = Malen(tafel);
        QCOMPARE(b.texte.size(), std::size_t(1));
        QCOMPARE(b.texte.front().text, QStringLiteral("Clubrennen"));
    }

    // A tick while the welcome page is up keeps the page and the class A and only restarts the
    // timer.
    void nachEinemTimerTickAufAndererSeiteWirdNurNeuGezeichnet() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
        tafel.AnzeigeTafel(AnzeigeArt::Willkommen, wettkampf, 1, liste, -1);
        tafel.AnzeigeTimerTimer();
        QVERIFY(tafel.anzeigeTimer().isActive());
        QCOMPARE(tafel.zustand().angezeigteKlasse, std::optional<std::string>("A"));
        QCOMPARE(tafel.zustand().anzeigeArt, AnzeigeArt::Willkommen);
    }

    // The board keeps a pointer to liste rather than a copy, so a change made to liste appears at
    // the next paint.
    void dieTafelZeichnetAusDerListeDesDokuments() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, 2);
        // Competitors are looked up when drawing: a changed record shows at once.
        for (TStarter& s : liste)
            if (s.StartNummer == 80)
                s.Name = KurzText<>("Kn\xFCsel"); // Windows-1252 ü
        // The Windows-1252 byte must arrive on the board as the Unicode ü.
        QVERIFY(Malen(tafel).enthaelt(QStringLiteral("Knüsel")));

        // The list emptied by a command of the control window: nothing of it is drawn.
        liste.clear();
        const Bild b = Malen(tafel);
        QVERIFY(b.enthaelt(QStringLiteral("Clubrennen / 1. Lauf ")));
        QVERIFY(!b.enthaelt(QStringLiteral("Knüsel")));
        // A tick and a paint with the emptied list only have to complete; the image is not
        // checked.
        tafel.AnzeigeTimerTimer();
        Malen(tafel);
    }

    // After a command changed the list, the rankings on show are built anew:
    // a removed or annulled competitor disappears, the class on show stays.
    void nachEinerAenderungDerListeWerdenDieRanglistenNeuGebaut() {
        // One tick moves from class A to class B, so the rebuild below works on the class now on
        // show.
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
        tafel.AnzeigeTimerTimer(); // on to class B
        QCOMPARE(*tafel.zustand().angezeigteKlasse, std::string("B"));
        QCOMPARE(tafel.zustand().rangListe.size(), std::size_t(12));

        // Removing number 11 and all of class A must leave class B on show with 11 entries, none
        // of them number 11.
        liste.remove_if([](const TStarter& s) { return s.StartNummer == 11 || s.Wettkampfklasse == "A"; });
        tafel.StartListeNeuLesen(wettkampf);
        QCOMPARE(*tafel.zustand().angezeigteKlasse, std::string("B"));
        QCOMPARE(tafel.zustand().rangListe.size(), std::size_t(11));
        for (const TStarter& s : tafel.zustand().rangListe)
            QVERIFY(s.StartNummer != 11);

        // The running race: the ranking beside it loses an annulled run.
        tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, 41);
        QCOMPARE(tafel.zustand().rangListe.size(), std::size_t(40));
        // liste.back() is number 80, the last one appended to class C; a zero first-run time drops
        // it from the rebuilt ranking without starting a result display.
        liste.back().ZeitErsterLauf = 0;
        tafel.StartListeNeuLesen(wettkampf);
        QCOMPARE(tafel.zustand().rangListe.size(), std::size_t(39));
        QVERIFY(!tafel.zustand().grosseZeitAnzeige);

        // A new, empty list leaves nothing of the old one on the ranking page.
        tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
        liste.clear();
        tafel.StartListeNeuLesen(wettkampf);
        QVERIFY(tafel.zustand().rangListe.empty());
        QVERIFY(!tafel.zustand().angezeigteKlasse);
    }

    // Reading the list again must not show a board that was never shown.
    void nochNichtsGezeigtBleibtVersteckt() {
        TListenAnzeige tafel;
        tafel.StartListeNeuLesen(wettkampf);
        QVERIFY(tafel.isHidden());
    }

    void laufendeZeitZeichnetDasBandNurFuerEineNeueNummer() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, -1);
        QVERIFY(QTest::qWaitForWindowExposed(&tafel));
        // The band of the running time at the default 800 × 500: full width, 76 pixels high,
        // starting at y = 50.
        const QRect band(0, 50, 800, 76);

        // A new number repaints the whole band; a further time for the same number repaints only
        // the time box at the right end of the band; another number repaints the whole band again.
        tafel.LaufendeZeitAnzeigen(7, liste, QStringLiteral("0:12,3"));
        QCOMPARE(tafel.letzterNeuzeichnenBereich(), band);
        tafel.LaufendeZeitAnzeigen(7, liste, QStringLiteral("0:12,4"));
        const QRect zeitBox = tafel.letzterNeuzeichnenBereich();
        QVERIFY(band.contains(zeitBox));
        QCOMPARE(zeitBox.right(), 799);
        QVERIFY(zeitBox.left() > 400);
        QCOMPARE(zeitBox.height(), 76);
        tafel.LaufendeZeitAnzeigen(2, liste, QStringLiteral("0:00,1"));
        QCOMPARE(tafel.letzterNeuzeichnenBereich(), band);

        // The paint event covers only the area asked for.
        QRegion gemalt;
        // The filter adds up the regions of all paint events; gemalt is reset after processEvents
        // so that paints left from showing are not counted.
        struct Beobachter : QObject {
            QRegion& region;
            explicit Beobachter(QRegion& r) : region(r) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    region += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } beobachter(gemalt);
        QCoreApplication::processEvents();
        tafel.installEventFilter(&beobachter);
        gemalt = QRegion();
        tafel.LaufendeZeitAnzeigen(2, liste, QStringLiteral("0:00,2"));
        QTRY_VERIFY(!gemalt.isEmpty());
        // The time box lies right of x = 400, so the region actually painted starts there as well.
        QVERIFY(gemalt.boundingRect().left() > 400);
        tafel.removeEventFilter(&beobachter);

        // The board shows the new time with the name and club of number 2, and the previous time
        // is gone.
        const Bild b = Malen(tafel);
        QVERIFY(b.enthaelt(QStringLiteral("0:00,2")));
        QVERIFY(b.enthaelt(QStringLiteral("Name 2")));
        QVERIFY(b.enthaelt(QStringLiteral("Verein 2")));
        QVERIFY(!b.enthaelt(QStringLiteral("0:12,4")));
    }

    // A running time is kept and drawn only on the running-race page without a result on show, and
    // on the OhneErgebnis page even with a number.
    void laufendeZeitNurAufDerSeiteDesLaufendenWettkampfs_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<bool>("gezeichnet");
        QTest::newRow("0") << AnzeigeArt::LaufenderWettkampf << -1 << true;
        QTest::newRow("5") << AnzeigeArt::OhneErgebnis << 2 << true;
        QTest::newRow("0 mit Ergebnis") << AnzeigeArt::LaufenderWettkampf << 2 << false;
        QTest::newRow("1") << AnzeigeArt::Ranglisten << -1 << false;
        QTest::newRow("2") << AnzeigeArt::Willkommen << -1 << false;
        QTest::newRow("3") << AnzeigeArt::Informationen << -1 << false;
    }
    void laufendeZeitNurAufDerSeiteDesLaufendenWettkampfs() {
        QFETCH(int, art);
        QFETCH(int, nummer);
        QFETCH(bool, gezeichnet);
        TListenAnzeige tafel;
        if (art == AnzeigeArt::Informationen)
            tafel.AnzeigeTafelInfo({});
        else
            tafel.AnzeigeTafel(art, wettkampf, 1, liste, nummer);
        tafel.LaufendeZeitAnzeigen(15, liste, QStringLiteral("0:33,3"));
        // laufendeZeit is set exactly when the time is drawn.
        QCOMPARE(tafel.zustand().laufendeZeit.has_value(), gezeichnet);
        QCOMPARE(Malen(tafel).enthaelt(QStringLiteral("0:33,3")), gezeichnet);
    }

    // A new page call drops the running time, so the next time of number 15 repaints the full band
    // that AnzeigeMaler::laufendesBand computes for the board's size.
    void eineNeueSeiteNimmtDieLaufendeZeitWeg() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, -1);
        tafel.LaufendeZeitAnzeigen(15, liste, QStringLiteral("0:33,3"));
        tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, -1);
        QVERIFY(!Malen(tafel).enthaelt(QStringLiteral("0:33,3")));
        // The next time of the same competitor draws his whole band again.
        tafel.LaufendeZeitAnzeigen(15, liste, QStringLiteral("0:34,0"));
        QCOMPARE(tafel.letzterNeuzeichnenBereich(), AnzeigeMaler::laufendesBand(tafel.size()));
    }

    // Maximieren removes the frame and gives the board the whole screen geometry; a double click
    // restores the framed window at 600 × 400 at the top left of the available area.
    void maximierenUndDoppelklick() {
        TListenAnzeige tafel;
        tafel.AnzeigeTafel(AnzeigeArt::Willkommen, wettkampf, 1, liste, -1);
        tafel.Maximieren();
        QVERIFY(tafel.isVisible());
        QVERIFY(tafel.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(tafel.geometry(), tafel.screen()->geometry());

        QTest::mouseDClick(&tafel, Qt::LeftButton);
        QVERIFY(tafel.isVisible());
        QVERIFY(!tafel.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(tafel.size(), QSize(600, 400));
        QCOMPARE(tafel.pos(), tafel.screen()->availableGeometry().topLeft());
        // The frame with the title bar starts on the screen, not above it.
        QVERIFY(tafel.screen()->availableGeometry().contains(tafel.frameGeometry().topLeft()));
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this source file.
PISTORA_TEST_MAIN(TestListenAnzeige)
#include "tst_listenanzeige.moc"
