#include "teilnehmerdruck.h"

#include "model/startliste.h"
#include "platform/codepage.h"

#include <algorithm>
#include <set>

namespace {

// Upper case of the letters a to z only; umlauts and all else stay.
std::string grossAZ(std::string_view text) {
    std::string ergebnis(text);
    for (char& c : ergebnis)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return ergebnis;
}

// The groups of the alphabetical list after A to Z (Windows-1252 bytes).
constexpr unsigned char Umlautgruppen[] = {0xE4, 0xC4, 0xFC, 0xDC, 0xF6, 0xD6}; // ä Ä ü Ü ö Ö

// The group key of a name: its first byte with a to z in upper case; 0 for an empty name.
unsigned char anfangsBuchstabe(const KurzText<>& name) {
    if (name.empty())
        return 0;
    const auto c = static_cast<unsigned char>(name.view().front());
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool hatEigeneGruppe(unsigned char buchstabe) {
    return (buchstabe >= 'A' && buchstabe <= 'Z') ||
           std::find(std::begin(Umlautgruppen), std::end(Umlautgruppen), buchstabe) !=
               std::end(Umlautgruppen);
}

class Teilnehmerdruck {
public:
    Teilnehmerdruck(Druckflaeche& f, const TStartListe& liste) : f(f), m_liste(liste) {
        xNummer = f.linkerRand();
        xName = xNummer + f.xAnteil(0.075);
        xJahr = xName + f.xAnteil(0.225);
        xKategorie = xJahr + f.xAnteil(0.075);
        xSonderwertung = xKategorie + f.xAnteil(0.04);
        xVerein = xSonderwertung + f.xAnteil(0.075);
        xRechts = f.rechterRand();
        luecke = f.xAnteil(0.005);
    }

    void titel(const QString& text) {
        f.schrift(14, Schriftstil::Unterstrichen);
        f.textInSpalte(f.linkerRand(), f.obererRand(), text, f.rechterRand() - f.linkerRand());
        y = f.obererRand() + druckRunden(2.0 * f.textHoehe(text));
        f.schrift(12, Schriftstil::Normal);
    }

    // One group: every starter of the list for which `gehoert` holds.
    template <typename Bedingung>
    void gruppe(Bedingung gehoert, bool lueckeDavor, const QString& ueberschrift = {}) {
        bool erster = true;
        for (const TStarter& s : m_liste) {
            if (!gehoert(s))
                continue;
            if (erster && lueckeDavor) {
                f.schrift(12, Schriftstil::Fett);
                y += druckRunden(1.5 * f.textHoehe(Messtext));
                // The gap may reach the foot of the page: the group starts on the next.
                if (y >= untereGrenze())
                    seiteBeenden();
            }
            if (erster && !ueberschrift.isEmpty()) {
                // A heading never ends a page: with no room for its first
                // line below it, it goes to the next page.
                f.schrift(12, Schriftstil::Normal);
                if (y + druckRunden(1.5 * f.textHoehe(Messtext)) >= untereGrenze())
                    seiteBeenden();
                f.schrift(12, Schriftstil::Fett | Schriftstil::Unterstrichen);
                f.textInSpalte(xNummer, y, ueberschrift, xRechts - xNummer);
                weiter();
            }
            erster = false;
            zeile(s);
            weiter();
        }
    }

private:
    static inline const QString Messtext = QStringLiteral("Achtung!");

    void zeile(const TStarter& s) {
        // Each text fitted to its column.
        f.schrift(12, Schriftstil::Fett);
        f.textInSpalte(xNummer, y, QString::number(s.StartNummer), xName - xNummer - luecke);
        f.textInSpalte(xName, y, fromAnsi(s.Name.view()), xJahr - xName - luecke);
        f.schrift(12, Schriftstil::Normal);
        f.textInSpalte(xJahr, y, QString::number(s.Jahrgang), xKategorie - xJahr - luecke);
        f.textInSpalte(xKategorie, y, fromAnsi(s.Kategorie.view()), xSonderwertung - xKategorie - luecke);
        if (s.Sonderwertung != 0)
            f.textInSpalte(xSonderwertung, y, QStringLiteral("SW") + QString::number(s.Sonderwertung),
                           xVerein - xSonderwertung - luecke);
        f.textInSpalte(xVerein, y, fromAnsi(s.Verein.view()), xRechts - xVerein);
    }

    void weiter() {
        f.schrift(12, Schriftstil::Normal);
        y += druckRunden(1.5 * f.textHoehe(Messtext));
        if (y >= untereGrenze())
            seiteBeenden();
    }

    // Measured in the lines' font, regular 12.
    int untereGrenze() const { return f.hoehe() - f.textHoehe(Messtext) - f.yAnteil(0.05); }

    // The page number at the foot, then the next page.
    void seiteBeenden() {
        f.schrift(12, Schriftstil::Normal);
        f.textZentriert(y, QStringLiteral("Seite ") + QString::number(f.seite()));
        f.neueSeite();
        y = f.obererRand();
    }

    Druckflaeche& f;
    const TStartListe& m_liste;
    int y = 0;
    int xNummer = 0, xName = 0, xJahr = 0, xKategorie = 0, xSonderwertung = 0, xVerein = 0, xRechts = 0;
    int luecke = 0;
};

} // namespace

int VereinsListeErstellen(const TStartListe& startListe, TStringListe& liste) {
    liste.clear();
    for (const TStarter& s : startListe) {
        std::string verein = grossAZ(s.Verein.view());
        if (std::find(liste.begin(), liste.end(), verein) == liste.end())
            liste.push_back(std::move(verein));
    }
    return static_cast<int>(liste.size());
}

void StringListeFreigeben(TStringListe& liste) {
    liste.clear();
}

QString TeilnehmerlistenTitel(const TWettkampf& wettkampf, int sortierung) {
    static const QString zusatz[] = {QStringLiteral(" (alphabetisch)"), QStringLiteral(" (nach Jahrgang)"),
                                     QStringLiteral(" (nach Vereinen)")};
    return QStringLiteral("Teilnehmerliste ") +
           fromAnsi(wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName].view()) +
           zusatz[std::clamp(sortierung, 0, 2)];
}

