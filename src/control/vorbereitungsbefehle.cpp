// The commands of the control window that prepare the start list before the
// race: the import from a text file and the numbering by classes.

#include "controlform.h"

#include "federation/startnummern.h"
#include "model/startfolge.h"
#include "model/startliste.h"
#include "platform/interaction.h"
#include "preparation/importfilterdialog.h"
#include "preparation/startfolgeform.h"
#include "preparation/startlistenimport.h"
#include "timing/racetimeform.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace {
void melden(const QString& text) {
    ui().message(text, Interaction::programTitle());
}

// The four answers of the safety question and the sorts each one stands for.
const QString AeltesteZuerst = u"12345"_s;
const QString JuengsteZuerst = u"67890"_s;
const QString Alphabetisch = u"09876"_s;
const QString Eingabefolge = u"54321"_s;

QString nummernListe(const QList<std::int32_t>& nummern) {
    QStringList texte;
    for (const std::int32_t n : nummern)
        texte << QString::number(n);
    return texte.join(u", "_s);
}

// Why a read does not look like a start list, and the question whether to
// take it all the same.
QString ImportZweifelText(const StartlistenImport& gelesen, QChar trennzeichen) {
    QString grund = gelesen.importiert == 0
                        ? u"Die Datei ergab keinen gültigen Starter"_s
                        : u"Die Datei ergab mehr fehlerhafte Zeilen als gültige Starter"_s;
    grund += u" ("_s + QString::number(gelesen.importiert) + u" Starter, "_s +
             QString::number(gelesen.fehlerhaft) + u" fehlerhafte Zeilen"_s;
    if (gelesen.ersteFehlerZeile > 0)
        grund += u", erste fehlerhafte Zeile: "_s + QString::number(gelesen.ersteFehlerZeile);
    grund += u").\nBitte Trennzeichen ("_s + TrennzeichenName(trennzeichen) +
             u") und Spalten im Import-Format prüfen.\n\n"_s;
    return grund + u"Die aktuelle Startliste bleibt erhalten. Trotzdem die aktuelle Startliste durch "_s +
           u"die gelesenen Starter ersetzen?"_s;
}

// The highest first number and the most free numbers between two classes: the
// numbers of any list then stay far below the largest start number a record holds.
constexpr std::int32_t HoechsteErsteNummer = 99999;
constexpr std::int32_t HoechsteFreieNummern = 999;

// A number as typed: nothing or no number takes `ersatz`; a number too large
// for the int32 counts as too large (the caller's range check says so).
std::int64_t grosseZahlOder(const std::optional<QString>& antwort, std::int64_t ersatz) {
    if (!antwort)
        return ersatz;
    bool ok = false;
    const qlonglong wert = antwort->trimmed().toLongLong(&ok);
    if (ok)
        return wert;
    // Digits beyond even 64 bits are still a number, only far too large.
    const QString t = antwort->trimmed();
    const bool ziffern = !t.isEmpty() && std::all_of(t.begin() + (t.startsWith(u'-') ? 1 : 0), t.end(),
                                                     [](QChar c) { return c.isDigit(); });
    if (ziffern && t.size() > 1)
        return t.startsWith(u'-') ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    return ersatz;
}

// A time or a start index in either run: the list is no longer one to renumber.
bool zeitenOderStartIndizes(const TStartListe& liste) {
    return StartIndexVorhanden(liste) || std::any_of(liste.begin(), liste.end(), [](const TStarter& s) {
               return s.ZeitErsterLauf != 0 || s.ZeitZweiterLauf != 0;
           });
}

// The start number of every record, to tell whether the command changed any.
// Records are relinked, never moved, by the sorts.
using NummernStand = std::unordered_map<const TStarter*, std::int32_t>;
NummernStand nummernStand(const TStartListe& liste) {
    NummernStand stand;
    for (const TStarter& s : liste)
        stand.emplace(&s, s.StartNummer);
    return stand;
}
} // namespace

