#include "verbandsdatenform.h"

#include "federation/ergebnisxml.h"
#include "federation/rennpunkte.h"
#include "platform/codepage.h"
#include "platform/interaction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;
namespace F = VerbandsdatenFeld;

namespace {

// ---- Texts of values and back --------------------------------------------------

QString zahlText(const std::optional<int>& wert) {
    return wert ? QString::number(*wert) : QString();
}

// Tenths of a degree as the operator writes them: "-4,5", "3,0".
QString zehntelText(const std::optional<int>& zehntel) {
    if (!zehntel)
        return {};
    const int betrag = *zehntel < 0 ? -*zehntel : *zehntel;
    return (*zehntel < 0 ? u"-"_s : QString()) + QString::number(betrag / 10) + u',' +
           QString::number(betrag % 10);
}

// Hundredths with a decimal comma: "730,00".
QString punkteText(Hundertstel wert) {
    return HundertstelText(wert).replace(u'.', u',');
}

QString punkteText(const std::optional<Hundertstel>& wert) {
    return wert ? punkteText(*wert) : QString();
}

// A whole number of at most six digits; nothing for an empty text, false for anything else.
bool ganzzahlLesen(const QString& text, std::optional<int>& wert) {
    static const QRegularExpression muster(u"^\\d{1,6}$"_s);
    wert.reset();
    if (text.isEmpty())
        return true;
    if (!muster.match(text).hasMatch())
        return false;
    wert = text.toInt();
    return true;
}

bool zehntelLesen(const QString& text, std::optional<int>& wert) {
    static const QRegularExpression muster(u"^([-−]?)\\s*(\\d{1,2})(?:[.,](\\d))?$"_s);
    wert.reset();
    if (text.isEmpty())
        return true;
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return false;
    const int zehntel = m.captured(2).toInt() * 10 + (m.hasCaptured(3) ? m.captured(3).toInt() : 0);
    wert = m.captured(1).isEmpty() ? zehntel : -zehntel;
    return true;
}

// The figures a race can have: 0 to 100,000.00.
bool punkteLesen(const QString& text, std::optional<Hundertstel>& wert) {
    wert.reset();
    if (text.isEmpty())
        return true;
    QString punkt = text;
    punkt.replace(u',', u'.');
    const std::optional<Hundertstel> gelesen = HundertstelAusText(punkt);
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
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59)
        return false;
    wert = m.captured(1).rightJustified(2, u'0') + u':' + m.captured(2);
    return true;
}

// A person the protocol names in one text: "Last, First" or "Last First".
TVerbandsPerson personAusText(const QString& text, const QString& funktion = {}) {
    TVerbandsPerson p;
    p.Funktion = funktion;
    const QString name = text.simplified();
    const qsizetype komma = name.indexOf(u',');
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
    return fromAnsi(p[feld].view()).trimmed();
}

// ---- The choices of the boxes ---------------------------------------------------

struct Wahl {
    QString code;
    QString text;
};

const std::vector<Wahl>& disziplinen() {
    static const std::vector<Wahl> liste = {
        {QString(), QString()}, {u"SL"_s, u"SL – Slalom"_s}, {u"GS"_s, u"GS – Riesenslalom"_s}};
    return liste;
}

const std::vector<Wahl>& geschlechter() {
    static const std::vector<Wahl> liste = {{QString(), QString()},
                                            {u"w"_s, u"w – Damen/Mädchen"_s},
                                            {u"m"_s, u"m – Herren/Buben"_s},
                                            {u"a"_s, u"a – gemischt"_s}};
    return liste;
}

const std::vector<Wahl>& laeufe() {
    static const std::vector<Wahl> liste = {{u"1"_s, u"1"_s}, {u"2"_s, u"2"_s}};
    return liste;
}

