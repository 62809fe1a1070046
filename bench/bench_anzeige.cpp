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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Median and 99th percentile of a piece of work, in milliseconds: a frame at
// 60 Hz is 16.7 ms, and the slowest repaints are what the audience sees.
template <typename Arbeit> void messenP99(const char* name, int wiederholungen, Arbeit&& arbeit) {
    std::vector<double> zeiten;
    zeiten.reserve(static_cast<std::size_t>(wiederholungen));
    for (int i = 0; i < wiederholungen; ++i) {
        const auto start = std::chrono::steady_clock::now();
        arbeit();
        const auto ende = std::chrono::steady_clock::now();
        zeiten.push_back(std::chrono::duration<double, std::milli>(ende - start).count());
    }
    std::sort(zeiten.begin(), zeiten.end());
    const std::size_t p99 = std::min(zeiten.size() - 1, (zeiten.size() * 99 + 99) / 100 - 1);
    std::printf("%-62s median %8.2f ms   p99 %8.2f ms   (%d runs)\n", name, zeiten[zeiten.size() / 2],
                zeiten[p99], wiederholungen);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
    QImage scharf(groesse * 2, QImage::Format_ARGB32_Premultiplied);
    scharf.setDevicePixelRatio(2.0);
    auto neuZeichnen = [&] {
        QPainter painter(&bild);
        tafel.zeichnen(painter, groesse, nullptr, alles);
    };
    auto scharfZeichnen = [&] {
        QPainter painter(&scharf);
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

    std::printf("-- 3840x2160 device pixels (1920x1080 at device pixel ratio 2)\n");
    tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 1, liste, -1);
    scharfZeichnen();
    messenP99("4K repaint running-race page", laeufe, scharfZeichnen);

    tafel.LaufendeZeitAnzeigen(1000, liste, QStringLiteral("0:41,6"));
    int hundertstel = 4170;
    messenP99("4K running time (call + repaint of its box)", laeufe, [&] {
        ++hundertstel;
        tafel.LaufendeZeitAnzeigen(1000, liste,
                                   QStringLiteral("0:%1,%2")
                                       .arg(hundertstel / 100 % 60, 2, 10, QLatin1Char('0'))
                                       .arg(hundertstel % 100 / 10));
        QPainter painter(&scharf);
        tafel.zeichnen(painter, groesse, nullptr, tafel.letzterNeuzeichnenBereich());
    });

    tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 500);
    scharfZeichnen();
    messenP99("4K repaint result display", laeufe, scharfZeichnen);
    // A new finisher: the call, then the first repaint of the new result.
    messenP99("4K result display of a new finisher (call + first repaint)", laeufe, [&] {
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, finisher);
        finisher = finisher % 1000 + 1;
        scharfZeichnen();
    });

    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
    scharfZeichnen();
    messenP99("4K repaint ranking page (30 rows), run 1", laeufe, scharfZeichnen);
    wettkampf.RanglistenModus = RanglistenModusWert::Bester;
    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 2, liste, -1);
    scharfZeichnen();
    messenP99("4K repaint ranking page (30 rows), run 2 best run", laeufe, scharfZeichnen);
    // The rotation: every tick shows the next class, a page not seen for a while.
    messenP99("4K next class of the rotation (tick + first repaint)", laeufe, [&] {
        tafel.AnzeigeTimerTimer();
        scharfZeichnen();
    });
    wettkampf.RanglistenModus = RanglistenModusWert::Addition;

    tafel.AnzeigeTafel(AnzeigeArt::Willkommen, wettkampf, 1, liste, -1);
    scharfZeichnen();
    messenP99("4K repaint welcome page", laeufe, scharfZeichnen);
    tafel.AnzeigeTafelInfo(info);
    scharfZeichnen();
    messenP99("4K repaint information page", laeufe, scharfZeichnen);

    std::printf("-- the calls behind the pages\n");
    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 2, liste, -1);
    messen("AnzeigeTafel kind 0 (result display, ranking of 100 rebuilt)", 200,
           [&] { tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 500); });
    messen("AnzeigeTafel kind 1 (classes and first ranking rebuilt)", 200,
           [&] { tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1); });
    messen("timer tick of the rotation (next class ranked)", 200, [&] { tafel.AnzeigeTimerTimer(); });
    return 0;
}
