#include "ergebnisxml.h"

#include "zipdatei.h"

#include "model/dateisicherung.h"
#include "platform/codepage.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace {

const QString Software = u"Pistora 2.5.2"_s;

// ---- Values taken over from the protocol texts -----------------------------

QString protokollText(const TWettkampfDaten& p, TWettkampfDaten::Feld feld) {
    return fromAnsi(p[feld].view()).trimmed();
}

std::optional<int> ganzzahlAusText(const QString& text) {
    static const QRegularExpression muster(u"^\\s*(-?\\d{1,6})\\s*m?\\s*$"_s);
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

// "38/36" gives 38 gates and 36 turning gates; "38" only the gates.
void toreAusText(const QString& text, TLaufdaten& lauf) {
    static const QRegularExpression muster(u"^\\s*(\\d{1,4})\\s*(?:/\\s*(\\d{1,4}))?\\s*$"_s);
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return;
    if (!lauf.Tore)
        lauf.Tore = m.captured(1).toInt();
    if (!lauf.Richtungsaenderungen && m.hasCaptured(2))
        lauf.Richtungsaenderungen = m.captured(2).toInt();
}

QString uhrzeitAusText(const QString& text) {
    static const QRegularExpression muster(u"^\\s*(\\d{1,2})[:.](\\d{2})\\s*(?:Uhr)?\\s*$"_s);
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59)
        return {};
    return m.captured(1).rightJustified(2, u'0') + u':' + m.captured(2);
}

std::optional<int> temperaturAusText(const QString& text) {
    static const QRegularExpression muster(u"^\\s*([-−]?)(\\d{1,2})(?:[.,](\\d))?\\s*(?:°\\s*C?|C)?\\s*$"_s);
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int zehntel = m.captured(2).toInt() * 10 + (m.hasCaptured(3) ? m.captured(3).toInt() : 0);
    return m.captured(1).isEmpty() ? zehntel : -zehntel;
}

void fuellen(QString& ziel, const QString& quelle) {
    if (ziel.isEmpty())
        ziel = quelle;
}

// ---- Texts of the files -----------------------------------------------------

QString zweistellig(std::int64_t wert) {
    return QString::number(wert).rightJustified(2, u'0');
}

// Decimals with at least one place ("730.0", "720.5", "9.25").
QString dezimalMindestensEine(Hundertstel wert) {
    QString text = HundertstelText(wert);
    if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

// FIS F value: a whole number when it is one ("1010").
QString fisDezimal(Hundertstel wert) {
    if (wert % 100 == 0)
        return QString::number(wert / 100);
    return dezimalMindestensEine(wert);
}

QString zehntelText(int zehntel) {
    const int betrag = zehntel < 0 ? -zehntel : zehntel;
    return (zehntel < 0 ? u"-"_s : QString()) + QString::number(betrag / 10) + u'.' +
           QString::number(betrag % 10);
}

bool istWeiblich(char geschlecht) {
    return geschlecht == 'w';
}

std::pair<QString, QString> namen(const TVerbandsErgebnis& e) {
    if (!e.Zusatz.Nachname.isEmpty())
        return {e.Zusatz.Nachname, e.Zusatz.Vorname};
    // The start list holds one name: "Last, First" or "Last First".
    const QString name = fromAnsi(e.Starter->Name.view()).simplified();
    const qsizetype komma = name.indexOf(u',');
    if (komma >= 0)
        return {name.left(komma).trimmed(), name.mid(komma + 1).trimmed()};
    const qsizetype leer = name.indexOf(u' ');
    if (leer < 0)
        return {name, QString()};
    return {name.left(leer), name.mid(leer + 1)};
}

QString verein(const TVerbandsErgebnis& e) {
    return fromAnsi(e.Starter->Verein.view()).trimmed();
}

// ---- Checks -------------------------------------------------------------------

bool nurZiffern(const QString& text, qsizetype laenge = -1) {
    static const QRegularExpression ziffern(u"^\\d+$"_s);
    return ziffern.match(text).hasMatch() && (laenge < 0 || text.size() == laenge);
}

class Pruefung {
public:
    void fehlt(bool bedingung, const QString& was) {
        if (bedingung)
            m_probleme << u"%1 fehlt."_s.arg(was);
    }
    void falsch(bool bedingung, const QString& satz) {
        if (bedingung)
            m_probleme << satz;
    }
    QStringList& probleme() { return m_probleme; }

private:
    QStringList m_probleme;
};

const QStringList DsvJuryFunktionen = {u"ChiefRace"_s, u"Referee"_s, u"RepresentativeTrainer"_s};
const QStringList FisJuryFunktionen = {u"TechnicalDelegate"_s, u"ChiefRace"_s,   u"Referee"_s,
                                       u"AssistantReferee"_s,  u"ChiefCourse"_s, u"StartReferee"_s,
                                       u"FinishReferee"_s,     u"ChiefTiming"_s};

QString laufName(int lauf) {
    return u"%1. Lauf"_s.arg(lauf);
}

bool istUhrzeit(const QString& text) {
    static const QRegularExpression muster(u"^([01][0-9]|2[0-3]):[0-5][0-9]$"_s);
    return muster.match(text).hasMatch();
}

void rennenPruefen(Pruefung& p, const TVerbandsRennen& r) {
    p.fehlt(!r.Datum.isValid(), u"Das Renndatum"_s);
    p.falsch(r.Datum.isValid() && (r.Datum.year() < 1000 || r.Datum.year() > 9998),
             u"Das Renndatum liegt außerhalb der Jahre 1000 bis 9998."_s);
    p.falsch(r.Saison && (*r.Saison < 1000 || *r.Saison > 9999),
             u"Die Saison ist keine vierstellige Jahreszahl."_s);
    for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf) {
        const QString& zeit = r.Laeufe[std::size_t(lauf - 1)].Startzeit;
        p.falsch(!zeit.isEmpty() && !istUhrzeit(zeit),
                 u"%1: die Startzeit %2 ist keine Uhrzeit (HH:MM)."_s.arg(laufName(lauf), zeit));
    }
    p.fehlt(DisziplinKuerzel(r.Disziplin).isEmpty(), u"Die Disziplin (SL oder Riesenslalom)"_s);
    p.fehlt(r.Kategorie.isEmpty(), u"Die Kategorie"_s);
    p.fehlt(r.Geschlecht != u"w"_s && r.Geschlecht != u"m"_s && r.Geschlecht != u"a"_s,
            u"Das Geschlecht des Rennens (w, m oder a)"_s);
}