// The functions of the jury the associations' files know.
const std::vector<Wahl>& juryFunktionen() {
    static const std::vector<Wahl> liste = {
        {u"ChiefRace"_s, u"Wettkampfleiter"_s},
        {u"Referee"_s, u"Schiedsrichter"_s},
        {u"RepresentativeTrainer"_s, u"Trainervertreter"_s},
        {u"TechnicalDelegate"_s, u"Technischer Delegierter"_s},
        {u"AssistantReferee"_s, u"Assistent des Schiedsrichters"_s},
        {u"ChiefCourse"_s, u"Pistenchef"_s},
        {u"StartReferee"_s, u"Startrichter"_s},
        {u"FinishReferee"_s, u"Zielrichter"_s},
        {u"ChiefTiming"_s, u"Chef Zeitnahme"_s},
    };
    return liste;
}

const QStringList kategorien = {u"PRSK1"_s, u"PRSK2"_s, u"PRSK3"_s, u"PRKI"_s, u"PRKI1"_s, u"PRKI2"_s,
                                u"PR"_s,    u"DP"_s,    u"FSJ"_s,   u"FS"_s,   u"SO"_s,    u"FIS"_s,
                                u"NJR"_s,   u"NJC"_s,   u"CIT"_s,   u"ENL"_s,  u"NC"_s,    u"UNI"_s};

// Fills a box with the choices; a code of the data that is none of them is
// added as it stands, so that nothing is lost by opening the dialog.
void boxFuellen(QComboBox* box, const std::vector<Wahl>& wahlen) {
    for (const Wahl& w : wahlen)
        box->addItem(w.text, w.code);
}

