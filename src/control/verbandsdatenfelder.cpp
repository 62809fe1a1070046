/*
 * Translates between a race's federation data and the dialog's field texts in both directions.
 * VerbandsdatenFelder turns a race and the race protocol into texts keyed by field name, together
 * with the set of names the protocol fills, the grey defaults, and starter lists for the jury and
 * forerunners. VerbandsRennenAusFeldern goes the other way. It starts from the previous race,
 * parses each field the race owns, collects every problem, and returns a race only when none
 * remain. StrafpunktVorgaben supplies the penalty defaults of a discipline, both for building the
 * fields and when the dialog's discipline changes.
 */
#include "verbandsdatenform.h"

// The fields of the dialog "Verbandsdaten" and back, without the window.

#include "federation/ergebnisxml.h"
#include "federation/rennpunkte.h"
#include "platform/codepage.h"

#include <QRegularExpression>

#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;
namespace F = VerbandsdatenFeld;

namespace {

// ---- Texts of values and back --------------------------------------------------

QString zahlText(const std::optional<int>& wert) {
    // An absent value gives an empty text, so the edit shows blank or its grey default.
    return wert ? QString::number(*wert) : QString();
}

// Tenths of a degree as the operator writes them: "-4,5", "3,0".
QString zehntelText(const std::optional<int>& zehntel) {
    if (!zehntel)
        return {};
    // The digits are built from the absolute value so the sign appears once. For example, -45
    // gives betrag 45, which becomes "-" + "4" + "," + "5" = "-4,5". A value of -5 gives "-0,5",
    // which a plain division of -5 would lose.
    const int betrag = *zehntel < 0 ? -*zehntel : *zehntel;
    return (*zehntel < 0 ? u"-"_s : QString()) + QString::number(betrag / 10) + u',' +
           QString::number(betrag % 10);
}

// Hundredths with a decimal comma: "730,00".
QString punkteText(Hundertstel wert) {
    // The decimal point of HundertstelText becomes a comma, the way the operator writes it.
    return HundertstelText(wert).replace(u'.', u',');
}

QString punkteText(const std::optional<Hundertstel>& wert) {
    return wert ? punkteText(*wert) : QString();
}

// A whole number of at most six digits; nothing for an empty text, false for anything else.
bool ganzzahlLesen(const QString& text, std::optional<int>& wert) {
    // With at most six digits, toInt cannot overflow. "1234567" and "12a" are rejected.
    static const QRegularExpression muster(u"^\\d{1,6}$"_s);
    // The value is cleared first, so an empty or rejected text never leaves an old number behind.
    wert.reset();
    if (text.isEmpty())
        return true;
    if (!muster.match(text).hasMatch())
        return false;
    wert = text.toInt();
    return true;
}

bool zehntelLesen(const QString& text, std::optional<int>& wert) {
    // This accepts an ASCII hyphen or a Unicode minus, one or two whole digits, and at most one
    // decimal after a dot or comma.
    static const QRegularExpression muster(u"^([-−]?)\\s*(\\d{1,2})(?:[.,](\\d))?$"_s);
    wert.reset();
    if (text.isEmpty())
        return true;
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return false;
    // For "-4,5", group 2 is "4" and group 3 is "5", giving 45 tenths. For "12", group 3 is
    // absent, giving 120.
    const int zehntel = m.captured(2).toInt() * 10 + (m.hasCaptured(3) ? m.captured(3).toInt() : 0);
    // The sign is applied last, so "-0" reads as 0.
    wert = m.captured(1).isEmpty() ? zehntel : -zehntel;
    return true;
}

// The figures a race can have: 0 to 100,000.00.
bool punkteLesen(const QString& text, std::optional<Hundertstel>& wert) {
    wert.reset();
    if (text.isEmpty())
        return true;
    QString punkt = text;
    // HundertstelAusText is given a point, so both "730,5" and "730.5" are accepted.
    punkt.replace(u',', u'.');
    const std::optional<Hundertstel> gelesen = HundertstelAusText(punkt);
    // 10'000'000 hundredths is 100,000.00. Negative figures and anything unparsable count as
    // errors.
    if (!gelesen || *gelesen < 0 || *gelesen > 10'000'000)
        return false;
    wert = gelesen;
    return true;
}

// "9:30", "09.30" and "09:30 Uhr" give "09:30".
bool uhrzeitLesen(const QString& text, QString& wert) {
    static const QRegularExpression muster(u"^(\\d{1,2})[:.](\\d{2})(?:\\s*Uhr)?$"_s);
    wert.clear();
    if (text.isEmpty())
        return true;
    const QRegularExpressionMatch m = muster.match(text);
    // The pattern accepts any one or two digits, so the range is checked here. "24:00" and "9:60"
    // are rejected.
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59)
        return false;
    // The hour is padded to two digits, so "9.30 Uhr" is stored as "09:30".
    wert = m.captured(1).rightJustified(2, u'0') + u':' + m.captured(2);
    return true;
}

