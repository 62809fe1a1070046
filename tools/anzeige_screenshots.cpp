// Pictures of every page of the display board for a realistic race, as PNG
// files: anzeige_screenshots [folder] [width height]. Run it under a display
// server (xvfb-run) or with QT_QPA_PLATFORM=offscreen.

#include "displays/listenanzeige.h"
#include "model/datensaetze.h"
#include "platform/codepage.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

namespace {

KurzText<> Ansi(const char16_t* text) {
    return KurzText<>(toAnsi(QString::fromUtf16(text)));
}

// Thirty competitors in three classes: run 1 finished, run 2 under way.
void RennenAufbauen(TWettkampf& wettkampf, TStartListe& liste) {
    wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName] =
        Ansi(u"Internationale Clubmeisterschaft im Riesenslalom 2027");
    wettkampf.WettkampfDaten[TWettkampfDaten::Streckenname] = Ansi(u"Hochalm-Nordhang");
    wettkampf.WettkampfDaten[TWettkampfDaten::Veranstalter] = Ansi(u"Skiclub Brelmark e.V.");
    wettkampf.WettkampfDaten[TWettkampfDaten::Ausrichter] = Ansi(u"Abteilung Alpin, Skiclub Brelmark");

    const char16_t* namen[] = {u"Anna Müller",
                               u"Lena Schäfer",
                               u"Marie Weiß",
                               u"Sophie Bauer",
                               u"Emma Hoffmann",
                               u"Mia Krämer",
                               u"Hannah Groß",
                               u"Lea Köhler",
                               u"Clara Brückner",
                               u"Johanna Strauß",
                               u"Lukas Meier",
                               u"Jonas Öztürk",
                               u"Felix Hüttenberger-Schönwälder von Brelmark",
                               u"Maximilian Vogt",
                               u"Paul Schröder",
                               u"Leon Fuchs",
                               u"Tim Bäumler",
                               u"Niklas Zimmermann",
                               u"Elias Wagner",
                               u"Moritz Lehmann",
                               u"Katharina Dürr",
                               u"Stefan Grünwald",
                               u"Andreas Baumgärtner",
                               u"Julia Roßkopf",
                               u"Thomas Eder",
                               u"Sabine Kühn",
                               u"Michael Pöhlmann",
                               u"Claudia Seidl",
                               u"Wolfgang Huber",
                               u"Barbara Rieß"};
    const char16_t* vereine[] = {u"SC Brelmark", u"TSV Oberau", u"SV Rirador", u"WSV Hochalm"};
    const char16_t* klassen[] = {u"Schülerinnen U12", u"Schüler U14", u"Damen/Herren"};

    for (int i = 0; i < 30; ++i) {
        TStarter s;
        s.StartNummer = i + 1;
        s.Name = Ansi(namen[i]);
        s.Jahrgang = 2010 + i % 5;
        s.Verein = Ansi(vereine[i % 4]);
        s.Kategorie = KurzText<1>(i % 2 == 0 ? "w" : "m");
        s.Wettkampfklasse = Ansi(klassen[i / 10]);
        s.Sonderwertung = static_cast<std::uint8_t>(i % 4 == 0 ? 1 : i % 7 == 0 ? 2 | 8 : i % 5 == 0 ? 4 : 0);
        s.StartIndexErsterLauf = i + 1;
        s.ZeitErsterLauf = 52000 + (i * 7919) % 9000 + (i / 10) * 1500;
        s.DisqalifikationErsterLauf = i == 4 || i == 17;
        if (i < 24) {
            s.StartIndexZweiterLauf = i + 1;
            s.ZeitZweiterLauf = 51000 + (i * 6131) % 9500 + (i / 10) * 1500;
            s.DisqalifikationZweiterLauf = i == 9 || i == 21;
        }
        liste.push_back(s);
    }
}

} // namespace

int main(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    const QString ordner = argumente.size() > 1 ? argumente[1] : QStringLiteral("anzeige-bilder");
    const int breite = argumente.size() > 3 ? argumente[2].toInt() : 1280;
    const int hoehe = argumente.size() > 3 ? argumente[3].toInt() : 720;
    QDir().mkpath(ordner);

    TWettkampf wettkampf;
    TStartListe liste;
    RennenAufbauen(wettkampf, liste);

    TListenAnzeige tafel;
    tafel.nurImFensterMalen();
    tafel.resize(breite, hoehe);
    auto bild = [&](const char* name) {
        QApplication::processEvents();
        const QString datei = QDir(ordner).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        if (!tafel.grab().save(datei))
            std::fprintf(stderr, "%s could not be written\n", qPrintable(datei));
        else
            std::printf("%s\n", qPrintable(datei));
    };
    auto ergebnisBeenden = [&] {
        tafel.AnzeigeTimerTimer();
    };

    tafel.AnzeigeTafel(AnzeigeArt::Willkommen, wettkampf, 1, liste, -1);
    tafel.resize(breite, hoehe);
    bild("2_willkommen");

    tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 27);
    bild("0_ergebnis_lauf1_platz");
    tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 25);
    bild("0_ergebnis_lauf1_sieger");
    tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 18);
    bild("0_ergebnis_lauf1_disqualifiziert");
    tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 1, liste, 30);
    ergebnisBeenden();
    bild("0_laufender_wettkampf_lauf1");

    tafel.LaufendeZeitAnzeigen(31, liste, QStringLiteral("0:12,3"));
    tafel.LaufendeZeitAnzeigen(13, liste, QStringLiteral("0:41,7"));
    bild("0_laufende_zeit_lauf1");

    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 1, liste, -1);
    bild("1_rangliste_lauf1");

    wettkampf.RanglistenModus = RanglistenModusWert::Addition;
    tafel.AnzeigeTafel(AnzeigeArt::OhneErgebnis, wettkampf, 2, liste, 24);
    tafel.LaufendeZeitAnzeigen(25, liste, QStringLiteral("1:03,4"));
    bild("5_laufender_wettkampf_lauf2_summe");
    tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 2, liste, 24);
    bild("0_ergebnis_lauf2_summe");
    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 2, liste, -1);
    tafel.AnzeigeTimerTimer();
    bild("1_rangliste_lauf2_summe");

    wettkampf.RanglistenModus = RanglistenModusWert::Bester;
    tafel.AnzeigeTafel(AnzeigeArt::Ranglisten, wettkampf, 2, liste, -1);
    bild("1_rangliste_lauf2_bester");
    tafel.AnzeigeTafel(AnzeigeArt::LaufenderWettkampf, wettkampf, 2, liste, 3);
    ergebnisBeenden();
    bild("0_laufender_wettkampf_lauf2_bester");

    tafel.AnzeigeTafelInfo({QStringLiteral("Siegerehrung um 15:30 Uhr im Gasthof Hochalm"),
                            QStringLiteral("Der 2. Lauf beginnt um 13:00 Uhr"),
                            QStringLiteral("Besichtigung 12:15 bis 12:45 Uhr"), QString(),
                            QStringLiteral("Glühwein und Würstl am Zielhang")});
    bild("3_informationen");
    return 0;
}