void boxSetzen(QComboBox* box, const QString& code) {
    if (box->isEditable()) {
        box->setCurrentText(code);
        return;
    }
    int index = box->findData(code);
    if (index < 0) {
        box->addItem(code, code);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

QString boxCode(const QComboBox* box) {
    return box->isEditable() ? box->currentText().trimmed() : box->currentData().toString();
}

// ---- The person tables ---------------------------------------------------------

// Columns of a person table; the jury's has the function in front.
const QStringList personSpalten = {u"Nachname"_s, u"Vorname"_s, u"Verein"_s, u"Verband"_s, u"Nation"_s};
// The row's person of the data sits in the last name's cell: its position
// in the list shown, so that what the table does not show is kept.
constexpr int PersonRolle = Qt::UserRole + 1;

int ersteNamensSpalte(bool funktion) {
    return funktion ? 1 : 0;
}

} // namespace

QString TVerbandsdatenFelder::text(const QString& name) const {
    const auto it = Texte.find(name);
    return it == Texte.end() ? QString() : it->second;
}

std::map<QString, QString> StrafpunktVorgaben(const QString& disziplin) {
    TVerbandsRennen rennen;
    rennen.Disziplin = disziplin;
    const TWirksameRegeln dsv = StrafpunktRegelnWirksam(rennen, Regelwerk::Dsv);
    const TWirksameRegeln fis = StrafpunktRegelnWirksam(rennen, Regelwerk::Fis);
    const auto vorgabe = [](Hundertstel d, Hundertstel f) {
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
    f.Texte[F::Disziplin] = kuerzel.isEmpty() ? rennen.Disziplin : kuerzel;
    f.Texte[F::Kategorie] = rennen.Kategorie;
    f.Texte[F::Geschlecht] = rennen.Geschlecht;
    f.Texte[F::Saison] = zahlText(rennen.Saison);
    f.Texte[F::Datum] = rennen.Datum.isValid() ? rennen.Datum.toString(u"dd.MM.yyyy"_s) : QString();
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
    f.Vorgaben = StrafpunktVorgaben(f.Texte[F::Disziplin]);
    f.Vorgaben[F::Saison] =
        rennen.Datum.isValid() ? QString::number(SaisonFuerDatum(rennen.Datum)) : u"aus dem Renndatum"_s;
    f.Vorgaben[F::Datum] = u"TT.MM.JJJJ"_s;

    // The persons the protocol names are a start for a jury not yet given.
    f.Jury = rennen.Jury;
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
    TVerbandsRennen r = bisher;
    QStringList fehler;
    // A field the protocol fills stays empty here.
    const auto eigen = [&felder](const QString& name) {
        return felder.AusProtokoll.count(name) ? QString() : felder.text(name).trimmed();
    };
    const auto pruefen = [&fehler](bool gut, const QString& satz) {
        if (!gut)
            fehler << satz;
    };

    static const QRegularExpression buchstabenZiffern(u"^[A-Za-z0-9]*$"_s);
    static const QRegularExpression vierZiffern(u"^(\\d{4})?$"_s);
    static const QRegularExpression dreiBuchstaben(u"^([A-Za-z]{3})?$"_s);
    r.RennId = eigen(F::RennId);
    pruefen(buchstabenZiffern.match(r.RennId).hasMatch(),
            u"Die Renn-ID darf nur Buchstaben und Ziffern enthalten."_s);
    r.Codex = eigen(F::Codex);
    pruefen(vierZiffern.match(r.Codex).hasMatch(), u"Der Codex besteht aus vier Ziffern."_s);
    r.Nation = eigen(F::Nation).toUpper();
    pruefen(dreiBuchstaben.match(r.Nation).hasMatch(),
            u"Die Nation besteht aus drei Buchstaben (zum Beispiel GER)."_s);
    r.Disziplin = eigen(F::Disziplin);
    r.Kategorie = eigen(F::Kategorie).toUpper();
    r.Geschlecht = eigen(F::Geschlecht);
    const QString saison = eigen(F::Saison);
    r.Saison.reset();
    if (vierZiffern.match(saison).hasMatch() && !saison.isEmpty())
        r.Saison = saison.toInt();
    pruefen(vierZiffern.match(saison).hasMatch(),
            u"Die Saison ist eine vierstellige Jahreszahl (das Jahr, in dem sie endet)."_s);
    const QString datum = eigen(F::Datum);
    r.Datum = QDate::fromString(datum, u"dd.MM.yyyy"_s);
    if (!r.Datum.isValid())
        r.Datum = QDate::fromString(datum, u"d.M.yyyy"_s);
    pruefen(datum.isEmpty() || r.Datum.isValid(), u"Das Renndatum ist kein Datum (TT.MM.JJJJ)."_s);
    r.AnzahlLaeufe = eigen(F::Laeufe) == u"1"_s ? 1 : 2;
    r.Punkteliste = eigen(F::Punkteliste);
    r.Rennname = eigen(F::Rennname);
    r.Ort = eigen(F::Ort);
    r.Veranstalter = eigen(F::Veranstalter);
    r.Zeitmessung = eigen(F::Zeitmessung);
    r.Auswertung = eigen(F::Auswertung);

    TStrafpunktRegeln& strafe = r.Strafpunkte;
    for (const auto& [name, wert, was] :
         {std::tuple{F::FWert, &strafe.FWert, u"Der F-Wert"_s},
          std::tuple{F::Hoechstwert, &strafe.Hoechstwert, u"Der Höchstwert"_s},
          std::tuple{F::Mindeststrafe, &strafe.Mindeststrafe, u"Die Mindeststrafe"_s},
          std::tuple{F::Hoechststrafe, &strafe.Hoechststrafe, u"Die Höchststrafe"_s},
          std::tuple{F::Zuschlag, &strafe.Zuschlag, u"Der Zuschlag"_s}})
        pruefen(punkteLesen(eigen(name), *wert),
                u"%1 ist keine Zahl von 0 bis 100000 mit höchstens zwei Nachkommastellen."_s.arg(was));

    r.Jury.clear();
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
        for (const auto& [name, wert, was] :
             {std::tuple{F::Tore, &l.Tore, u"die Anzahl der Tore"_s},
              std::tuple{F::Richtungsaenderungen, &l.Richtungsaenderungen,
                         u"die Anzahl der Richtungsänderungen"_s},
              std::tuple{F::Starthoehe, &l.Starthoehe, u"die Höhe des Starts"_s},
              std::tuple{F::Zielhoehe, &l.Zielhoehe, u"die Höhe des Ziels"_s},
              std::tuple{F::Laenge, &l.Laenge, u"die Länge"_s}})
            pruefen(ganzzahlLesen(eigen(n(name)), *wert),
                    u"%1: %2 ist keine ganze Zahl (Meter oder Anzahl)."_s.arg(laufName, was));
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

    if (probleme)
        *probleme = fehler;
    if (!fehler.isEmpty())
        return std::nullopt;
    return r;
}

// ---- The window ---------------------------------------------------------------------

namespace {

QTableWidget* personenTabelle(QWidget* eltern, const QString& name, bool funktion) {
    auto* tabelle = new QTableWidget(eltern);
    tabelle->setObjectName(name);
    QStringList spalten = personSpalten;
    if (funktion) {
        spalten.prepend(u"Funktion"_s);
        spalten << u"Nummer"_s;
    }
    tabelle->setColumnCount(static_cast<int>(spalten.size()));
    tabelle->setHorizontalHeaderLabels(spalten);
    tabelle->verticalHeader()->setVisible(false);
    tabelle->horizontalHeader()->setStretchLastSection(true);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle->setMinimumHeight(130);
    return tabelle;
}

void zeileAnfuegen(QTableWidget* tabelle, const TVerbandsPerson& p, int original, bool funktion) {
    const int zeile = tabelle->rowCount();
    tabelle->insertRow(zeile);
    if (funktion) {
        auto* box = new QComboBox(tabelle);
        box->setObjectName(u"FunktionComboBox"_s);
        boxFuellen(box, juryFunktionen());
        boxSetzen(box, p.Funktion.isEmpty() ? juryFunktionen().front().code : p.Funktion);
        tabelle->setCellWidget(zeile, 0, box);
    }
    const int erste = ersteNamensSpalte(funktion);
    QStringList werte = {p.Nachname, p.Vorname, p.Verein, p.Verband, p.Nation};
    if (funktion)
        werte << p.Nummer;
    for (int s = 0; s < werte.size(); ++s) {
        auto* zelle = new QTableWidgetItem(werte[s]);
        if (s == 0)
            zelle->setData(PersonRolle, original);
        tabelle->setItem(zeile, erste + s, zelle);
    }
}

void personenZeigen(QTableWidget* tabelle, const std::vector<TVerbandsPerson>& personen, bool funktion) {
    tabelle->setRowCount(0);
    for (std::size_t i = 0; i < personen.size(); ++i)
        zeileAnfuegen(tabelle, personen[i], static_cast<int>(i), funktion);
}

std::vector<TVerbandsPerson> personenLesen(const QTableWidget* tabelle,
                                           const std::vector<TVerbandsPerson>& gezeigt, bool funktion) {
    std::vector<TVerbandsPerson> personen;
    const int erste = ersteNamensSpalte(funktion);
    const auto zelle = [tabelle](int zeile, int spalte) {
        const QTableWidgetItem* z = tabelle->item(zeile, spalte);
        return z ? z->text().trimmed() : QString();
    };
    for (int zeile = 0; zeile < tabelle->rowCount(); ++zeile) {
        TVerbandsPerson p;
        if (const QTableWidgetItem* name = tabelle->item(zeile, erste)) {
            bool ok = false;
            const int original = name->data(PersonRolle).toInt(&ok);
            if (ok && original >= 0 && static_cast<std::size_t>(original) < gezeigt.size())
                p = gezeigt[static_cast<std::size_t>(original)];
        }
        if (funktion)
            if (const auto* box = qobject_cast<const QComboBox*>(tabelle->cellWidget(zeile, 0)))
                p.Funktion = boxCode(box);
        p.Nachname = zelle(zeile, erste);
        p.Vorname = zelle(zeile, erste + 1);
        p.Verein = zelle(zeile, erste + 2);
        p.Verband = zelle(zeile, erste + 3);
        p.Nation = zelle(zeile, erste + 4);
        if (funktion)
            p.Nummer = zelle(zeile, erste + 5);
        personen.push_back(std::move(p));
    }
    return personen;
}

// The buttons under a person table: a new row, and away with the chosen ones.
QHBoxLayout* tabellenKnoepfe(QWidget* eltern, QTableWidget* tabelle, const QString& praefix, bool funktion) {
    auto* neu = new QPushButton(u"Hinzufügen"_s, eltern);
    neu->setObjectName(praefix + u"HinzufuegenButton"_s);
    auto* weg = new QPushButton(u"Entfernen"_s, eltern);
    weg->setObjectName(praefix + u"EntfernenButton"_s);
    for (QPushButton* b : {neu, weg})
        b->setAutoDefault(false);
    QObject::connect(neu, &QPushButton::clicked, tabelle, [tabelle, funktion] {
        zeileAnfuegen(tabelle, TVerbandsPerson{}, -1, funktion);
        tabelle->setCurrentCell(tabelle->rowCount() - 1, ersteNamensSpalte(funktion));
    });
    QObject::connect(weg, &QPushButton::clicked, tabelle, [tabelle] {
        const int zeile = tabelle->currentRow();
        if (zeile >= 0)
            tabelle->removeRow(zeile);
    });
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(neu);
    zeile->addWidget(weg);
    zeile->addStretch();
    return zeile;
}

} // namespace

TVerbandsdatenForm::TVerbandsdatenForm(QWidget* parent) : QDialog(parent) {
    setObjectName(u"VerbandsdatenForm"_s);
    setWindowTitle(u"Verbandsdaten"_s);

    const auto neuesEdit = [this](const QString& name, int breite = 220) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMinimumWidth(breite);
        m_edits[name] = e;
        return e;
    };
    const auto neueBox = [this](const QString& name, const std::vector<Wahl>& wahlen) {
        auto* b = new QComboBox(this);
        b->setObjectName(name);
        boxFuellen(b, wahlen);
        m_boxen[name] = b;
        return b;
    };

    auto* reiter = new QTabWidget(this);
    reiter->setObjectName(u"VerbandsdatenReiter"_s);

    // The race.
    auto* rennenSeite = new QWidget(reiter);
    auto* rennen = new QFormLayout(rennenSeite);
    rennen->addRow(u"Renn-ID (DSV)"_s, neuesEdit(F::RennId));
    rennen->addRow(u"Codex (FIS)"_s, neuesEdit(F::Codex, 80));
    rennen->addRow(u"Nation"_s, neuesEdit(F::Nation, 80));
    rennen->addRow(u"Disziplin"_s, neueBox(F::Disziplin, disziplinen()));
    QComboBox* kategorie = neueBox(F::Kategorie, {});
    kategorie->setEditable(true);
    kategorie->addItems(kategorien);
    rennen->addRow(u"Kategorie"_s, kategorie);
    rennen->addRow(u"Geschlecht"_s, neueBox(F::Geschlecht, geschlechter()));
    rennen->addRow(u"Renndatum"_s, neuesEdit(F::Datum, 120));
    rennen->addRow(u"Saison (Endjahr)"_s, neuesEdit(F::Saison, 120));
    rennen->addRow(u"Anzahl der Läufe"_s, neueBox(F::Laeufe, laeufe()));
    rennen->addRow(u"Punkteliste"_s, neuesEdit(F::Punkteliste));
    rennen->addRow(u"Wettkampfname"_s, neuesEdit(F::Rennname));
    rennen->addRow(u"Austragungsort"_s, neuesEdit(F::Ort));
    rennen->addRow(u"Veranstalter"_s, neuesEdit(F::Veranstalter));
    rennen->addRow(u"Zeitmessung"_s, neuesEdit(F::Zeitmessung));
    rennen->addRow(u"Auswertung/EDV"_s, neuesEdit(F::Auswertung));
    auto* hinweis = new QLabel(u"Grau hinterlegte Felder stammen aus den Protokoll-Daten "
                               u"(Wettkampf → Protokoll-Daten) und werden dort geändert."_s,
                               rennenSeite);
    hinweis->setWordWrap(true);
    rennen->addRow(hinweis);
    reiter->addTab(rennenSeite, u"Rennen"_s);
    connect(m_boxen[F::Disziplin], &QComboBox::currentIndexChanged, this,
            &TVerbandsdatenForm::disziplinGewechselt);

    // The jury.
    auto* jurySeite = new QWidget(reiter);
    auto* jury = new QVBoxLayout(jurySeite);
    m_jury = personenTabelle(jurySeite, u"JuryTabelle"_s, true);
    jury->addWidget(m_jury);
    jury->addLayout(tabellenKnoepfe(jurySeite, m_jury, u"Jury"_s, true));
    reiter->addTab(jurySeite, u"Jury"_s);

    // The runs.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        const auto n = [lauf](const QString& name) {
            return F::imLauf(lauf, name);
        };
        auto* seite = new QWidget(reiter);
        auto* form = new QFormLayout(seite);
        form->addRow(u"Name der Strecke"_s, neuesEdit(n(F::Kursname)));
        form->addRow(u"Homologation"_s, neuesEdit(n(F::Homologation)));
        form->addRow(u"Tore"_s, neuesEdit(n(F::Tore), 80));
        form->addRow(u"Richtungsänderungen"_s, neuesEdit(n(F::Richtungsaenderungen), 80));
        form->addRow(u"Seehöhe Start (m)"_s, neuesEdit(n(F::Starthoehe), 80));
        form->addRow(u"Seehöhe Ziel (m)"_s, neuesEdit(n(F::Zielhoehe), 80));
        form->addRow(u"Länge (m)"_s, neuesEdit(n(F::Laenge), 80));
        form->addRow(u"Startzeit"_s, neuesEdit(n(F::Startzeit), 80));
        auto* setzer = new QHBoxLayout;
        for (const auto& [name, text] :
             {std::pair{F::KurssetzerNachname, u"Nachname"_s}, std::pair{F::KurssetzerVorname, u"Vorname"_s},
              std::pair{F::KurssetzerVerein, u"Verein"_s}, std::pair{F::KurssetzerNation, u"Nation"_s}}) {
            QLineEdit* e = neuesEdit(n(name), name == F::KurssetzerNation ? 50 : 110);
            e->setPlaceholderText(text);
            setzer->addWidget(e);
        }
        form->addRow(u"Kurssetzer"_s, setzer);
        QTableWidget* vorlaeufer = personenTabelle(seite, n(u"VorlaeuferTabelle"_s), false);
        m_vorlaeufer[static_cast<std::size_t>(lauf - 1)] = vorlaeufer;
        auto* vorlaeuferSpalte = new QVBoxLayout;
        vorlaeuferSpalte->addWidget(vorlaeufer);
        vorlaeuferSpalte->addLayout(tabellenKnoepfe(seite, vorlaeufer, n(u"Vorlaeufer"_s), false));
        form->addRow(u"Vorläufer"_s, vorlaeuferSpalte);
        form->addRow(u"Wetter"_s, neuesEdit(n(F::Wetter)));
        form->addRow(u"Schnee"_s, neuesEdit(n(F::Schnee)));
        form->addRow(u"Temperatur Start (°C)"_s, neuesEdit(n(F::TemperaturStart), 80));
        form->addRow(u"Temperatur Ziel (°C)"_s, neuesEdit(n(F::TemperaturZiel), 80));
        reiter->addTab(seite, u"%1. Lauf"_s.arg(lauf));
    }

    // The penalty.
    auto* strafSeite = new QWidget(reiter);
    auto* strafe = new QFormLayout(strafSeite);
    strafe->addRow(u"F-Wert"_s, neuesEdit(F::FWert, 160));
    strafe->addRow(u"Höchstwert der Punkte"_s, neuesEdit(F::Hoechstwert, 160));
    strafe->addRow(u"Mindeststrafe"_s, neuesEdit(F::Mindeststrafe, 160));
    strafe->addRow(u"Höchststrafe"_s, neuesEdit(F::Hoechststrafe, 160));
    strafe->addRow(u"Zuschlag"_s, neuesEdit(F::Zuschlag, 160));
    auto* strafHinweis =
        new QLabel(u"Leere Felder gelten mit der grau angezeigten Vorgabe der Disziplin."_s, strafSeite);
    strafHinweis->setWordWrap(true);
    strafe->addRow(strafHinweis);
    reiter->addTab(strafSeite, u"Strafpunkte"_s);

    // Enter in an edit must not close the dialog in the middle of typing.
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"OKButton"_s);
    auto* abbrechen = new QPushButton(u"Abbrechen"_s, this);
    abbrechen->setObjectName(u"AbbrechenButton"_s);
    for (QPushButton* b : {ok, abbrechen})
        b->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TVerbandsdatenForm::OkClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);

    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(reiter);
    aussen->addLayout(knoepfe);
}

