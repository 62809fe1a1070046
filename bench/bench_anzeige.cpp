// The display board with 1,000 competitors: every page repainted the way the
// board window paints it (the whole client area as the paint event's area),
// at 1920 × 1080 and at device pixel ratio 2 (3840 × 2160 device pixels, a 4K
// television), and the calls that rebuild the ranking behind them.
//
// Optional argument: the number of repetitions of the 4K figures (default 200).

#include "benchdaten.h"
#include "benchutil.h"

#include "displays/listenanzeige.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

// A frame at 60 Hz is 16.7 ms: the slowest repaints are what the audience sees.

namespace {

// The processor time the calling thread has used, in milliseconds: on a busy
// machine the wall-clock figures also hold the time the thread waited for a
// core, this one only its own work.
double RechenzeitMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The board window's own paints go to a backing store of twice its size,
    // as on a 4K television at a device pixel ratio of 2.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    const int laeufe = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const TStartListe liste = BeispielStartliste(1000, 10);
    TWettkampf wettkampf;
    wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft");
    wettkampf.WettkampfDaten[TWettkampfDaten::Streckenname] = KurzText<>("Nordhang");
    wettkampf.WettkampfDaten[TWettkampfDaten::Veranstalter] = KurzText<>("Skiclub Brelmark");
    wettkampf.WettkampfDaten[TWettkampfDaten::Ausrichter] = KurzText<>("Abteilung Alpin");
    const InfoZeilen info = {QStringLiteral("Siegerehrung um 15:30 Uhr im Zielhaus"),
                             QStringLiteral("2. Lauf ab 13:00 Uhr"), QStringLiteral("Besichtigung 12:30 Uhr"),
                             QStringLiteral("Startnummernrückgabe im Ziel"),
                             QStringLiteral("Danke an alle Helfer")};

    TListenAnzeige tafel;
    const QSize groesse(1920, 1080);
    tafel.resize(groesse);
    const QRect alles(QPoint(0, 0), groesse);

    // The board window paints into the backing store of its screen; at a
    // device pixel ratio of 2 that is an image of twice the size.
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    auto neuZeichnen = [&] {
        QPainter painter(&bild);
        tafel.zeichnen(painter, groesse, nullptr, alles);
    };