QStringList gemeinsamePruefung(const TStartListe& liste, const TVerbandsdaten& daten, Regelwerk regelwerk,
                               std::vector<TGeschlechtsWertung>& wertungen) {
    QStringList probleme;
    wertungen = VerbandsWertungen(liste, daten, regelwerk, probleme);
    return probleme;
}

// ---- Writing ------------------------------------------------------------------

class Xml {
public:
    explicit Xml(QByteArray* ziel) : w(ziel) {
        w.setAutoFormatting(true);
        w.setAutoFormattingIndent(1);
        w.writeStartDocument();
    }
    ~Xml() { w.writeEndDocument(); }

    void auf(const QString& name) { w.writeStartElement(name); }
    void zu() { w.writeEndElement(); }
    void attribut(const QString& name, const QString& wert) { w.writeAttribute(name, wert); }
    void text(const QString& name, const QString& wert) {
        if (!wert.isEmpty())
            w.writeTextElement(name, wert);
    }
    void zahl(const QString& name, std::optional<int> wert) {
        if (wert)
            w.writeTextElement(name, QString::number(*wert));
    }

    QXmlStreamWriter w;
};

QString dsvGeschlecht(char geschlecht) {
    return istWeiblich(geschlecht) ? u"L"_s : u"M"_s;
}

void dsvPerson(Xml& x, const QString& element, const TVerbandsPerson& p, const QString& ordnung = {}) {
    x.auf(element);
    if (!p.Funktion.isEmpty() && element == u"racejury"_s)
        x.attribut(u"function"_s, p.Funktion);
    if (!ordnung.isEmpty())
        x.attribut(u"order"_s, ordnung);
    if (p.Geschlecht == u"w"_s || p.Geschlecht == u"m"_s)
        x.text(u"gender"_s, p.Geschlecht == u"w"_s ? u"L"_s : u"M"_s);
    x.text(u"lastname"_s, p.Nachname);
    x.text(u"firstname"_s, p.Vorname);
    x.text(u"club"_s, p.Verein);
    x.text(u"association"_s, p.Verband);
    x.text(u"nation"_s, p.Nation);
    x.zu();
}

void dsvWettkaempfer(Xml& x, const TVerbandsErgebnis& e) {
    const auto [nachname, vorname] = namen(e);
    x.auf(u"competitor"_s);
    x.text(u"dsvcode"_s, e.Zusatz.DsvCode);
    x.text(u"lastname"_s, nachname);
    x.text(u"firstname"_s, vorname);
    x.text(u"gender"_s, dsvGeschlecht(e.Geschlecht));
    x.text(u"year_of_birth"_s, QString::number(e.Starter->Jahrgang));
    x.text(u"club"_s, verein(e));
    x.text(u"association"_s, e.Zusatz.Verband);
    x.text(u"nation"_s, e.Zusatz.Nation);
    x.zu();
}

QString fisGeschlecht(char geschlecht) {
    return istWeiblich(geschlecht) ? u"F"_s : u"M"_s;
}