QLineEdit* TVerbandsdatenForm::edit(const QString& name) const {
    const auto it = m_edits.find(name);
    return it == m_edits.end() ? nullptr : it->second;
}

std::optional<TVerbandsRennen> TVerbandsdatenForm::VerbandsdatenBearbeiten(const TVerbandsRennen& rennen,
                                                                           const TWettkampfDaten& protokoll) {
    m_bisher = rennen;
    m_ergebnis.reset();
    FelderZeigen(VerbandsdatenFelder(rennen, protokoll));
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_ergebnis;
}

void TVerbandsdatenForm::FelderZeigen(const TVerbandsdatenFelder& felder) {
    m_felder = felder;
    for (const auto& [name, e] : m_edits) {
        e->setText(felder.text(name));
        const bool ausProtokoll = felder.AusProtokoll.count(name) > 0;
        e->setReadOnly(ausProtokoll);
        QPalette farben = palette();
        if (ausProtokoll)
            farben.setColor(QPalette::Base, farben.color(QPalette::Window).darker(108));
        e->setPalette(farben);
        e->setToolTip(ausProtokoll ? u"aus den Protokoll-Daten"_s : QString());
        const auto vorgabe = felder.Vorgaben.find(name);
        if (vorgabe != felder.Vorgaben.end())
            e->setPlaceholderText(vorgabe->second);
    }
    for (const auto& [name, b] : m_boxen)
        boxSetzen(b, felder.text(name));
    personenZeigen(m_jury, felder.Jury, true);
    for (std::size_t i = 0; i < m_vorlaeufer.size(); ++i)
        personenZeigen(m_vorlaeufer[i], felder.Vorlaeufer[i], false);
}

