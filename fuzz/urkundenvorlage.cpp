// The certificate template (".urk"): read, written back, filled for a small
// ranking and drawn as the designer's preview and as the printout do.

#include "fuzzziel.h"

#include "reports/urkunden.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The drawing needs fonts; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

namespace {

TStarter starter(std::int32_t nummer, const char* name, std::int32_t zeit1, std::int32_t zeit2) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>(name);
    s.Jahrgang = 1990;
    s.Verein = KurzText<>("SC Berg");
    s.Kategorie = KurzText<1>("m");
    s.Wettkampfklasse = KurzText<>("Herren");
    s.StartIndexErsterLauf = nummer;
    s.StartIndexZweiterLauf = nummer;
    s.ZeitErsterLauf = zeit1;
    s.ZeitZweiterLauf = zeit2;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    TEintragListe layout;
    if (!UrkundenVorlageAusAbbild(fuzz::alsBytes(daten, groesse), layout))
        return 0;
    TEintragListe kopie;
    fuzz::pruefen(UrkundenVorlageAusAbbild(UrkundenVorlageAbbild(layout), kopie) && kopie == layout,
                  "the template survives writing");

    TWettkampf wettkampf;
    wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft");
    const TStartListe liste{starter(1, "Berger, Anton", 61230, 60110), starter(2, "Huber, Bernd", 59870, 0),
                            starter(3, "Maier, Carl", 62000, 61000)};
    const std::vector<TEintragListe> urkunden = UrkundenErstellen(
        layout, wettkampf, 2, liste, UrkundenAuswahl{}, QDateTime(QDate(2026, 1, 17), QTime(14, 0)));

    // A4 at a tenth of the printer's resolution, and the preview's scale.
    QImage seite(248, 351, QImage::Format_RGB32);
    QPainter maler(&seite);
    UrkundeZeichnen(maler, layout, QSizeF(seite.size()), 248 / 210.0, 351 / 297.0, QImage(), true);
    for (const TEintragListe& urkunde : urkunden)
        UrkundeZeichnen(maler, urkunde, QSizeF(seite.size()), 11.81, 11.81, QImage(), false);
    return 0;
}