void fisPerson(Xml& x, const TVerbandsPerson& p) {
    x.text(u"Lastname"_s, p.Nachname);
    x.text(u"Firstname"_s, p.Vorname);
    x.text(u"Nation"_s, p.Nation);
}

void fisWettkaempfer(Xml& x, const TVerbandsErgebnis& e) {
    const auto [nachname, vorname] = namen(e);
    x.auf(u"Competitor"_s);
    x.text(u"Fiscode"_s, e.Zusatz.FisCode);
    x.text(u"Lastname"_s, nachname);
    x.text(u"Firstname"_s, vorname);
    x.text(u"Gender"_s, fisGeschlecht(e.Geschlecht));
    x.text(u"Nation"_s, e.Zusatz.Nation);
    x.text(u"Yearofbirth"_s, QString::number(e.Starter->Jahrgang));
    x.text(u"Clubname"_s, verein(e));
    x.zu();
}

// The competitors a FIS file of the race holds: one gender, or both in a mixed race.
std::vector<TGeschlechtsWertung> fisWertungen(std::vector<TGeschlechtsWertung> wertungen,
                                              const TVerbandsRennen& r) {
    if (r.Geschlecht == u"w"_s || r.Geschlecht == u"m"_s)
        std::erase_if(wertungen, [&r](const TGeschlechtsWertung& w) {
            return QString(QChar::fromLatin1(w.Geschlecht)) != r.Geschlecht;
        });
    return wertungen;
}

} // namespace

int SaisonFuerDatum(const QDate& datum) {
    return datum.month() >= 7 ? datum.year() + 1 : datum.year();
}

QString DsvZeitText(std::int64_t h) {
    return zweistellig(h / 6000) + u':' + zweistellig(h / 100 % 60) + u'.' + zweistellig(h % 100);
}

QString FisZeitText(std::int64_t h) {
    if (h < 6000)
        return QString::number(h / 100) + u'.' + zweistellig(h % 100);
    return QString::number(h / 6000) + u':' + zweistellig(h / 100 % 60) + u'.' + zweistellig(h % 100);
}

TVerbandsRennen WirksamesRennen(const TVerbandsRennen& rennen, const TWettkampfDaten& p) {
    using F = TWettkampfDaten;
    TVerbandsRennen r = rennen;
    fuellen(r.Rennname, protokollText(p, F::WettkampfName));
    fuellen(r.Ort, protokollText(p, F::Austragungsort));
    fuellen(r.Veranstalter, protokollText(p, F::Veranstalter));
    fuellen(r.Veranstalter, protokollText(p, F::Ausrichter));
    fuellen(r.Zeitmessung, protokollText(p, F::Zeitmesser));
    fuellen(r.Auswertung, protokollText(p, F::Auswertung));
    const std::optional<int> laenge = ganzzahlAusText(protokollText(p, F::StreckenLaenge));
    const std::optional<int> start = ganzzahlAusText(protokollText(p, F::SeehoeheStart));
    const std::optional<int> unterschied = ganzzahlAusText(protokollText(p, F::Hoehenunterschied));
    const F::Feld tore[2] = {F::ToreDG1, F::ToreDG2};
    for (std::size_t i = 0; i < 2; ++i) {
        TLaufdaten& lauf = r.Laeufe[i];
        fuellen(lauf.Kursname, protokollText(p, F::Streckenname));
        if (!lauf.Laenge)
            lauf.Laenge = laenge;
        if (!lauf.Starthoehe)
            lauf.Starthoehe = start;
        if (!lauf.Zielhoehe && lauf.Starthoehe && unterschied)
            lauf.Zielhoehe = *lauf.Starthoehe - *unterschied;
        toreAusText(protokollText(p, tore[i]), lauf);
    }
    TLaufdaten& erster = r.Laeufe[0];
    fuellen(erster.Startzeit, uhrzeitAusText(protokollText(p, F::Startzeit)));
    fuellen(erster.Wetter, protokollText(p, F::Wetter));
    const QStringList temperaturen = protokollText(p, F::Temperatur).split(u'/');
    if (!erster.TemperaturStart && !temperaturen.isEmpty())
        erster.TemperaturStart = temperaturAusText(temperaturen[0]);
    if (!erster.TemperaturZiel && temperaturen.size() > 1)
        erster.TemperaturZiel = temperaturAusText(temperaturen[1]);
    return r;
}

QString DsvDateiName(const TVerbandsdaten& daten) {
    return daten.Rennen.RennId.trimmed() + u".zip"_s;
}

QString FisDateiName(const TVerbandsdaten& daten) {
    return daten.Rennen.Nation.trimmed().toUpper() + daten.Rennen.Codex.trimmed() + u".xml"_s;
}

