#include "startlistendruck.h"

#include "model/startliste.h"
#include "platform/codepage.h"

using namespace Qt::StringLiterals;

namespace {
// The text the line height is measured on; it is never printed.
const QString MessText = u"Achtung!"_s;
// The room kept free between a text and the next column, of the page width.
constexpr double SpaltenLuecke = 0.005;
} // namespace

StartlistenDruckDaten StartlistenDruckDatenErstellen(const TWettkampf& wettkampf,
                                                     const TStartListe& startListe, TRangliste liste,
                                                     int lauf, const QDateTime& zeitpunkt) {
    StartlistenDruckDaten d;
    d.lauf = lauf;
    d.wettkampfName = fromAnsi(wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName].view());
    d.zeitpunkt = zeitpunkt;
    JahrgangsSpanne(startListe, d.juengsterJahrgang, d.aeltesterJahrgang);
    d.starter = std::move(liste);
    return d;
}

QString StartlistenTitel(int lauf, const QString& wettkampfName) {
    return u"Startliste Lauf "_s + QString::number(lauf) + u' ' + wettkampfName;
}

void StartlisteMalen(Druckflaeche& f, const StartlistenDruckDaten& daten) {
    const int x0 = f.linkerRand();
    int y = f.obererRand();

    // Date and time as on every other printout.
    f.schrift(druckSchrift(14, Schriftstil::Unterstrichen));
    const QString titel =
        StartlistenTitel(daten.lauf, daten.wettkampfName) + u", "_s + datumUhrzeitText(daten.zeitpunkt);
    const int rechts = f.rechterRand();
    const int luecke = f.xAnteil(SpaltenLuecke);
    f.textInSpalte(x0, y, titel, rechts - x0);
    y += 2 * f.textHoehe(titel);

    f.schrift(14, Schriftstil::Fett | Schriftstil::Kursiv);
    const QString jahrgaenge = u"Jahrgänge "_s + QString::number(daten.aeltesterJahrgang) + u" bis "_s +
                               QString::number(daten.juengsterJahrgang);
    f.text(x0, y, jahrgaenge);
    y += 2 * f.textHoehe(jahrgaenge);

    f.schrift(12, Schriftstil::Fett);
    const int zeilenHoehe = f.textHoehe(MessText);
    const int vorschub = druckRunden(1.5 * zeilenHoehe);
    const int xName = x0 + f.xAnteil(0.075);
    const int xJahrgang = xName + f.xAnteil(0.3);
    const int xVerein = xJahrgang + f.xAnteil(0.075);
    const int untereGrenze = f.hoehe() - zeilenHoehe - f.yAnteil(0.05);

    // Exact comparison: classes differing in case get headings of their own.
    std::string vorigeKlasse;
    for (const TStarter& s : daten.starter) {
        if (s.Wettkampfklasse.bytes() != vorigeKlasse) {
            f.schrift(12, Schriftstil::Fett | Schriftstil::Unterstrichen);
            f.textInSpalte(x0, y, fromAnsi(s.Wettkampfklasse.view()), rechts - x0);
            y += vorschub;
        }
        f.schrift(12,
                  s.DisqalifikationErsterLauf ? Schriftstil::Fett | Schriftstil::Kursiv : Schriftstil::Fett);
        // Each text fitted to its column.
        f.textInSpalte(x0, y, QString::number(s.StartNummer), xName - x0 - luecke);
        f.textInSpalte(xName, y, fromAnsi(s.Name.view()), xJahrgang - xName - luecke);
        f.textInSpalte(xJahrgang, y, QString::number(s.Jahrgang), xVerein - xJahrgang - luecke);
        f.textInSpalte(xVerein, y, fromAnsi(s.Verein.view()), rechts - xVerein);
        y += vorschub;
        // The page number only where another page follows, in the font of the
        // last line; a heading is always followed by its first competitor.
        if (y >= untereGrenze) {
            f.textZentriert(y, u"Seite "_s + QString::number(f.seite()));
            f.neueSeite();
            y = f.obererRand();
        }
        vorigeKlasse = s.Wettkampfklasse.bytes();
    }
}

Druckauftrag StartlistenDruckauftrag(StartlistenDruckDaten daten) {
    const QString titel = StartlistenTitel(daten.lauf, daten.wettkampfName);
    return {titel, [daten = std::move(daten)](Druckflaeche& f) {
                StartlisteMalen(f, daten);
            }};
}