void TControlForm::StartfolgeFehlerMelden(std::int32_t fehler) {
    switch (fehler) {
    case StartfolgeFehler::StartIndexGesetzt:
        melden(u"Aktion abgebrochen, Startliste enthält bereits Zeiteinträge oder Startindizes!"_s);
        break;
    case StartfolgeFehler::KriteriumVerfehlt:
    case StartfolgeFehler::NichtEingeordnet:
        melden(u"Aktion abgebrochen, nicht alle Starter entsprechen den notwendigen Sortierkriterien!"_s);
        break;
    case StartfolgeFehler::KlassenUnvollstaendig:
        melden(
            u"Aktion abgebrochen, bitte ALLE vorhandenen Wertungsklassen in gewünschte Reihenfolge setzen!"_s);
        break;
    default:
        break;
    }
}

void TControlForm::listeErsetzt(Filter filter) {
    AktuellerStarter = nullptr;
    starterFelderLeeren();
    startListeGeaendert(filter);
    onlineFensterAktualisieren();
}

void TControlForm::DSVTextImport() {
    DSVTextDateiLaden();
}

// The old list is replaced only once the whole file was read: a file that
// cannot be opened or read leaves it as it was, and so does a read that looks
// like a wrong layout, unless the operator takes it all the same. The file is
// read before the layout dialog, which shows its first rows.
void TControlForm::DSVTextDateiLaden() {
    if (!ui().question(u"Die aktuelle Startliste ist evtl. noch nicht gespeichert! Trotzdem öffnen?"_s,
                       u"Startliste öffnen"_s))
        return;
    const QString datei =
        ui().openFileName({u"Öffnen"_s, u"DSV Textdateien (*.txt *.csv)|*.txt;*.csv"_s, {}, {}});
    if (datei.isEmpty())
        return;
    QString text;
    const int code = ImportTextLesen(datei, text);
    if (code == 1) {
        melden(u"Fehler beim Öffnen der DSV Textdatei"_s);
        return;
    }
    if (code != 0) {
        melden(u"Fehler beim Lesen der DSV Textdatei"_s);
        return;
    }
    TImportFilter filter;
    QChar trennzeichen = Tabulator;
    if (!m_fenster.importFilterDialog->ImportFilterDefinieren(filter, text, &trennzeichen))
        return;
    // Without a class column there is nothing to take from the file.
    const bool ausDatei =
        HatKlassenSpalte(filter) &&
        ui().question(u"Wertungsklassen aus Datei verwenden? (andernfalls erfolgt die Zuordnung entsprechend "
                      u"der unter \"Wettkampf\" geladenen Einteilung)"_s,
                      u"Zuordnung der Wertungsklassen"_s, true);

    TWettkampf& wettkampf = m_dokument.wettkampf;
    StartlistenImport gelesen =
        StartlisteAusText(text, filter, ausDatei ? KlassenHerkunft::AusDatei : KlassenHerkunft::NachJahrgang,
                          wettkampf.KlassenListe, trennzeichen);
    if (!ImportPlausibel(gelesen) &&
        !ui().question(ImportZweifelText(gelesen, trennzeichen), u"Startliste importieren"_s))
        return;

    // Nobody may point into the records that go now.
    AktuellerStarter = nullptr;
    m_dokument.startListe.swap(gelesen.starter);
    // The competitors' additions belonged to the numbers of the list that
    // went; a number of the new list may be someone else. The race's own
    // federation data stay, as its protocol data do.
    m_dokument.verbandsdaten.Starter.clear();
    if (ausDatei)
        KlassenAusStartListe(wettkampf.KlassenListe, m_dokument.startListe);
    StartlisteSichern();
    // The online window reads the competition from the race document itself.
    listeErsetzt(Filter::Zuruecksetzen);
    QString meldung = QString::number(gelesen.importiert) + u" Starter importiert, "_s +
                      QString::number(gelesen.fehlerhaft) + u" fehlerhafte Zeilen"_s;
    const QList<std::int32_t> doppelt = DoppelteStartnummern(m_dokument.startListe);
    if (!doppelt.isEmpty())
        meldung += u"\n\nDoppelt vergebene Startnummern: "_s + nummernListe(doppelt);
    melden(meldung);
}