QStringList DsvPruefen(const TWettkampf& wettkampf, const TStartListe& liste, const TVerbandsdaten& daten) {
    Pruefung p;
    const TVerbandsRennen r = WirksamesRennen(daten.Rennen, wettkampf.WettkampfDaten);
    static const QRegularExpression rennId(u"^[A-Za-z0-9]+$"_s);
    p.fehlt(r.RennId.trimmed().isEmpty(), u"Die Renn-ID"_s);
    p.falsch(!r.RennId.trimmed().isEmpty() && !rennId.match(r.RennId.trimmed()).hasMatch(),
             u"Die Renn-ID darf nur Buchstaben und Ziffern enthalten."_s);
    rennenPruefen(p, r);
    p.fehlt(r.Veranstalter.isEmpty(), u"Der Veranstalter"_s);
    p.fehlt(r.Rennname.isEmpty(), u"Der Wettkampfname"_s);
    p.fehlt(r.Ort.isEmpty(), u"Der Austragungsort"_s);
    p.fehlt(r.Zeitmessung.isEmpty(), u"Die Zeitmessung"_s);
    p.fehlt(r.Punkteliste.isEmpty(), u"Die verwendete Punkteliste"_s);
    static const QStringList kategorien = {u"DP"_s,    u"PR"_s,    u"PRKI"_s,  u"PRKI1"_s,
                                           u"PRKI2"_s, u"PRSK1"_s, u"PRSK2"_s, u"PRSK3"_s,
                                           u"FSJ"_s,   u"FS"_s,    u"SO"_s};
    p.falsch(!r.Kategorie.isEmpty() && !kategorien.contains(r.Kategorie),
             u"Die Kategorie %1 ist keine des DSV (%2)."_s.arg(r.Kategorie, kategorien.join(u", "_s)));
    int jury = 0;
    for (const TVerbandsPerson& j : r.Jury)
        if (DsvJuryFunktionen.contains(j.Funktion)) {
            ++jury;
            p.fehlt(j.Nachname.isEmpty() || j.Verein.isEmpty(),
                    u"Bei der Jury (%1): Nachname oder Verein"_s.arg(j.Funktion));
        }
    p.fehlt(jury == 0, u"Die Jury (Wettkampfleiter, Schiedsrichter oder Trainervertreter)"_s);
    for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf) {
        const TLaufdaten& d = r.Laeufe[std::size_t(lauf - 1)];
        const QString l = laufName(lauf);
        p.fehlt(d.Kursname.isEmpty(), u"%1: der Name der Strecke"_s.arg(l));
        p.fehlt(!d.Tore, u"%1: die Anzahl der Tore"_s.arg(l));
        p.fehlt(!d.Richtungsaenderungen, u"%1: die Anzahl der Richtungsänderungen"_s.arg(l));
        p.fehlt(!d.Starthoehe, u"%1: die Starthöhe"_s.arg(l));
        p.fehlt(!d.Zielhoehe, u"%1: die Zielhöhe"_s.arg(l));
        p.fehlt(!d.Laenge, u"%1: die Länge"_s.arg(l));
        p.fehlt(d.Kurssetzer.Nachname.isEmpty() || d.Kurssetzer.Verein.isEmpty(),
                u"%1: der Kurssetzer mit Verein"_s.arg(l));
        p.fehlt(d.Vorlaeufer.empty(), u"%1: ein Vorläufer"_s.arg(l));
        for (const TVerbandsPerson& v : d.Vorlaeufer)
            p.fehlt(v.Nachname.isEmpty() || v.Verein.isEmpty(),
                    u"%1: bei einem Vorläufer Nachname oder Verein"_s.arg(l));
        p.fehlt(d.Startzeit.isEmpty(), u"%1: die Startzeit (HH:MM)"_s.arg(l));
    }
    std::vector<TGeschlechtsWertung> wertungen;
    p.probleme() << gemeinsamePruefung(liste, daten, Regelwerk::Dsv, wertungen);
    for (const TGeschlechtsWertung& w : wertungen)
        for (const auto* gruppe : {&w.Klassiert, &w.NichtKlassiert})
            for (const TVerbandsErgebnis& e : *gruppe) {
                const QString wer = u"Startnummer %1"_s.arg(e.Starter->StartNummer);
                const auto [nachname, vorname] = namen(e);
                p.fehlt(!nurZiffern(e.Zusatz.DsvCode) || e.Zusatz.DsvCode.size() > 9,
                        u"%1: der DSV-Code"_s.arg(wer));
                p.fehlt(nachname.isEmpty() || vorname.isEmpty(), u"%1: Nach- oder Vorname"_s.arg(wer));
                p.fehlt(verein(e).isEmpty(), u"%1: der Verein"_s.arg(wer));
                p.fehlt(e.Zusatz.Verband.isEmpty(), u"%1: der Verband"_s.arg(wer));
                p.falsch(e.Starter->Jahrgang < 1000 || e.Starter->Jahrgang > 9999,
                         u"%1: der Jahrgang ist nicht vierstellig."_s.arg(wer));
            }
    return p.probleme();
}

