/*
 * These are helpers shared by the federation result exports. Free-text protocol fields are decoded
 * from the ANSI code page and parsed into numbers, times and temperatures. WirksamesRennen uses
 * them to fill the gaps in the race data, touching only empty fields, so values set in the
 * federation data win over protocol texts. The helpers also format times and decimals, split names
 * and run the checks common to every export.
 */
#include "ergebnisxml.h"

#include "ergebnisxmlbausteine.h"

#include "platform/codepage.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// ---- Values taken over from the protocol texts -----------------------------

QString protokollText(const TWettkampfDaten& p, TWettkampfDaten::Feld feld) {
    return fromAnsi(p[feld].view()).trimmed();
}

std::optional<int> ganzzahlAusText(const QString& text) {
    // " 850 m" gives 850: up to six digits, an optional minus and an optional "m"; anything else
    // gives no value.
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
    // Values already set are kept; only missing counts are filled.
    if (!lauf.Tore)
        lauf.Tore = m.captured(1).toInt();
    if (!lauf.Richtungsaenderungen && m.hasCaptured(2))
        lauf.Richtungsaenderungen = m.captured(2).toInt();
}

QString uhrzeitAusText(const QString& text) {
    // "9.30 Uhr" gives "09:30"; hours over 23 or minutes over 59 give an empty text.
    static const QRegularExpression muster(u"^\\s*(\\d{1,2})[:.](\\d{2})\\s*(?:Uhr)?\\s*$"_s);
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59)
        return {};
    return m.captured(1).rightJustified(2, u'0') + u':' + m.captured(2);
}

std::optional<int> temperaturAusText(const QString& text) {
    // The result is in tenths of a degree: "-3,5°C" gives -35 and "12" gives 120. Both the ASCII
    // hyphen and the Unicode minus count as a sign.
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

} // namespace

namespace ergebnisxml {

QString zweistellig(std::int64_t wert) {
    return QString::number(wert).rightJustified(2, u'0');
}

// Decimals with at least one place ("730.0", "720.5", "9.25").
QString dezimalMindestensEine(Hundertstel wert) {
    QString text = HundertstelText(wert);
    // At most one trailing zero is removed: "720.50" becomes "720.5", while "9.25" stays.
    if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

// FIS F value: a whole number when it is one ("1010").
QString fisDezimal(Hundertstel wert) {
    // 101000 hundredths give "1010"; 101050 gives "1010.5".
    if (wert % 100 == 0)
        return QString::number(wert / 100);
    return dezimalMindestensEine(wert);
}

QString zehntelText(int zehntel) {
    // The sign is handled apart, so -5 gives "-0.5" instead of losing its sign in the division.
    const int betrag = zehntel < 0 ? -zehntel : zehntel;
    return (zehntel < 0 ? u"-"_s : QString()) + QString::number(betrag / 10) + u'.' +
           QString::number(betrag % 10);
}

bool istWeiblich(char geschlecht) {
    return geschlecht == 'w';
}

std::pair<QString, QString> namen(const TVerbandsErgebnis& e) {
    // Supplementary names win when a last name is set. Otherwise "Muster, Anna" gives ("Muster",
    // "Anna"), "Muster Anna Maria" gives ("Muster", "Anna Maria"), and a single word becomes the
    // last name alone.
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

bool nurZiffern(const QString& text, qsizetype laenge) {
    static const QRegularExpression ziffern(u"^\\d+$"_s);
    // A negative laenge allows any length; an empty text never passes.
    return ziffern.match(text).hasMatch() && (laenge < 0 || text.size() == laenge);
}

QString laufName(int lauf) {
    return u"%1. Lauf"_s.arg(lauf);
}

bool istUhrzeit(const QString& text) {
    // Two-digit hours are required: "09:30" passes, "9:30" fails.
    static const QRegularExpression muster(u"^([01][0-9]|2[0-3]):[0-5][0-9]$"_s);
    return muster.match(text).hasMatch();
}

void rennenPruefen(Pruefung& p, const TVerbandsRennen& r) {
    p.fehlt(!r.Datum.isValid(), u"Das Renndatum"_s);
    // The upper year is 9998, so a season derived by SaisonFuerDatum stays within the four digits
    // checked below.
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
    // wertungen is overwritten, and the problems VerbandsWertungen reports are returned.
    wertungen = VerbandsWertungen(liste, daten, regelwerk, probleme);
    return probleme;
}

} // namespace ergebnisxml

using namespace ergebnisxml;

int SaisonFuerDatum(const QDate& datum) {
    // July onwards belongs to the next season: 1 July 2024 gives 2025, while 30 June 2024 gives
    // 2024.
    return datum.month() >= 7 ? datum.year() + 1 : datum.year();
}

QString DsvZeitText(std::int64_t h) {
    // Minutes are not wrapped: 7521 hundredths give "01:15.21".
    return zweistellig(h / 6000) + u':' + zweistellig(h / 100 % 60) + u'.' + zweistellig(h % 100);
}

QString FisZeitText(std::int64_t h) {
    // Under a minute there are no minutes: 4521 gives "45.21", while 7521 gives "1:15.21".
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
    // The host fills the organiser only when neither the race data nor the organiser text gave
    // one.
    fuellen(r.Veranstalter, protokollText(p, F::Ausrichter));
    fuellen(r.Zeitmessung, protokollText(p, F::Zeitmesser));
    fuellen(r.Auswertung, protokollText(p, F::Auswertung));
    const std::optional<int> laenge = ganzzahlAusText(protokollText(p, F::StreckenLaenge));
    const std::optional<int> start = ganzzahlAusText(protokollText(p, F::SeehoeheStart));
    const std::optional<int> unterschied = ganzzahlAusText(protokollText(p, F::Hoehenunterschied));
    const F::Feld tore[2] = {F::ToreDG1, F::ToreDG2};
    // Both runs get the same course name, length and altitudes; only the gate counts differ per
    // run.
    for (std::size_t i = 0; i < 2; ++i) {
        TLaufdaten& lauf = r.Laeufe[i];
        fuellen(lauf.Kursname, protokollText(p, F::Streckenname));
        if (!lauf.Laenge)
            lauf.Laenge = laenge;
        if (!lauf.Starthoehe)
            lauf.Starthoehe = start;
        // The finish altitude is the start minus the difference, e.g. 1200 - 180 = 1020, and only
        // when both are known.
        if (!lauf.Zielhoehe && lauf.Starthoehe && unterschied)
            lauf.Zielhoehe = *lauf.Starthoehe - *unterschied;
        toreAusText(protokollText(p, tore[i]), lauf);
    }
    TLaufdaten& erster = r.Laeufe[0];
    // Start time, weather and temperatures are filled for run 1 only.
    fuellen(erster.Startzeit, uhrzeitAusText(protokollText(p, F::Startzeit)));
    fuellen(erster.Wetter, protokollText(p, F::Wetter));
    // "−2/−5" gives -20 tenths at the start and -50 at the finish; an empty text matches nothing
    // and leaves both unset.
    const QStringList temperaturen = protokollText(p, F::Temperatur).split(u'/');
    if (!erster.TemperaturStart && !temperaturen.isEmpty())
        erster.TemperaturStart = temperaturAusText(temperaturen[0]);
    if (!erster.TemperaturZiel && temperaturen.size() > 1)
        erster.TemperaturZiel = temperaturAusText(temperaturen[1]);
    return r;
}