// Sorts, class order and numbers; a step that succeeded stays in effect when a
// later one is refused. The bibs are handed out with the new numbers at once,
// so the backup copy is written when the numbers changed: a restart after a
// crash must not bring back the old numbers. A command that numbered nothing
// (an empty list, a refusal) leaves the backup copy as it is.
void TControlForm::StartNummernNeuVergeben() {
    const QString frage = u"ACHTUNG!\rStartliste darf noch keine Zeiten enthalten!\r"_s +
                          u"Startnummern dürfen noch nicht ausgegeben sein!"_s + u"\r"_s + u"\r"_s +
                          u"Nummerierung in der Wertungsklasse:"_s + u"\r"_s +
                          u"beginnt mit Ältestem -> 12345 eingeben"_s + u"\r"_s +
                          u"beginnt mit Jüngstem -> 67890 eingeben"_s + u"\r"_s +
                          u"erfolgt alphabetisch -> 09876 eingeben"_s + u"\r"_s +
                          u"nach Eingabefolge -> 54321 eingeben"_s + u"\r"_s;
    const QString code = ui().input(u"Sicherheitsabfrage"_s, frage, QString()).value_or(QString());
    if (code != AeltesteZuerst && code != JuengsteZuerst && code != Alphabetisch && code != Eingabefolge)
        return;

    const std::int64_t ersteEingabe =
        grosseZahlOder(ui().input(u"Startnummernvergabe"_s, u"Beginnend mit Startnummer:"_s, u"1"_s), 1);
    const std::int64_t freiEingabe = grosseZahlOder(
        ui().input(u"Startnummernvergabe"_s, u"Anzahl freier Startnummern zwischen den Klassen:"_s, u"5"_s),
        5);
    if (ersteEingabe > HoechsteErsteNummer) {
        melden(u"Die erste Startnummer darf höchstens %1 sein! Die Startnummern wurden nicht vergeben."_s.arg(
            HoechsteErsteNummer));
        return;
    }
    if (freiEingabe > HoechsteFreieNummern) {
        melden(u"Zwischen den Klassen dürfen höchstens %1 Startnummern frei bleiben! Die Startnummern wurden "
               u"nicht vergeben."_s.arg(HoechsteFreieNummern));
        return;
    }
    const auto ersteNummer = static_cast<std::int32_t>(std::max<std::int64_t>(1, ersteEingabe));
    const auto schritt = static_cast<std::int32_t>(freiEingabe < 0 ? 1 : freiEingabe + 1);

    TStartListe& liste = m_dokument.startListe;
    const auto vorher = nummernStand(liste);
    // The additions follow their competitors to the new numbers.
    const TStartnummernVorher nummernVorher = StartnummernMerken(liste);
    std::int32_t fehler = StartfolgeFehler::Keiner;
    if (code != Eingabefolge)
        fehler = AlphabetischSortieren(liste);
    else if (zeitenOderStartIndizes(liste))
        fehler = StartfolgeFehler::StartIndexGesetzt;
    if (fehler == StartfolgeFehler::Keiner && code == AeltesteZuerst)
        fehler = NachJahrgangSortieren(liste, 3);
    if (fehler == StartfolgeFehler::Keiner && code == JuengsteZuerst)
        fehler = NachJahrgangSortieren(liste, 2);
    if (fehler == StartfolgeFehler::Keiner)
        m_fenster.startfolgeForm->KlassenfolgeFestlegen(liste, fehler);
    // However the dialog ended, and whatever a device stored while it was open:
    // a list with times is never renumbered.
    if (fehler == StartfolgeFehler::Keiner && zeitenOderStartIndizes(liste))
        fehler = StartfolgeFehler::StartIndexGesetzt;
    if (fehler == StartfolgeFehler::Keiner)
        StartNummernVergeben(liste, ersteNummer, schritt);

    if (nummernStand(liste) != vorher) {
        StartnummernNachziehen(m_dokument.verbandsdaten, nummernVorher);
        StartlisteSichern();
    }
    listeErsetzt(Filter::Zuruecksetzen);
    StartfolgeFehlerMelden(fehler);
}