QStringList FisPruefen(const TWettkampf& wettkampf, const TStartListe& liste, const TVerbandsdaten& daten) {
    Pruefung p;
    const TVerbandsRennen r = WirksamesRennen(daten.Rennen, wettkampf.WettkampfDaten);
    static const QRegularExpression nation(u"^[A-Z]{3}$"_s);
    p.fehlt(!nurZiffern(r.Codex.trimmed(), 4), u"Der Codex (vier Ziffern)"_s);
    p.fehlt(!nation.match(r.Nation.trimmed().toUpper()).hasMatch(), u"Die Nation (drei Buchstaben)"_s);
    rennenPruefen(p, r);
    for (const TVerbandsPerson& j : r.Jury)
        if (FisJuryFunktionen.contains(j.Funktion))
            p.fehlt(j.Nachname.isEmpty() || j.Vorname.isEmpty() || j.Nation.isEmpty(),
                    u"Bei der Jury (%1): Nachname, Vorname oder Nation"_s.arg(j.Funktion));
    for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf) {
        const TLaufdaten& d = r.Laeufe[std::size_t(lauf - 1)];
        const QString l = laufName(lauf);
        p.fehlt(d.Homologation.isEmpty(), u"%1: die Homologation"_s.arg(l));
        p.fehlt(!d.Tore, u"%1: die Anzahl der Tore"_s.arg(l));
        p.fehlt(!d.Richtungsaenderungen, u"%1: die Anzahl der Richtungsänderungen"_s.arg(l));
        p.fehlt(d.Startzeit.isEmpty(), u"%1: die Startzeit (HH:MM)"_s.arg(l));
    }
    std::vector<TGeschlechtsWertung> wertungen;
    p.probleme() << gemeinsamePruefung(liste, daten, Regelwerk::Fis, wertungen);
    for (const TGeschlechtsWertung& w : fisWertungen(std::move(wertungen), r))
        for (const auto* gruppe : {&w.Klassiert, &w.NichtKlassiert})
            for (const TVerbandsErgebnis& e : *gruppe) {
                const QString wer = u"Startnummer %1"_s.arg(e.Starter->StartNummer);
                const auto [nachname, vorname] = namen(e);
                p.fehlt(!nurZiffern(e.Zusatz.FisCode) || e.Zusatz.FisCode.size() > 9,
                        u"%1: der FIS-Code"_s.arg(wer));
                p.fehlt(nachname.isEmpty() || vorname.isEmpty(), u"%1: Nach- oder Vorname"_s.arg(wer));
                p.fehlt(!nation.match(e.Zusatz.Nation.toUpper()).hasMatch(), u"%1: die Nation"_s.arg(wer));
            }
    return p.probleme();
}

