#pragma once

// A small finished race for the results output (export, lists, certificates):
// two classes, special scorings 1 and 3 shown (scoring 2 defined but hidden),
// women's overall shown, equal times, disqualifications in either run, a year
// of the last century and umlauts in names and scoring names.

#include "platform/clock.h"

#include "model/datensaetze.h"

#include <QDateTime>

namespace ergebnisrennen {

inline TStarter starter(std::int32_t nummer, const char* name, std::int32_t jahrgang, const char* verein,
                        const char* kategorie, const char* klasse, std::uint8_t sonderwertung,
                        std::int32_t zeit1, std::int32_t zeit2) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>(name);
    s.Jahrgang = jahrgang;
    s.Verein = KurzText<>(verein);
    s.Kategorie = KurzText<1>(kategorie);
    s.Wettkampfklasse = KurzText<>(klasse);
    s.Sonderwertung = sonderwertung;
    s.ZeitErsterLauf = zeit1;
    s.ZeitZweiterLauf = zeit2;
    s.StartIndexErsterLauf = zeit1 ? nummer : 0;
    s.StartIndexZweiterLauf = zeit2 ? nummer : 0;
    return s;
}

// Names and texts are Windows-1252 bytes.
inline TStartListe liste() {
    TStartListe l;
    l.push_back(starter(1, "M\xfcller Anna", 2014, "SC Oberau", "w", "U12", 1, 61230, 60000));
    l.push_back(starter(2, "Berger Tom", 2015, "SV Au", "m", "U12", 0, 59990, 62500));
    TStarter zach = starter(3, "Zach Eva", 2014, "SC Oberau", "w", "U12", 5, 61230, 0);
    zach.DisqalifikationZweiterLauf = true;
    zach.GrundDerDisqualifikation = KurzText<>("Tor 5 ausgelassen");
    l.push_back(zach);
    TStarter huber = starter(4, "Huber Max", 1975, "SC Oberau", "m", "Herren", 4, 0, 65432);
    huber.DisqalifikationErsterLauf = true;
    huber.GrundDerDisqualifikation = KurzText<>("Torfehler");
    l.push_back(huber);
    l.push_back(starter(5, "\xd6zt\xfcrk Ali", 1980, "SV Au", "m", "Herren", 0, 70001, 69999));
    return l;
}

inline TWettkampf wettkampf(std::uint8_t modus = RanglistenModusWert::Addition) {
    TWettkampf w;
    w.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft");
    w.WettkampfDaten[TWettkampfDaten::Wettbewerb] = KurzText<>("Riesentorlauf");
    w.WettkampfDaten[TWettkampfDaten::Veranstalter] = KurzText<>("Skiclub Oberau");
    w.WettkampfDaten[TWettkampfDaten::Austragungsort] = KurzText<>("Oberau");
    w.WettkampfDaten[TWettkampfDaten::Auswertung] = KurzText<>("Franz Zeitler");
    w.WettkampfDaten[TWettkampfDaten::Streckenname] = KurzText<>("Familienabfahrt");
    w.WettkampfDaten[TWettkampfDaten::Vorlauf2DG2] = KurzText<>("Vorl\xe4uferin Zwei");
    w.Sonderwertungen.SW1Anzeigen = true;
    w.Sonderwertungen.SW1Name = KurzText<>("Sch\xfcler");
    w.Sonderwertungen.SW2Name = KurzText<>("G\xe4ste");
    w.Sonderwertungen.SW3Anzeigen = true;
    w.Sonderwertungen.SW3Name = KurzText<>("Senioren");
    w.Sonderwertungen.SWDamen = true;
    w.RanglistenModus = modus;
    return w;
}

// The moment every output of these tests is made.
inline QDateTime zeitpunkt() {
    return QDateTime(QDate(2027, 2, 14), QTime(10, 30, 5));
}

class FesteUhr : public Clock {
public:
    FesteUhr() { Clock::install(this); }
    ~FesteUhr() override { Clock::install(nullptr); }
    QDateTime now() const override { return zeitpunkt(); }
};

} // namespace ergebnisrennen
