// The display board with 1,000 competitors at 1920 × 1080: one repaint of the
// running-race page and of the ranking page, and the calls that rebuild the
// ranking behind them.

#include "benchdaten.h"
#include "benchutil.h"

#include "displays/listenanzeige.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <string>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TStartListe liste = BeispielStartliste(1000, 10);
    TWettkampf wettkampf;
    wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft");

    TListenAnzeige tafel;
    const QSize groesse(1920, 1080);
    tafel.resize(groesse);
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    auto neuZeichnen = [&] {
        QPainter painter(&bild);
        tafel.zeichnen(painter, groesse);
    };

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

    QImage scharf(groesse * 2, QImage::Format_ARGB32_Premultiplied);
    scharf.setDevicePixelRatio(2.0);
    messen("repaint ranking page at device pixel ratio 2 (3840x2160)", 100, [&] {
        QPainter painter(&scharf);
        tafel.zeichnen(painter, groesse);
    });
    messen("result display of a new finisher at device pixel ratio 2", 50, [&] {
        tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, finisher++);
        QPainter painter(&scharf);
        tafel.zeichnen(painter, groesse);
    });
    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 2, liste, -1);

    messen("AnzeigeTafel kind 0 (result display, ranking of 100 rebuilt)", 200,
           [&] { tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 500); });
    messen("AnzeigeTafel kind 1 (classes and first ranking rebuilt)", 200,
           [&] { tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1); });
    messen("timer tick of the rotation (next class ranked)", 200, [&] { tafel.AnzeigeTimerTimer(); });
    return 0;
}