QByteArray DsvErgebnisXml(const TWettkampf& wettkampf, const TStartListe& liste,
                          const TVerbandsdaten& daten) {
    const TVerbandsRennen r = WirksamesRennen(daten.Rennen, wettkampf.WettkampfDaten);
    const TWirksameRegeln regeln = StrafpunktRegelnWirksam(r, Regelwerk::Dsv);
    QStringList probleme;
    const std::vector<TGeschlechtsWertung> wertungen =
        VerbandsWertungen(liste, daten, Regelwerk::Dsv, probleme);

    QByteArray inhalt;
    {
        Xml x(&inhalt);
        x.auf(u"dsv_alpine_raceresults"_s);

        x.auf(u"racedescription"_s);
        x.text(u"racedate"_s, r.Datum.toString(Qt::ISODate));
        x.text(u"gender"_s, r.Geschlecht == u"w"_s ? u"L"_s : r.Geschlecht == u"m"_s ? u"M"_s : u"A"_s);
        x.text(u"season"_s, QString::number(r.Saison.value_or(SaisonFuerDatum(r.Datum))));
        x.text(u"raceid"_s, r.RennId.trimmed());
        x.text(u"raceorganizer"_s, r.Veranstalter);
        x.text(u"discipline"_s, DisziplinKuerzel(r.Disziplin) == u"GS"_s ? u"RS"_s : u"SL"_s);
        x.text(u"category"_s, r.Kategorie);
        x.text(u"racename"_s, r.Rennname);
        x.text(u"raceplace"_s, r.Ort);
        x.text(u"timing"_s, r.Zeitmessung);
        x.text(u"dataprocessing_by"_s, r.Auswertung);
        x.text(u"software"_s, Software);
        x.zu();

        x.auf(u"racedata"_s);
        x.text(u"useddsvlist"_s, r.Punkteliste);
        x.text(u"fvalue"_s, dezimalMindestensEine(regeln.FWert));
        for (const TGeschlechtsWertung& w : wertungen) {
            if (!w.Strafe)
                continue;
            x.auf(u"racepenalty"_s);
            x.attribut(u"gender"_s, dsvGeschlecht(w.Geschlecht));
            x.text(u"applied_penalty"_s, HundertstelText(w.Strafe->Angewandt));
            if (w.Strafe->Berechnet)
                x.text(u"calculated_penalty"_s, HundertstelText(*w.Strafe->Berechnet));
            x.zu();
        }
        for (const TVerbandsPerson& j : r.Jury)
            if (DsvJuryFunktionen.contains(j.Funktion))
                dsvPerson(x, u"racejury"_s, j);
        for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf) {
            const TLaufdaten& d = r.Laeufe[std::size_t(lauf - 1)];
            x.auf(u"rundata"_s);
            x.attribut(u"runnumber"_s, QString::number(lauf));
            x.auf(u"coursedata"_s);
            x.text(u"coursename"_s, d.Kursname);
            x.text(u"homologationnumber"_s, d.Homologation);
            x.zahl(u"number_of_gates"_s, d.Tore);
            x.zahl(u"number_of_turninggates"_s, d.Richtungsaenderungen);
            x.zahl(u"startaltitude"_s, d.Starthoehe);
            x.zahl(u"finishaltitude"_s, d.Zielhoehe);
            x.zahl(u"courselength"_s, d.Laenge);
            dsvPerson(x, u"coursesetter"_s, d.Kurssetzer);
            int ordnung = 0;
            for (const TVerbandsPerson& v : d.Vorlaeufer)
                dsvPerson(x, u"forerunner"_s, v, QString::number(++ordnung));
            x.zu();
            if (!d.Wetter.isEmpty() || !d.Schnee.isEmpty() || d.TemperaturStart || d.TemperaturZiel) {
                x.auf(u"meteodata"_s);
                x.text(u"weather"_s, d.Wetter);
                x.text(u"snowtexture"_s, d.Schnee);
                if (d.TemperaturStart)
                    x.text(u"temperature_startaltitude"_s, zehntelText(*d.TemperaturStart));
                if (d.TemperaturZiel)
                    x.text(u"temperature_finishaltitude"_s, zehntelText(*d.TemperaturZiel));
                x.zu();
            }
            x.text(u"starttime"_s, d.Startzeit);
            x.zu();
        }
        x.zu();

        x.auf(u"raceresults"_s);
        x.auf(u"classified_competitors"_s);
        for (const TGeschlechtsWertung& w : wertungen)
            for (const TVerbandsErgebnis& e : w.Klassiert) {
                x.auf(u"ranked"_s);
                x.attribut(u"gender"_s, dsvGeschlecht(e.Geschlecht));
                x.attribut(u"status"_s, u"QLF"_s);
                x.attribut(u"rank"_s, QString::number(e.Rang));
                x.attribut(u"bib"_s, QString::number(e.Starter->StartNummer));
                dsvWettkaempfer(x, e);
                x.auf(u"raceresult"_s);
                if (e.Zusatz.Listenpunkte)
                    x.text(u"dsvlistpoints"_s, HundertstelText(*e.Zusatz.Listenpunkte));
                x.text(u"totaltime"_s, DsvZeitText(e.Gesamtzeit));
                x.text(u"racepoints"_s, HundertstelText(e.Rennpunkte.value_or(0)));
                for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf) {
                    x.auf(u"runtime"_s);
                    x.attribut(u"runnumber"_s, QString::number(lauf));
                    x.text(u"time_of_run"_s, DsvZeitText(*e.Laufzeit[std::size_t(lauf - 1)]));
                    x.zu();
                }
                x.zu();
                x.zu();
            }
        x.zu();
        // The interface's own spelling of this element.
        x.auf(u"not_classified_competitiors"_s);
        for (const TGeschlechtsWertung& w : wertungen)
            for (const TVerbandsErgebnis& e : w.NichtKlassiert) {
                x.auf(u"notranked"_s);
                x.attribut(u"gender"_s, dsvGeschlecht(e.Geschlecht));
                x.attribut(u"bib"_s, QString::number(e.Starter->StartNummer));
                x.attribut(u"status"_s, e.Status);
                x.text(u"reason"_s, e.Grund.trimmed());
                x.zahl(u"gateofdsq"_s, e.Tor);
                if (e.Zusatz.Listenpunkte)
                    x.text(u"dsvlistpoints"_s, HundertstelText(*e.Zusatz.Listenpunkte));
                dsvWettkaempfer(x, e);
                x.zu();
            }
        x.zu();
        x.zu();
        x.zu();
    }
    return inhalt;
}