TVerbandsdatenFelder TVerbandsdatenForm::FelderLesen() const {
    TVerbandsdatenFelder felder;
    felder.AusProtokoll = m_felder.AusProtokoll;
    felder.Vorgaben = m_felder.Vorgaben;
    for (const auto& [name, e] : m_edits)
        felder.Texte[name] = e->text();
    for (const auto& [name, b] : m_boxen)
        felder.Texte[name] = boxCode(b);
    felder.Jury = personenLesen(m_jury, m_felder.Jury, true);
    for (std::size_t i = 0; i < m_vorlaeufer.size(); ++i)
        felder.Vorlaeufer[i] = personenLesen(m_vorlaeufer[i], m_felder.Vorlaeufer[i], false);
    return felder;
}

void TVerbandsdatenForm::OkClick() {
    QStringList probleme;
    m_ergebnis = VerbandsRennenAusFeldern(FelderLesen(), m_bisher, &probleme);
    if (!m_ergebnis) {
        ui().message(u"Die Verbandsdaten wurden nicht übernommen:\n\n"_s + probleme.join(u'\n'),
                     Interaction::programTitle());
        return;
    }
    accept();
}

// The defaults of the penalty figures follow the discipline.
void TVerbandsdatenForm::disziplinGewechselt() {
    for (const auto& [name, vorgabe] : StrafpunktVorgaben(boxCode(m_boxen[F::Disziplin])))
        if (QLineEdit* e = edit(name))
            e->setPlaceholderText(vorgabe);
}