// A person the protocol names in one text: "Last, First" or "Last First".
TVerbandsPerson personAusText(const QString& text, const QString& funktion = {}) {
    TVerbandsPerson p;
    p.Funktion = funktion;
    // simplified() collapses runs of whitespace, so only single spaces remain as separators.
    const QString name = text.simplified();
    const qsizetype komma = name.indexOf(u',');
    // A comma wins over a space. "Müller, Anna Maria" and "Müller Anna Maria" both give last name
    // "Müller" and first name "Anna Maria". A text with neither becomes the last name alone.
    const qsizetype trenner = komma >= 0 ? komma : name.indexOf(u' ');
    if (trenner < 0) {
        p.Nachname = name;
    } else {
        p.Nachname = name.left(trenner).trimmed();
        p.Vorname = name.mid(trenner + 1).trimmed();
    }
    return p;
}

QString protokollText(const TWettkampfDaten& p, TWettkampfDaten::Feld feld) {
    // The protocol holds its texts in the ANSI code page. Trimming makes an all-blank entry count
    // as empty.
    return fromAnsi(p[feld].view()).trimmed();
}

} // namespace

QString TVerbandsdatenFelder::text(const QString& name) const {
    const auto it = Texte.find(name);
    // A const lookup: an unknown name gives an empty text without adding an entry.
    return it == Texte.end() ? QString() : it->second;
}

std::map<QString, QString> StrafpunktVorgaben(const QString& disziplin) {
    // A race with nothing set but the discipline makes StrafpunktRegelnWirksam return only the
    // discipline's defaults under each rule set.
    TVerbandsRennen rennen;
    rennen.Disziplin = disziplin;
    const TWirksameRegeln dsv = StrafpunktRegelnWirksam(rennen, Regelwerk::Dsv);
    const TWirksameRegeln fis = StrafpunktRegelnWirksam(rennen, Regelwerk::Fis);
    const auto vorgabe = [](Hundertstel d, Hundertstel f) {
        // Equal figures show once, as in "730,00". Differing ones show both, as in "DSV 730,00 ·
        // FIS 720,00".
        return d == f ? punkteText(d) : u"DSV %1 · FIS %2"_s.arg(punkteText(d), punkteText(f));
    };
    return {{F::FWert, vorgabe(dsv.FWert, fis.FWert)},
            {F::Hoechstwert, vorgabe(dsv.Hoechstwert, fis.Hoechstwert)},
            {F::Mindeststrafe, vorgabe(dsv.Mindeststrafe, fis.Mindeststrafe)},
            {F::Hoechststrafe, vorgabe(dsv.Hoechststrafe, fis.Hoechststrafe)},
            {F::Zuschlag, vorgabe(dsv.Zuschlag, fis.Zuschlag)}};
}