QByteArray FisErgebnisXml(const TWettkampf& wettkampf, const TStartListe& liste,
                          const TVerbandsdaten& daten) {
    const TVerbandsRennen r = WirksamesRennen(daten.Rennen, wettkampf.WettkampfDaten);
    const TWirksameRegeln regeln = StrafpunktRegelnWirksam(r, Regelwerk::Fis);
    QStringList probleme;
    const std::vector<TGeschlechtsWertung> wertungen =
        fisWertungen(VerbandsWertungen(liste, daten, Regelwerk::Fis, probleme), r);

    QByteArray inhalt;
    {
        Xml x(&inhalt);
        x.auf(u"Fisresults"_s);
        x.auf(u"Raceheader"_s);
        x.attribut(u"Sector"_s, u"AL"_s);
        x.attribut(u"Gender"_s, r.Geschlecht == u"w"_s ? u"W"_s : r.Geschlecht == u"m"_s ? u"M"_s : u"A"_s);
        x.text(u"Season"_s, QString::number(r.Saison.value_or(SaisonFuerDatum(r.Datum))));
        x.text(u"Codex"_s, r.Codex.trimmed());
        x.text(u"Nation"_s, r.Nation.trimmed().toUpper());
        x.text(u"Discipline"_s, DisziplinKuerzel(r.Disziplin));
        x.text(u"Category"_s, r.Kategorie);
        x.text(u"Type"_s, u"Official"_s);
        x.text(u"Eventname"_s, r.Rennname);
        x.text(u"Place"_s, r.Ort);
        x.auf(u"Racedate"_s);
        x.text(u"Day"_s, QString::number(r.Datum.day()));
        x.text(u"Month"_s, QString::number(r.Datum.month()));
        x.text(u"Year"_s, QString::number(r.Datum.year()));
        x.zu();
        x.zu();

        x.auf(u"AL_race"_s);
        x.auf(u"AL_raceinfo"_s);
        x.text(u"Usedfislist"_s, r.Punkteliste);
        // One penalty per file: a mixed race with both genders has two and writes none.
        if (wertungen.size() == 1 && wertungen.front().Strafe) {
            const TStrafe& s = *wertungen.front().Strafe;
            x.text(u"Appliedpenalty"_s, HundertstelText(s.Angewandt));
            if (s.Berechnet)
                x.text(u"Calculatedpenalty"_s, HundertstelText(*s.Berechnet));
        }
        x.text(u"Fvalue"_s, fisDezimal(regeln.FWert));
        for (const TVerbandsPerson& j : r.Jury) {
            if (!FisJuryFunktionen.contains(j.Funktion))
                continue;
            x.auf(u"Jury"_s);
            x.attribut(u"Function"_s, j.Funktion);
            x.text(u"Number"_s, j.Nummer);
            fisPerson(x, j);
            x.zu();
        }
        for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf) {
            const TLaufdaten& d = r.Laeufe[std::size_t(lauf - 1)];
            x.auf(u"Runinfo"_s);
            x.attribut(u"No"_s, QString::number(lauf));
            x.auf(u"Course"_s);
            x.text(u"Name"_s, d.Kursname);
            x.text(u"Homologation"_s, d.Homologation);
            x.zahl(u"Length"_s, d.Laenge);
            x.zahl(u"Gates"_s, d.Tore);
            x.zahl(u"Turninggates"_s, d.Richtungsaenderungen);
            x.zahl(u"Startelev"_s, d.Starthoehe);
            x.zahl(u"Finishelev"_s, d.Zielhoehe);
            if (!d.Kurssetzer.Nachname.isEmpty() && !d.Kurssetzer.Vorname.isEmpty() &&
                !d.Kurssetzer.Nation.isEmpty()) {
                x.auf(u"Coursesetter"_s);
                fisPerson(x, d.Kurssetzer);
                x.zu();
            }
            int ordnung = 0;
            for (const TVerbandsPerson& v : d.Vorlaeufer) {
                ++ordnung;
                if (v.Nachname.isEmpty() || v.Vorname.isEmpty() || v.Nation.isEmpty())
                    continue;
                x.auf(u"Forerunner"_s);
                x.attribut(u"Order"_s, QString::number(ordnung));
                fisPerson(x, v);
                x.zu();
            }
            x.zu();
            if (!d.Wetter.isEmpty() || !d.Schnee.isEmpty() || d.TemperaturStart) {
                x.auf(u"Weather"_s);
                x.text(u"Place"_s, u"Start"_s);
                x.text(u"Weather"_s, d.Wetter);
                x.text(u"Snow"_s, d.Schnee);
                if (d.TemperaturStart)
                    x.text(u"Temperatureair"_s, zehntelText(*d.TemperaturStart));
                x.zu();
            }
            if (d.TemperaturZiel) {
                x.auf(u"Weather"_s);
                x.text(u"Place"_s, u"Finish"_s);
                x.text(u"Temperatureair"_s, zehntelText(*d.TemperaturZiel));
                x.zu();
            }
            x.text(u"Starttime"_s, d.Startzeit);
            x.zu();
        }
        x.text(u"Timingby"_s, r.Zeitmessung);
        x.text(u"Dataprocessingby"_s, r.Auswertung);
        x.text(u"Softwarename"_s, u"Pistora"_s);
        x.text(u"Softwareversion"_s, u"2.5.2"_s);
        x.zu();

        x.auf(u"AL_classified"_s);
        for (const TGeschlechtsWertung& w : wertungen)
            for (const TVerbandsErgebnis& e : w.Klassiert) {
                x.auf(u"AL_ranked"_s);
                x.attribut(u"Status"_s, u"QLF"_s);
                x.text(u"Rank"_s, QString::number(e.Rang));
                x.text(u"Bib"_s, QString::number(e.Starter->StartNummer));
                fisWettkaempfer(x, e);
                x.auf(u"AL_result"_s);
                for (int lauf = 1; lauf <= r.AnzahlLaeufe; ++lauf)
                    x.text(u"Timerun%1"_s.arg(lauf), FisZeitText(*e.Laufzeit[std::size_t(lauf - 1)]));
                x.text(u"Totaltime"_s, FisZeitText(e.Gesamtzeit));
                const std::int32_t rueckstand = e.Gesamtzeit - w.Klassiert.front().Gesamtzeit;
                if (rueckstand > 0)
                    x.text(u"Diff"_s, FisZeitText(rueckstand));
                x.text(u"Racepoints"_s, HundertstelText(e.Rennpunkte.value_or(0)));
                x.zu();
                x.zu();
            }
        x.zu();
        x.auf(u"AL_notclassified"_s);
        for (const TGeschlechtsWertung& w : wertungen)
            for (const TVerbandsErgebnis& e : w.NichtKlassiert) {
                x.auf(u"AL_notranked"_s);
                x.attribut(u"Status"_s, e.Status);
                x.text(u"Run"_s, QString::number(e.StatusLauf));
                x.text(u"Bib"_s, QString::number(e.Starter->StartNummer));
                fisWettkaempfer(x, e);
                x.zahl(u"Gate"_s, e.Tor);
                if (e.Laufzeit[0] || e.Laufzeit[1]) {
                    x.auf(u"AL_result"_s);
                    for (int lauf = 1; lauf <= 2; ++lauf)
                        if (const auto& zeit = e.Laufzeit[std::size_t(lauf - 1)])
                            x.text(u"Timerun%1"_s.arg(lauf), FisZeitText(*zeit));
                    x.zu();
                }
                x.text(u"Reason"_s, e.Grund.trimmed());
                x.zu();
            }
        x.zu();
        x.zu();
        x.zu();
    }
    return inhalt;
}