    std::printf("-- 1920x1080, device pixel ratio 1\n");
    tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, 999);
    neuZeichnen(); // fonts and glyph caches warm
    messen("repaint running-race page, 1920x1080, 1000 starters", 200, neuZeichnen);

    tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 500);
    messen("repaint result display, 1920x1080", 100, neuZeichnen);
    // Every finisher brings texts never drawn before: the first repaint of each.
    int finisher = 1;
    messen("result display of a new finisher (call + first repaint), 1920x1080", 100, [&] {
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, finisher++);
        neuZeichnen();
    });
    tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, -1);

    tafel.LaufendeZeitAnzeigen(1000, liste, QStringLiteral("0:41,6"));
    tafel.LaufendeZeitAnzeigen(1000, liste, QStringLiteral("0:41,7"));
    messen("repaint of a running time's box only, 1920x1080", 200, [&] {
        QPainter painter(&bild);
        tafel.zeichnen(painter, groesse, nullptr, tafel.letzterNeuzeichnenBereich());
    });

    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
    neuZeichnen();
    messen("repaint ranking page (30 rows), 1920x1080, 1000 starters", 200, neuZeichnen);

    wettkampf.RanglistenModus = RanglistenModusWert::Bester;
    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 2, liste, -1);
    neuZeichnen();
    messen("repaint ranking page run 2 best-run mode, 1920x1080", 200, neuZeichnen);
    wettkampf.RanglistenModus = RanglistenModusWert::Addition;

    std::printf("-- 3840x2160 device pixels: the window's own paints at device pixel ratio 2\n");
    // A repaint of the whole window, as on an expose or a timer tick: the
    // paint event into the backing store and its flush.
    auto fensterZeichnen = [&] {
        tafel.repaint();
    };
    // Between two changes the board idles for seconds; what the pages to come
    // need is made then. A shown page is repainted after that too.
    auto ruhen = [&] {
        while (!tafel.vorbereitet())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    // A change of the board as the audience sees it: after the board idled,
    // the call or tick and the first paint of what it shows then.
    auto wechsel = [&](const char* name, int wiederholungen, auto&& vorher, auto&& aenderung) {
        std::vector<double> ms;
        std::vector<double> rechenzeit;
        for (int i = 0; i < wiederholungen; ++i) {
            vorher();
            ruhen();
            const auto start = std::chrono::steady_clock::now();
            const double rechenStart = RechenzeitMs();
            aenderung();
            fensterZeichnen();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            rechenzeit.push_back(RechenzeitMs() - rechenStart);
        }
        medianUndP99Ausgeben(name, std::move(ms));
        medianUndP99Ausgeben("  CPU time of the window's thread in it", std::move(rechenzeit));
    };
    const auto nichts = [] {
    };
    // The race goes on: a competitor's time changes, so the rankings and the
    // last starters differ from every page shown before.
    TStartListe rennen = liste;
    int geaendert = 0;
    const auto zeitGespeichert = [&] {
        auto it = std::next(rennen.begin(), geaendert++ % 1000);
        it->ZeitErsterLauf = 50000 + (it->ZeitErsterLauf * 31 + geaendert) % 30000;
        tafel.startListeGeaendert(wettkampf);
    };

    tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, rennen, -1);
    while (!tafel.windowHandle() || !tafel.windowHandle()->isExposed())
        QApplication::processEvents();
    if (tafel.devicePixelRatio() != 2)
        std::printf("device pixel ratio %g instead of 2\n", tafel.devicePixelRatioF());
    fensterZeichnen();
    ruhen();
    messenP99("4K repaint running-race page", laeufe, fensterZeichnen);

    tafel.LaufendeZeitAnzeigen(1000, rennen, QStringLiteral("0:41,6"));
    int hundertstel = 4170;
    messenP99("4K running time (call + repaint of its box)", laeufe, [&] {
        ++hundertstel;
        tafel.LaufendeZeitAnzeigen(1000, rennen,
                                   QStringLiteral("0:%1,%2")
                                       .arg(hundertstel / 100 % 60, 2, 10, QLatin1Char('0'))
                                       .arg(hundertstel % 100 / 10));
        tafel.repaint(tafel.letzterNeuzeichnenBereich());
    });

    tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, rennen, 500);
    fensterZeichnen();
    ruhen();
    messenP99("4K repaint result display", laeufe, fensterZeichnen);

    std::printf("-- 4K changes of the board (call or tick + first paint, after the board idled)\n");
    // A new finisher: his time is stored, the board shows his result.
    finisher = 1;
    wechsel("4K new finisher (result display)", laeufe, nichts, [&] {
        zeitGespeichert();
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, rennen, finisher);
        finisher = finisher % 1000 + 1;
    });
    wechsel(
        "4K end of a result display (running race)", laeufe / 2 + 1,
        [&] {
            tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, rennen, finisher);
            finisher = finisher % 1000 + 1;
            fensterZeichnen();
        },
        [&] { tafel.AnzeigeTimerTimer(); });

    // The operator chooses the rankings while the race goes on: the first class
    // of the rotation, never shown with these times.
    // After a new start list was loaded (every name new to the board).
    int liste2 = 0;
    wechsel(
        "4K first showing of the ranking page, new start list", laeufe / 2 + 1,
        [&] {
            tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, rennen, -1);
            ++liste2;
            for (TStarter& s : rennen)
                s.Name = decltype(s.Name)("Starterin " + std::to_string(s.StartNummer) + " aus Liste " +
                                          std::to_string(liste2));
            tafel.startListeGeaendert(wettkampf);
            fensterZeichnen();
        },
        [&] { tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, rennen, -1); });
    wechsel(
        "4K first showing of the ranking page, one more finisher", laeufe / 2 + 1,
        [&] {
            tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, rennen, -1);
            zeitGespeichert();
            fensterZeichnen();
        },
        [&] { tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, rennen, -1); });
    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, rennen, -1);
    fensterZeichnen();
    ruhen();
    messenP99("4K repaint ranking page (30 rows), run 1", laeufe, fensterZeichnen);
    wettkampf.RanglistenModus = RanglistenModusWert::Bester;
    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 2, rennen, -1);
    fensterZeichnen();
    ruhen();
    messenP99("4K repaint ranking page (30 rows), run 2 best run", laeufe, fensterZeichnen);
    // The rotation: every tick shows the next class.
    wechsel("4K next class of the rotation", laeufe, nichts, [&] { tafel.AnzeigeTimerTimer(); });
    wettkampf.RanglistenModus = RanglistenModusWert::Addition;

    // The welcome page after the operator changed the competition's data.
    int version = 0;
    wechsel(
        "4K first showing of the welcome page", laeufe / 2 + 1,
        [&] {
            tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, rennen, -1);
            wettkampf.WettkampfDaten[TWettkampfDaten::Veranstalter] =
                KurzText<>("Skiclub Brelmark " + std::to_string(++version));
            tafel.startListeGeaendert(wettkampf);
            fensterZeichnen();
        },
        [&] { tafel.AnzeigeTafel(AnzeigeArt::Willkommen, wettkampf, 1, rennen, -1); });
    fensterZeichnen();
    ruhen();
    messenP99("4K repaint welcome page", laeufe, fensterZeichnen);
    // Information lines the operator has just typed into the control window:
    // the board got them as they were typed, and shows them when the operator
    // chooses the information page.
    InfoZeilen neu = info;
    const auto neueZeilen = [&] {
        // Every time other lines: the hour counts on after the minutes.
        ++version;
        const auto uhrzeit = [&](int stunde) {
            return QStringLiteral("%1:%2")
                .arg(stunde + version / 60)
                .arg(version % 60, 2, 10, QLatin1Char('0'));
        };
        neu[0] = QStringLiteral("Siegerehrung um %1 Uhr im Zielhaus").arg(uhrzeit(15));
        neu[1] = QStringLiteral("2. Lauf ab %1 Uhr").arg(uhrzeit(13));
    };
    wechsel(
        "4K information page with lines typed before", laeufe / 2 + 1,
        [&] {
            tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, rennen, -1);
            fensterZeichnen();
            neueZeilen();
            tafel.InfoZeilenVorbereiten(neu);
        },
        [&] { tafel.AnzeigeTafelInfo(neu); });
    // The same lines never seen by the board before: what the page costs when
    // nothing of it could be made ahead.
    wechsel(
        "4K information page with lines never seen before", laeufe / 4 + 1,
        [&] {
            tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, rennen, -1);
            fensterZeichnen();
            neueZeilen();
        },
        [&] { tafel.AnzeigeTafelInfo(neu); });
    fensterZeichnen();
    ruhen();
    messenP99("4K repaint information page", laeufe, fensterZeichnen);

    // The whole ranking page with every text painted afresh, as if nothing had
    // been made ahead: what a page costs without the board's preparation.
    {
        tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, rennen, -1);
        QImage scharf(groesse * 2, QImage::Format_ARGB32_Premultiplied);
        scharf.setDevicePixelRatio(2.0);
        messenP99("4K ranking page painted without anything made ahead", laeufe / 4 + 1, [&] {
            QPainter painter(&scharf);
            AnzeigeMaler(tafel.zustand(), tafel.font()).zeichnen(painter, groesse, nullptr, alles);
        });
    }

    std::printf("-- the calls behind the pages\n");
    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 2, liste, -1);
    messen("AnzeigeTafel kind 0 (result display, ranking of 100 rebuilt)", 200,
           [&] { tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 500); });
    messen("AnzeigeTafel kind 1 (classes and first ranking rebuilt)", 200,
           [&] { tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1); });
    messen("timer tick of the rotation (next class ranked)", 200, [&] { tafel.AnzeigeTimerTimer(); });
    return 0;
}