TVerbandsdatenFelder VerbandsdatenFelder(const TVerbandsRennen& rennen, const TWettkampfDaten& protokoll) {
    TVerbandsdatenFelder f;
    // What the protocol fills of a race that has nothing of its own.
    const TVerbandsRennen ausProtokoll = WirksamesRennen(TVerbandsRennen{}, protokoll);
    // A non-empty protocol value takes the field's place and marks it in AusProtokoll, so the
    // dialog greys it out. Otherwise the race's own value is shown.
    const auto text = [&f](const QString& name, const QString& eigen, const QString& protokollWert) {
        if (protokollWert.isEmpty()) {
            f.Texte[name] = eigen;
        } else {
            f.Texte[name] = protokollWert;
            f.AusProtokoll.insert(name);
        }
    };
    const auto zahl = [&text](const QString& name, const std::optional<int>& eigen,
                              const std::optional<int>& protokollWert) {
        text(name, zahlText(eigen), zahlText(protokollWert));
    };

    f.Texte[F::RennId] = rennen.RennId;
    f.Texte[F::Codex] = rennen.Codex;
    f.Texte[F::Nation] = rennen.Nation;
    const QString kuerzel = DisziplinKuerzel(rennen.Disziplin);
    // A discipline with no short code is shown as stored, so the box can add it as an extra
    // choice.
    f.Texte[F::Disziplin] = kuerzel.isEmpty() ? rennen.Disziplin : kuerzel;
    f.Texte[F::Kategorie] = rennen.Kategorie;
    f.Texte[F::Geschlecht] = rennen.Geschlecht;
    f.Texte[F::Saison] = zahlText(rennen.Saison);
    f.Texte[F::Datum] = rennen.Datum.isValid() ? rennen.Datum.toString(u"dd.MM.yyyy"_s) : QString();
    // Any count other than 1, including 0, is shown as two runs.
    f.Texte[F::Laeufe] = rennen.AnzahlLaeufe == 1 ? u"1"_s : u"2"_s;
    f.Texte[F::Punkteliste] = rennen.Punkteliste;
    text(F::Rennname, rennen.Rennname, ausProtokoll.Rennname);
    text(F::Ort, rennen.Ort, ausProtokoll.Ort);
    text(F::Veranstalter, rennen.Veranstalter, ausProtokoll.Veranstalter);
    text(F::Zeitmessung, rennen.Zeitmessung, ausProtokoll.Zeitmessung);
    text(F::Auswertung, rennen.Auswertung, ausProtokoll.Auswertung);

    const TStrafpunktRegeln& strafe = rennen.Strafpunkte;
    f.Texte[F::FWert] = punkteText(strafe.FWert);
    f.Texte[F::Hoechstwert] = punkteText(strafe.Hoechstwert);
    f.Texte[F::Mindeststrafe] = punkteText(strafe.Mindeststrafe);
    f.Texte[F::Hoechststrafe] = punkteText(strafe.Hoechststrafe);
    f.Texte[F::Zuschlag] = punkteText(strafe.Zuschlag);
    // The defaults are taken from the text just stored, which is the short code whenever one
    // exists.
    f.Vorgaben = StrafpunktVorgaben(f.Texte[F::Disziplin]);
    // Without a race date, the season field explains where its value will come from.
    f.Vorgaben[F::Saison] =
        rennen.Datum.isValid() ? QString::number(SaisonFuerDatum(rennen.Datum)) : u"aus dem Renndatum"_s;
    f.Vorgaben[F::Datum] = u"TT.MM.JJJJ"_s;

    // The persons the protocol names are a start for a jury not yet given.
    f.Jury = rennen.Jury;
    // A race with a jury of its own never gets protocol names added. Only the chief of race and
    // the referee can come from the protocol.
    if (f.Jury.empty()) {
        using W = TWettkampfDaten;
        for (const auto& [feld, funktion] :
             {std::pair{W::WettkampfLeiter, u"ChiefRace"_s}, std::pair{W::Schiedsrichter, u"Referee"_s}}) {
            const QString name = protokollText(protokoll, feld);
            if (!name.isEmpty())
                f.Jury.push_back(personAusText(name, funktion));
        }
    }

    using W = TWettkampfDaten;
    // Index 0 holds the fields of run 1 and index 1 those of run 2; each run has two forerunner
    // fields.
    const W::Feld kurssetzer[2] = {W::KurssetzerDG1, W::KurssetzerDG2};
    const W::Feld vorlaeufer[2][2] = {{W::Vorlauf1DG1, W::Vorlauf2DG1}, {W::Vorlauf1DG2, W::Vorlauf2DG2}};
    for (int lauf = 1; lauf <= 2; ++lauf) {
        const auto i = static_cast<std::size_t>(lauf - 1);
        const TLaufdaten& l = rennen.Laeufe[i];
        const TLaufdaten& p = ausProtokoll.Laeufe[i];
        const auto n = [lauf](const QString& name) {
            return F::imLauf(lauf, name);
        };
        text(n(F::Kursname), l.Kursname, p.Kursname);
        // Homologation and snow have no protocol counterpart, so they always show the race's own
        // text.
        f.Texte[n(F::Homologation)] = l.Homologation;
        zahl(n(F::Tore), l.Tore, p.Tore);
        zahl(n(F::Richtungsaenderungen), l.Richtungsaenderungen, p.Richtungsaenderungen);
        zahl(n(F::Starthoehe), l.Starthoehe, p.Starthoehe);
        zahl(n(F::Zielhoehe), l.Zielhoehe, p.Zielhoehe);
        zahl(n(F::Laenge), l.Laenge, p.Laenge);
        text(n(F::Startzeit), l.Startzeit, p.Startzeit);
        text(n(F::Wetter), l.Wetter, p.Wetter);
        f.Texte[n(F::Schnee)] = l.Schnee;
        text(n(F::TemperaturStart), zehntelText(l.TemperaturStart), zehntelText(p.TemperaturStart));
        text(n(F::TemperaturZiel), zehntelText(l.TemperaturZiel), zehntelText(p.TemperaturZiel));
        f.Vorgaben[n(F::Startzeit)] = u"HH:MM"_s;

        TVerbandsPerson setzer = l.Kurssetzer;
        const QString protokollSetzer = protokollText(protokoll, kurssetzer[i]);
        // Only the name is taken from the protocol, and only when the course setter is empty. A
        // club or nation already stored is kept.
        if (setzer.leer() && !protokollSetzer.isEmpty()) {
            const TVerbandsPerson vorschlag = personAusText(protokollSetzer);
            setzer.Nachname = vorschlag.Nachname;
            setzer.Vorname = vorschlag.Vorname;
        }
        f.Texte[n(F::KurssetzerNachname)] = setzer.Nachname;
        f.Texte[n(F::KurssetzerVorname)] = setzer.Vorname;
        f.Texte[n(F::KurssetzerVerein)] = setzer.Verein;
        f.Texte[n(F::KurssetzerNation)] = setzer.Nation;

        f.Vorlaeufer[i] = l.Vorlaeufer;
        // Forerunners from the protocol are offered only for a run that has none of its own.
        if (f.Vorlaeufer[i].empty())
            for (const W::Feld feld : vorlaeufer[i]) {
                const QString name = protokollText(protokoll, feld);
                if (!name.isEmpty())
                    f.Vorlaeufer[i].push_back(personAusText(name));
            }
    }
    return f;
}