bool DsvErgebnisSchreiben(const QString& ordner, const TWettkampf& wettkampf, const TStartListe& liste,
                          const TVerbandsdaten& daten, const QDateTime& zeitpunkt, QString* datei,
                          QStringList* probleme) {
    QStringList gefunden = DsvPruefen(wettkampf, liste, daten);
    if (!gefunden.isEmpty()) {
        if (probleme)
            *probleme = gefunden;
        return false;
    }
    const QString id = daten.Rennen.RennId.trimmed();
    QString fehler;
    const std::optional<QByteArray> zip =
        ZipSchreiben({{id + u".xml"_s, DsvErgebnisXml(wettkampf, liste, daten)}}, zeitpunkt, &fehler);
    const QString pfad = QDir(ordner).filePath(DsvDateiName(daten));
    if (!zip || !DateiSicherSchreiben(pfad, *zip, &fehler)) {
        if (probleme)
            *probleme = QStringList{fehler};
        return false;
    }
    if (datei)
        *datei = pfad;
    return true;
}

bool FisErgebnisSchreiben(const QString& ordner, const TWettkampf& wettkampf, const TStartListe& liste,
                          const TVerbandsdaten& daten, QString* datei, QStringList* probleme) {
    QStringList gefunden = FisPruefen(wettkampf, liste, daten);
    if (!gefunden.isEmpty()) {
        if (probleme)
            *probleme = gefunden;
        return false;
    }
    const QString pfad = QDir(ordner).filePath(FisDateiName(daten));
    QString fehler;
    if (!DateiSicherSchreiben(pfad, FisErgebnisXml(wettkampf, liste, daten), &fehler)) {
        if (probleme)
            *probleme = QStringList{fehler};
        return false;
    }
    if (datei)
        *datei = pfad;
    return true;
}
