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
#include <string>
#include <vector>

// A frame at 60 Hz is 16.7 ms: the slowest repaints are what the audience sees.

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
    // Between two pages the board idles for seconds; the texts of the page to
    // come are made then, in steps of a few milliseconds.
    auto ruhen = [&] {
        while (!tafel.vorbereitet())
            QApplication::processEvents();
    };
    tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, -1);
    while (!tafel.windowHandle() || !tafel.windowHandle()->isExposed())
        QApplication::processEvents();
    if (tafel.devicePixelRatio() != 2)
        std::printf("device pixel ratio %g instead of 2\n", tafel.devicePixelRatioF());
    fensterZeichnen();
    messenP99("4K repaint running-race page", laeufe, fensterZeichnen);

    tafel.LaufendeZeitAnzeigen(1000, liste, QStringLiteral("0:41,6"));
    int hundertstel = 4170;
    messenP99("4K running time (call + repaint of its box)", laeufe, [&] {
        ++hundertstel;
        tafel.LaufendeZeitAnzeigen(1000, liste,
                                   QStringLiteral("0:%1,%2")
                                       .arg(hundertstel / 100 % 60, 2, 10, QLatin1Char('0'))
                                       .arg(hundertstel % 100 / 10));
        tafel.repaint(tafel.letzterNeuzeichnenBereich());
    });

    tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 500);
    fensterZeichnen();
    messenP99("4K repaint result display", laeufe, fensterZeichnen);
    // A new finisher: the call, then the first paint of the new result.
    std::vector<double> ende;
    messenP99("4K result display of a new finisher (call + first paint)", laeufe, [&] {
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, finisher);
        finisher = finisher % 1000 + 1;
        fensterZeichnen();
    });
    messenP99("4K end of a result display (tick + first paint of the race)", laeufe / 4 + 1, [&] {
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, finisher);
        finisher = finisher % 1000 + 1;
        fensterZeichnen();
        ruhen();
        const auto start = std::chrono::steady_clock::now();
        tafel.AnzeigeTimerTimer();
        fensterZeichnen();
        ende.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    });
    medianUndP99Ausgeben("  of which the tick and the paint", std::move(ende));

    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
    fensterZeichnen();
    messenP99("4K repaint ranking page (30 rows), run 1", laeufe, fensterZeichnen);
    wettkampf.RanglistenModus = RanglistenModusWert::Bester;
    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 2, liste, -1);
    fensterZeichnen();
    messenP99("4K repaint ranking page (30 rows), run 2 best run", laeufe, fensterZeichnen);
    // The rotation: every tick shows the next class, its texts made ahead.
    std::vector<double> wechsel;
    for (int i = 0; i < laeufe; ++i) {
        ruhen();
        const auto start = std::chrono::steady_clock::now();
        tafel.AnzeigeTimerTimer();
        fensterZeichnen();
        wechsel.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    medianUndP99Ausgeben("4K next class of the rotation (tick + first paint)", std::move(wechsel));
    // A page never shown before (the first class after the operator chose the
    // rankings): every text painted afresh, as without any cache.
    {
        QImage scharf(groesse * 2, QImage::Format_ARGB32_Premultiplied);
        scharf.setDevicePixelRatio(2.0);
        messenP99("4K ranking page painted without cache (first showing)", laeufe / 4 + 1, [&] {
            QPainter painter(&scharf);
            AnzeigeMaler(tafel.zustand(), tafel.font()).zeichnen(painter, groesse, nullptr, alles);
        });
    }
    wettkampf.RanglistenModus = RanglistenModusWert::Addition;

    tafel.AnzeigeTafel(AnzeigeArt::Willkommen, wettkampf, 1, liste, -1);
    fensterZeichnen();
    messenP99("4K repaint welcome page", laeufe, fensterZeichnen);
    tafel.AnzeigeTafelInfo(info);
    fensterZeichnen();
    messenP99("4K repaint information page", laeufe, fensterZeichnen);

    std::printf("-- the calls behind the pages\n");
    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 2, liste, -1);
    messen("AnzeigeTafel kind 0 (result display, ranking of 100 rebuilt)", 200,
           [&] { tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 500); });
    messen("AnzeigeTafel kind 1 (classes and first ranking rebuilt)", 200,
           [&] { tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1); });
    messen("timer tick of the rotation (next class ranked)", 200, [&] { tafel.AnzeigeTimerTimer(); });
    return 0;
}