void TeilnehmerlisteMalen(Druckflaeche& f, const TWettkampf& wettkampf, const TStartListe& liste,
                          int sortierung, const QDateTime& jetzt) {
    f.farbe(Qt::black);
    Teilnehmerdruck druck(f, liste);
    druck.titel(TeilnehmerlistenTitel(wettkampf, sortierung) + QStringLiteral(", ") +
                datumUhrzeitText(jetzt));

    if (sortierung == TeilnehmerSortierung::Alphabetisch) {
        for (unsigned char b = 'A'; b <= 'Z'; ++b)
            druck.gruppe([b](const TStarter& s) { return anfangsBuchstabe(s.Name) == b; }, false);
        for (const unsigned char b : Umlautgruppen)
            druck.gruppe([b](const TStarter& s) { return anfangsBuchstabe(s.Name) == b; }, false);
        // Names that begin with a digit, a blank or another letter are not left out.
        druck.gruppe([](const TStarter& s) { return !hatEigeneGruppe(anfangsBuchstabe(s.Name)); }, false,
                     QStringLiteral("Sonstige"));
    } else if (sortierung == TeilnehmerSortierung::Jahrgang) {
        // The years that occur, from the oldest: the same order as counting
        // through the span of years, without walking a span that a stray
        // year of birth could make endless.
        std::set<std::int32_t> jahre;
        for (const TStarter& s : liste)
            jahre.insert(s.Jahrgang);
        for (const std::int32_t jahr : jahre)
            druck.gruppe([jahr](const TStarter& s) { return s.Jahrgang == jahr; }, false);
    } else {
        TStringListe vereine;
        VereinsListeErstellen(liste, vereine);
        for (const std::string& verein : vereine)
            druck.gruppe([&verein](const TStarter& s) { return grossAZ(s.Verein.view()) == verein; }, true);
        StringListeFreigeben(vereine);
    }
}

Druckauftrag TeilnehmerlistenDruckauftrag(const TWettkampf& wettkampf, const TStartListe& liste,
                                          int sortierung, const QDateTime& jetzt) {
    return {TeilnehmerlistenTitel(wettkampf, sortierung),
            [wettkampf, liste, sortierung, jetzt](Druckflaeche& f) {
                TeilnehmerlisteMalen(f, wettkampf, liste, sortierung, jetzt);
            }};
}