std::optional<TVerbandsRennen> VerbandsRennenAusFeldern(const TVerbandsdatenFelder& felder,
                                                        const TVerbandsRennen& bisher,
                                                        QStringList* probleme) {
    // Starting from the previous race keeps every member the dialog has no field for.
    TVerbandsRennen r = bisher;
    QStringList fehler;
    // A field the protocol fills stays empty here.
    const auto eigen = [&felder](const QString& name) {
        // Field texts are trimmed, so surrounding blanks never reach the race or trip a check.
        return felder.AusProtokoll.count(name) ? QString() : felder.text(name).trimmed();
    };
    const auto pruefen = [&fehler](bool gut, const QString& satz) {
        if (!gut)
            fehler << satz;
    };

    // Each pattern also matches the empty text, so an empty ID, codex, nation or season is
    // allowed.
    static const QRegularExpression buchstabenZiffern(u"^[A-Za-z0-9]*$"_s);
    static const QRegularExpression vierZiffern(u"^(\\d{4})?$"_s);
    static const QRegularExpression dreiBuchstaben(u"^([A-Za-z]{3})?$"_s);
    r.RennId = eigen(F::RennId);
    pruefen(buchstabenZiffern.match(r.RennId).hasMatch(),
            u"Die Renn-ID darf nur Buchstaben und Ziffern enthalten."_s);
    r.Codex = eigen(F::Codex);
    pruefen(vierZiffern.match(r.Codex).hasMatch(), u"Der Codex besteht aus vier Ziffern."_s);
    // The nation is uppercased before it is checked, so "ger" passes and is stored as "GER".
    r.Nation = eigen(F::Nation).toUpper();
    pruefen(dreiBuchstaben.match(r.Nation).hasMatch(),
            u"Die Nation besteht aus drei Buchstaben (zum Beispiel GER)."_s);
    r.Disziplin = eigen(F::Disziplin);
    r.Kategorie = eigen(F::Kategorie).toUpper();
    r.Geschlecht = eigen(F::Geschlecht);
    const QString saison = eigen(F::Saison);
    r.Saison.reset();
    // Only a four-digit text sets the season. Empty or malformed input leaves it unset, and
    // malformed input also adds an error below.
    if (vierZiffern.match(saison).hasMatch() && !saison.isEmpty())
        r.Saison = saison.toInt();
    pruefen(vierZiffern.match(saison).hasMatch(),
            u"Die Saison ist eine vierstellige Jahreszahl (das Jahr, in dem sie endet)."_s);
    const QString datum = eigen(F::Datum);
    // The padded form is tried first, then the unpadded one, so single-digit days and months are
    // accepted too.
    r.Datum = QDate::fromString(datum, u"dd.MM.yyyy"_s);
    if (!r.Datum.isValid())
        r.Datum = QDate::fromString(datum, u"d.M.yyyy"_s);
    // An empty date is not an error and leaves the race with an invalid QDate.
    pruefen(datum.isEmpty() || r.Datum.isValid(), u"Das Renndatum ist kein Datum (TT.MM.JJJJ)."_s);
    // Only "1" means one run; anything else is stored as two.
    r.AnzahlLaeufe = eigen(F::Laeufe) == u"1"_s ? 1 : 2;
    r.Punkteliste = eigen(F::Punkteliste);
    r.Rennname = eigen(F::Rennname);
    r.Ort = eigen(F::Ort);
    r.Veranstalter = eigen(F::Veranstalter);
    r.Zeitmessung = eigen(F::Zeitmessung);
    r.Auswertung = eigen(F::Auswertung);

    TStrafpunktRegeln& strafe = r.Strafpunkte;
    // Each tuple points into r, so every parser writes its result straight into the race.
    for (const auto& [name, wert, was] :
         {std::tuple{F::FWert, &strafe.FWert, u"Der F-Wert"_s},
          std::tuple{F::Hoechstwert, &strafe.Hoechstwert, u"Der Höchstwert"_s},
          std::tuple{F::Mindeststrafe, &strafe.Mindeststrafe, u"Die Mindeststrafe"_s},
          std::tuple{F::Hoechststrafe, &strafe.Hoechststrafe, u"Die Höchststrafe"_s},
          std::tuple{F::Zuschlag, &strafe.Zuschlag, u"Der Zuschlag"_s}})
        pruefen(punkteLesen(eigen(name), *wert),
                u"%1 ist keine Zahl von 0 bis 100000 mit höchstens zwei Nachkommastellen."_s.arg(was));

    r.Jury.clear();
    // Persons are copied so the nation can be normalised. Persons the check leer() calls empty,
    // such as blank table rows, are dropped.
    for (TVerbandsPerson p : felder.Jury) {
        p.Nation = p.Nation.trimmed().toUpper();
        if (!p.leer())
            r.Jury.push_back(std::move(p));
    }

    for (int lauf = 1; lauf <= 2; ++lauf) {
        const auto i = static_cast<std::size_t>(lauf - 1);
        TLaufdaten& l = r.Laeufe[i];
        const auto n = [lauf](const QString& name) {
            return F::imLauf(lauf, name);
        };
        const QString laufName = u"%1. Lauf"_s.arg(lauf);
        l.Kursname = eigen(n(F::Kursname));
        l.Homologation = eigen(n(F::Homologation));
        // A field that is empty or fails to parse is left unset, and only the failure is reported.
        for (const auto& [name, wert, was] :
             {std::tuple{F::Tore, &l.Tore, u"die Anzahl der Tore"_s},
              std::tuple{F::Richtungsaenderungen, &l.Richtungsaenderungen,
                         u"die Anzahl der Richtungsänderungen"_s},
              std::tuple{F::Starthoehe, &l.Starthoehe, u"die Höhe des Starts"_s},
              std::tuple{F::Zielhoehe, &l.Zielhoehe, u"die Höhe des Ziels"_s},
              std::tuple{F::Laenge, &l.Laenge, u"die Länge"_s}})
            pruefen(ganzzahlLesen(eigen(n(name)), *wert),
                    u"%1: %2 ist keine ganze Zahl (Meter oder Anzahl)."_s.arg(laufName, was));
        // The start time is stored in its padded form, or cleared when empty or invalid.
        pruefen(uhrzeitLesen(eigen(n(F::Startzeit)), l.Startzeit),
                u"%1: die Startzeit ist keine Uhrzeit (HH:MM)."_s.arg(laufName));
        l.Wetter = eigen(n(F::Wetter));
        l.Schnee = eigen(n(F::Schnee));
        for (const auto& [name, wert, was] :
             {std::tuple{F::TemperaturStart, &l.TemperaturStart, u"am Start"_s},
              std::tuple{F::TemperaturZiel, &l.TemperaturZiel, u"im Ziel"_s}})
            pruefen(
                zehntelLesen(eigen(n(name)), *wert),
                u"%1: die Temperatur %2 ist keine Zahl in Grad mit höchstens einer Nachkommastelle."_s.arg(
                    laufName, was));

        l.Kurssetzer.Nachname = eigen(n(F::KurssetzerNachname));
        l.Kurssetzer.Vorname = eigen(n(F::KurssetzerVorname));
        l.Kurssetzer.Verein = eigen(n(F::KurssetzerVerein));
        l.Kurssetzer.Nation = eigen(n(F::KurssetzerNation)).toUpper();
        l.Vorlaeufer.clear();
        for (TVerbandsPerson p : felder.Vorlaeufer[i]) {
            p.Nation = p.Nation.trimmed().toUpper();
            if (!p.leer())
                l.Vorlaeufer.push_back(std::move(p));
        }
    }

    // All checks run before this point, so the caller gets every problem at once. It also gets an
    // empty list when there are none.
    if (probleme)
        *probleme = fehler;
    if (!fehler.isEmpty())
        return std::nullopt;
    return r;
}
