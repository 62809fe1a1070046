/*
 * Converts federation data between the structs of verbandsdaten.h and the JSON companion file, and
 * keeps the d.n.s. and d.n.f. flags of each competitor consistent. Each struct has a ...Lesen
 * function and a ...Schreiben function. The ...Lesen function draws its known keys out through a
 * Leser and stores the leftover keys in Weitere. The ...Schreiben function starts a Schreiber from
 * Weitere and adds only the fields that hold a value. BegleitdateiAbbild and BegleitdateiAusAbbild
 * wrap these at the root with a version key. The setters reach a starter record through the map,
 * change it, then drop it again if it ended up empty, and hundredths are turned into decimal text
 * and back without floating point.
 */
#include "verbandsdaten.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Written into every companion. On reading, only its presence as a number is checked, and that is
// what marks a file as a companion.
constexpr int Version = 1;
const QString VersionSchluessel = u"pistoraVerbandsdaten"_s;

// Reading: every known key is taken out of the object, so that what is left
// are the keys this program does not know, kept for writing.
class Leser {
public:
    // Works on its own copy of the object. Each getter removes its key whether or not the value
    // had the right type, so a mistyped known key is dropped rather than kept in rest().
    explicit Leser(QJsonObject objekt) : m_rest(std::move(objekt)) {}

    QJsonValue nehmen(const QString& schluessel) { return m_rest.take(schluessel); }

    QString text(const QString& schluessel) {
        const QJsonValue v = nehmen(schluessel);
        // A missing key or a value of another type gives an empty text, the same as no text at
        // all.
        return v.isString() ? v.toString() : QString();
    }
    // Whole numbers within the range of int; anything else is unset.
    std::optional<int> zahl(const QString& schluessel) { return ganzeZahl(nehmen(schluessel)); }
    std::optional<Hundertstel> hundertstel(const QString& schluessel) {
        const QJsonValue v = nehmen(schluessel);
        // The 1e12 bound keeps the product with 100 at no more than 1e14, inside int64. A value
        // such as 112.4, whose double times 100 may land a hair off 11240, still rounds to 11240.
        if (!v.isDouble() || !std::isfinite(v.toDouble()) || std::fabs(v.toDouble()) > 1e12)
            return std::nullopt;
        return std::llround(v.toDouble() * 100.0);
    }
    std::optional<int> zehntel(const QString& schluessel) {
        const QJsonValue v = nehmen(schluessel);
        // Tenths of a degree: -3.5 gives -35. The 1e6 bound keeps the product at no more than 1e7,
        // inside int.
        if (!v.isDouble() || !std::isfinite(v.toDouble()) || std::fabs(v.toDouble()) > 1e6)
            return std::nullopt;
        return int(std::lround(v.toDouble() * 10.0));
    }
    // A missing or non-object value gives an empty object, which the ...Lesen functions read as a
    // record with nothing set.
    QJsonObject objekt(const QString& schluessel) { return nehmen(schluessel).toObject(); }
    QJsonArray feld(const QString& schluessel) { return nehmen(schluessel).toArray(); }
    std::array<bool, 2> schalter(const QString& schluessel) {
        const QJsonArray a = feld(schluessel);
        // Index 0 is run 1 and index 1 is run 2. A short or missing array leaves the missing runs
        // false, and a non-bool element reads as false.
        return {a.size() > 0 && a[0].toBool(), a.size() > 1 && a[1].toBool()};
    }

    // The keys no getter took: what the program does not know, plus nothing it does.
    const QJsonObject& rest() const { return m_rest; }

    static std::optional<int> ganzeZahl(const QJsonValue& v) {
        if (!v.isDouble())
            return std::nullopt;
        const double d = v.toDouble();
        // Accepts only finite whole numbers up to 2e9 in magnitude, below the int limit of
        // 2147483647, so the cast cannot overflow. Values such as 3.5, the string "3" and null all
        // give unset.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2e9)
            return std::nullopt;
        return int(d);
    }

private:
    QJsonObject m_rest;
};

// Writing: the unknown keys first, then every known key that holds something.
class Schreiber {
public:
    // Starts from the kept unknown keys. Each insert of a known key replaces any key of the same
    // name.
    explicit Schreiber(const QJsonObject& weitere) : m_objekt(weitere) {}

    void text(const QString& schluessel, const QString& wert) {
        // Empty texts are left out, so a record with nothing set writes as an empty object, and
        // its parent in turn leaves that out.
        if (!wert.isEmpty())
            m_objekt.insert(schluessel, wert);
    }
    void zahl(const QString& schluessel, std::optional<int> wert) {
        if (wert)
            m_objekt.insert(schluessel, *wert);
    }
    void hundertstel(const QString& schluessel, std::optional<Hundertstel> wert) {
        // The inverse of Leser::hundertstel: 11240 is written as 112.4, -5 as -0.05.
        if (wert)
            m_objekt.insert(schluessel, double(*wert) / 100.0);
    }
    void zehntel(const QString& schluessel, std::optional<int> wert) {
        if (wert)
            m_objekt.insert(schluessel, double(*wert) / 10.0);
    }
    void schalter(const QString& schluessel, const std::array<bool, 2>& wert) {
        // Both flags false writes nothing. Reading a missing key gives both false again, so the
        // two states match.
        if (wert[0] || wert[1])
            m_objekt.insert(schluessel, QJsonArray{wert[0], wert[1]});
    }
    void objekt(const QString& schluessel, const QJsonObject& wert) {
        if (!wert.isEmpty())
            m_objekt.insert(schluessel, wert);
    }
    void feld(const QString& schluessel, const QJsonArray& wert) {
        if (!wert.isEmpty())
            m_objekt.insert(schluessel, wert);
    }
    // Inserts whatever it is given, even an empty or false value; the caller decides whether the
    // key belongs in the file.
    void wert(const QString& schluessel, const QJsonValue& inhalt) { m_objekt.insert(schluessel, inhalt); }
    QJsonObject objekt() const { return m_objekt; }

private:
    QJsonObject m_objekt;
};

TVerbandsPerson personLesen(const QJsonObject& o) {
    Leser l(o);
    TVerbandsPerson p;
    p.Funktion = l.text(u"funktion"_s);
    p.Nachname = l.text(u"nachname"_s);
    p.Vorname = l.text(u"vorname"_s);
    p.Verein = l.text(u"verein"_s);
    p.Verband = l.text(u"verband"_s);
    p.Nation = l.text(u"nation"_s);
    p.Geschlecht = l.text(u"geschlecht"_s);
    p.Nummer = l.text(u"nummer"_s);
    // Whatever keys remain after the eight texts were taken travel along unchanged to the next
    // write.
    p.Weitere = l.rest();
    return p;
}

QJsonObject personSchreiben(const TVerbandsPerson& p) {
    Schreiber s(p.Weitere);
    s.text(u"funktion"_s, p.Funktion);
    s.text(u"nachname"_s, p.Nachname);
    s.text(u"vorname"_s, p.Vorname);
    s.text(u"verein"_s, p.Verein);
    s.text(u"verband"_s, p.Verband);
    s.text(u"nation"_s, p.Nation);
    s.text(u"geschlecht"_s, p.Geschlecht);
    s.text(u"nummer"_s, p.Nummer);
    return s.objekt();
}

std::vector<TVerbandsPerson> personenLesen(const QJsonArray& a) {
    std::vector<TVerbandsPerson> personen;
    // Entries that are not objects are skipped, so the result can be shorter than the array.
    for (const QJsonValue& v : a)
        if (v.isObject())
            personen.push_back(personLesen(v.toObject()));
    return personen;
}

QJsonArray personenSchreiben(const std::vector<TVerbandsPerson>& personen) {
    QJsonArray a;
    for (const TVerbandsPerson& p : personen)
        a.append(personSchreiben(p));
    return a;
}

TLaufdaten laufLesen(const QJsonObject& o) {
    Leser l(o);
    TLaufdaten d;
    d.Kursname = l.text(u"kursname"_s);
    d.Homologation = l.text(u"homologation"_s);
    d.Tore = l.zahl(u"tore"_s);
    d.Richtungsaenderungen = l.zahl(u"richtungsaenderungen"_s);
    d.Starthoehe = l.zahl(u"starthoehe"_s);
    d.Zielhoehe = l.zahl(u"zielhoehe"_s);
    d.Laenge = l.zahl(u"laenge"_s);
    // A missing or malformed course setter reads as a person with nothing set.
    d.Kurssetzer = personLesen(l.objekt(u"kurssetzer"_s));
    d.Vorlaeufer = personenLesen(l.feld(u"vorlaeufer"_s));
    d.Startzeit = l.text(u"startzeit"_s);
    d.Wetter = l.text(u"wetter"_s);
    d.Schnee = l.text(u"schnee"_s);
    d.TemperaturStart = l.zehntel(u"temperaturStart"_s);
    d.TemperaturZiel = l.zehntel(u"temperaturZiel"_s);
    d.Weitere = l.rest();
    return d;
}

QJsonObject laufSchreiben(const TLaufdaten& d) {
    Schreiber s(d.Weitere);
    s.text(u"kursname"_s, d.Kursname);
    s.text(u"homologation"_s, d.Homologation);
    s.zahl(u"tore"_s, d.Tore);
    s.zahl(u"richtungsaenderungen"_s, d.Richtungsaenderungen);
    s.zahl(u"starthoehe"_s, d.Starthoehe);
    s.zahl(u"zielhoehe"_s, d.Zielhoehe);
    s.zahl(u"laenge"_s, d.Laenge);
    // A course setter with nothing set and an empty forerunner list write no key at all:
    // personSchreiben gives an empty object, and Schreiber skips empty values.
    s.objekt(u"kurssetzer"_s, personSchreiben(d.Kurssetzer));
    s.feld(u"vorlaeufer"_s, personenSchreiben(d.Vorlaeufer));
    s.text(u"startzeit"_s, d.Startzeit);
    s.text(u"wetter"_s, d.Wetter);
    s.text(u"schnee"_s, d.Schnee);
    s.zehntel(u"temperaturStart"_s, d.TemperaturStart);
    s.zehntel(u"temperaturZiel"_s, d.TemperaturZiel);
    return s.objekt();
}

TStrafpunktRegeln regelnLesen(const QJsonObject& o) {
    Leser l(o);
    TStrafpunktRegeln r;
    r.FWert = l.hundertstel(u"fWert"_s);
    r.Hoechstwert = l.hundertstel(u"hoechstwert"_s);
    r.Mindeststrafe = l.hundertstel(u"mindeststrafe"_s);
    r.Hoechststrafe = l.hundertstel(u"hoechststrafe"_s);
    r.Zuschlag = l.hundertstel(u"zuschlag"_s);
    r.Weitere = l.rest();
    return r;
}

QJsonObject regelnSchreiben(const TStrafpunktRegeln& r) {
    Schreiber s(r.Weitere);
    s.hundertstel(u"fWert"_s, r.FWert);
    s.hundertstel(u"hoechstwert"_s, r.Hoechstwert);
    s.hundertstel(u"mindeststrafe"_s, r.Mindeststrafe);
    s.hundertstel(u"hoechststrafe"_s, r.Hoechststrafe);
    s.hundertstel(u"zuschlag"_s, r.Zuschlag);
    return s.objekt();
}

TVerbandsRennen rennenLesen(const QJsonObject& o) {
    Leser l(o);
    TVerbandsRennen r;
    r.RennId = l.text(u"rennId"_s);
    r.Codex = l.text(u"codex"_s);
    r.Nation = l.text(u"nation"_s);
    r.Disziplin = l.text(u"disziplin"_s);
    r.Kategorie = l.text(u"kategorie"_s);
    r.Geschlecht = l.text(u"geschlecht"_s);
    r.Saison = l.zahl(u"saison"_s);
    // An empty or malformed date text gives an invalid QDate, which rennenSchreiben then leaves
    // out.
    r.Datum = QDate::fromString(l.text(u"datum"_s), Qt::ISODate);
    r.Rennname = l.text(u"rennname"_s);
    r.Ort = l.text(u"ort"_s);
    r.Veranstalter = l.text(u"veranstalter"_s);
    r.Zeitmessung = l.text(u"zeitmessung"_s);
    r.Auswertung = l.text(u"auswertung"_s);
    r.Punkteliste = l.text(u"punkteliste"_s);
    const std::optional<int> laeufe = l.zahl(u"anzahlLaeufe"_s);
    // An unset value and every value other than 1 give two runs. rennenSchreiben writes the key
    // only when it differs from 2, so a two-run race has no such key.
    r.AnzahlLaeufe = laeufe == 1 ? 1 : 2;
    r.Jury = personenLesen(l.feld(u"jury"_s));
    const QJsonArray laeufeFeld = l.feld(u"laeufe"_s);
    // Only the first two entries count. A missing run keeps its default data, and a non-object
    // entry reads as an empty run.
    for (qsizetype i = 0; i < 2 && i < laeufeFeld.size(); ++i)
        r.Laeufe[std::size_t(i)] = laufLesen(laeufeFeld[i].toObject());
    r.Strafpunkte = regelnLesen(l.objekt(u"strafpunkte"_s));
    // A missing or non-bool value reads as false. The key is written only when it is true.
    r.PunkteSpalte = l.nehmen(u"punkteSpalte"_s).toBool();
    r.Weitere = l.rest();
    return r;
}

QJsonObject rennenSchreiben(const TVerbandsRennen& r) {
    Schreiber s(r.Weitere);
    s.text(u"rennId"_s, r.RennId);
    s.text(u"codex"_s, r.Codex);
    s.text(u"nation"_s, r.Nation);
    s.text(u"disziplin"_s, r.Disziplin);
    s.text(u"kategorie"_s, r.Kategorie);
    s.text(u"geschlecht"_s, r.Geschlecht);
    s.zahl(u"saison"_s, r.Saison);
    if (r.Datum.isValid())
        s.text(u"datum"_s, r.Datum.toString(Qt::ISODate));
    s.text(u"rennname"_s, r.Rennname);
    s.text(u"ort"_s, r.Ort);
    s.text(u"veranstalter"_s, r.Veranstalter);
    s.text(u"zeitmessung"_s, r.Zeitmessung);
    s.text(u"auswertung"_s, r.Auswertung);
    s.text(u"punkteliste"_s, r.Punkteliste);
    if (r.AnzahlLaeufe != 2)
        s.zahl(u"anzahlLaeufe"_s, r.AnzahlLaeufe);
    s.feld(u"jury"_s, personenSchreiben(r.Jury));
    const QJsonObject lauf1 = laufSchreiben(r.Laeufe[0]);
    const QJsonObject lauf2 = laufSchreiben(r.Laeufe[1]);
    // Both runs are written together when either holds something, so an empty run 1 still occupies
    // index 0 and run 2 stays at index 1.
    if (!lauf1.isEmpty() || !lauf2.isEmpty())
        s.feld(u"laeufe"_s, QJsonArray{lauf1, lauf2});
    s.objekt(u"strafpunkte"_s, regelnSchreiben(r.Strafpunkte));
    if (r.PunkteSpalte)
        s.wert(u"punkteSpalte"_s, true);
    return s.objekt();
}

// Fills st and returns its start number. A record without a positive whole start number gives
// unset and returns before st is touched, and the caller drops it.
std::optional<std::int32_t> starterLesen(const QJsonObject& o, TVerbandsStarter& st) {
    Leser l(o);
    const std::optional<int> nummer = Leser::ganzeZahl(l.nehmen(u"startnummer"_s));
    if (!nummer || *nummer <= 0)
        return std::nullopt;
    st.NichtAngetreten = l.schalter(u"nichtAngetreten"_s);
    st.NichtImZiel = l.schalter(u"nichtImZiel"_s);
    const QJsonArray tore = l.feld(u"disqualifikationsTor"_s);
    for (qsizetype i = 0; i < 2 && i < tore.size(); ++i)
        st.DisqualifikationsTor[std::size_t(i)] = Leser::ganzeZahl(tore[i]);
    st.DsvCode = l.text(u"dsvCode"_s);
    st.FisCode = l.text(u"fisCode"_s);
    st.Nation = l.text(u"nation"_s);
    st.Verband = l.text(u"verband"_s);
    st.Nachname = l.text(u"nachname"_s);
    st.Vorname = l.text(u"vorname"_s);
    st.Listenpunkte = l.hundertstel(u"listenpunkte"_s);
    st.Weitere = l.rest();
    return nummer;
}

QJsonObject starterSchreiben(std::int32_t nummer, const TVerbandsStarter& st) {
    Schreiber s(st.Weitere);
    s.zahl(u"startnummer"_s, nummer);
    s.schalter(u"nichtAngetreten"_s, st.NichtAngetreten);
    s.schalter(u"nichtImZiel"_s, st.NichtImZiel);
    // Unset gates are written as null so each run keeps its index. A gate only in run 2 gives
    // [null, 12], which reads back the same way.
    if (st.DisqualifikationsTor[0] || st.DisqualifikationsTor[1]) {
        QJsonArray tore;
        for (const std::optional<int>& tor : st.DisqualifikationsTor)
            tore.append(tor ? QJsonValue(*tor) : QJsonValue(QJsonValue::Null));
        s.feld(u"disqualifikationsTor"_s, tore);
    }
    s.text(u"dsvCode"_s, st.DsvCode);
    s.text(u"fisCode"_s, st.FisCode);
    s.text(u"nation"_s, st.Nation);
    s.text(u"verband"_s, st.Verband);
    s.text(u"nachname"_s, st.Nachname);
    s.text(u"vorname"_s, st.Vorname);
    s.hundertstel(u"listenpunkte"_s, st.Listenpunkte);
    return s.objekt();
}

TVerbandsStarter& starterFuer(TVerbandsdaten& daten, std::int32_t startNummer) {
    // operator[] inserts an empty record for an unknown number. Callers follow with aufraeumen, so
    // clearing a flag of an unknown number leaves no entry behind.
    return daten.Starter[startNummer];
}

// A record that holds nothing any more is dropped, so that marking and
// unmarking leaves the companion as it was.
void aufraeumen(TVerbandsdaten& daten, std::int32_t startNummer) {
    const auto it = daten.Starter.find(startNummer);
    if (it != daten.Starter.end() && it->second.leer())
        daten.Starter.erase(it);
}

int laufIndex(int lauf) {
    // Run 1 is index 0. Every other value, including 0 or 3, maps to index 1, so the two-element
    // arrays are never indexed out of range.
    return lauf == 1 ? 0 : 1;
}

} // namespace

const TVerbandsStarter& TVerbandsdaten::StarterDaten(std::int32_t startNummer) const {
    // The static empty record lives for the whole program, so the returned reference stays valid.
    // A reference into the map stays valid only until that entry is erased.
    static const TVerbandsStarter ohne;
    const auto it = Starter.find(startNummer);
    return it == Starter.end() ? ohne : it->second;
}

void NichtAngetretenSetzen(TVerbandsdaten& daten, std::int32_t startNummer, int lauf, bool wert) {
    TVerbandsStarter& st = starterFuer(daten, startNummer);
    // Marking d.n.s. for run 2 clears that run's d.n.f. only. Unmarking changes nothing else, and
    // if no field is left set the record is removed.
    st.NichtAngetreten[std::size_t(laufIndex(lauf))] = wert;
    if (wert)
        st.NichtImZiel[std::size_t(laufIndex(lauf))] = false;
    aufraeumen(daten, startNummer);
}

void NichtImZielSetzen(TVerbandsdaten& daten, std::int32_t startNummer, int lauf, bool wert) {
    TVerbandsStarter& st = starterFuer(daten, startNummer);
    st.NichtImZiel[std::size_t(laufIndex(lauf))] = wert;
    if (wert)
        st.NichtAngetreten[std::size_t(laufIndex(lauf))] = false;
    aufraeumen(daten, startNummer);
}

void ZeitGespeichert(TVerbandsdaten& daten, std::int32_t startNummer, int lauf) {
    // Never creates a record, because a stored time only clears flags and has nothing to add.
    const auto it = daten.Starter.find(startNummer);
    if (it == daten.Starter.end())
        return;
    it->second.NichtAngetreten[std::size_t(laufIndex(lauf))] = false;
    it->second.NichtImZiel[std::size_t(laufIndex(lauf))] = false;
    aufraeumen(daten, startNummer);
}

QString BegleitdateiName(const QString& startlistenDatei) {
    const QString endung = u".stlst"_s;
    QString name = startlistenDatei;
    // The match ignores case: "Lauf.STLST" gives "Lauf.pistora.json", while "Lauf.txt" gives
    // "Lauf.txt.pistora.json".
    if (name.endsWith(endung, Qt::CaseInsensitive))
        name.chop(endung.size());
    return name + u".pistora.json"_s;
}

QByteArray BegleitdateiAbbild(const TVerbandsdaten& daten) {
    QJsonObject wurzel = daten.Weitere;
    // Set after the unknown root keys were copied, so it always holds this program's version. The
    // race and the starters are then added only when they hold something.
    wurzel.insert(VersionSchluessel, Version);
    const QJsonObject rennen = rennenSchreiben(daten.Rennen);
    if (!rennen.isEmpty())
        wurzel.insert(u"rennen"_s, rennen);
    QJsonArray starter;
    // std::map iterates by ascending start number, so the starter array comes out sorted by
    // number.
    for (const auto& [nummer, st] : daten.Starter)
        starter.append(starterSchreiben(nummer, st));
    if (!starter.isEmpty())
        wurzel.insert(u"starter"_s, starter);
    return QJsonDocument(wurzel).toJson(QJsonDocument::Indented);
}

std::optional<TVerbandsdaten> BegleitdateiAusAbbild(QByteArrayView inhalt, QString* fehler) {
    // Only a parse error or a missing numeric version key makes the read fail. Every later problem
    // is absorbed by the lenient getters.
    const auto scheitern = [fehler](const QString& grund) -> std::optional<TVerbandsdaten> {
        if (fehler)
            *fehler = grund;
        return std::nullopt;
    };
    QJsonParseError pruefung;
    const QJsonDocument dokument = QJsonDocument::fromJson(inhalt.toByteArray(), &pruefung);
    if (pruefung.error != QJsonParseError::NoError)
        return scheitern(u"Die Verbandsdaten sind kein gültiges JSON (Zeichen %1: %2)."_s.arg(pruefung.offset)
                             .arg(pruefung.errorString()));
    // A JSON array, or an object without a numeric version key, is refused as not a companion.
    if (!dokument.isObject() || !dokument.object().value(VersionSchluessel).isDouble())
        return scheitern(u"Die Datei enthält keine Verbandsdaten von Pistora."_s);

    Leser l(dokument.object());
    // Taken out so the version does not end up among the unknown keys. It is written anew from
    // Version on every save.
    l.nehmen(VersionSchluessel);
    TVerbandsdaten daten;
    daten.Rennen = rennenLesen(l.objekt(u"rennen"_s));
    for (const QJsonValue& v : l.feld(u"starter"_s)) {
        TVerbandsStarter st;
        // Non-object entries read as empty objects; having no start number, they are skipped.
        const std::optional<std::int32_t> nummer = starterLesen(v.toObject(), st);
        // A start number given twice: the first record counts.
        if (nummer && !daten.Starter.contains(*nummer))
            daten.Starter.emplace(*nummer, std::move(st));
    }
    daten.Weitere = l.rest();
    return daten;
}

QString HundertstelText(Hundertstel wert) {
    const bool negativ = wert < 0;
    const Hundertstel betrag = negativ ? -wert : wert;
    // Integer division and remainder on the absolute value: 7 gives "0.07", 100 gives "1.00".
    return (negativ ? u"-"_s : QString()) + QString::number(betrag / 100) + u'.' +
           QString::number(betrag % 100).rightJustified(2, u'0');
}

std::optional<Hundertstel> HundertstelAusText(QStringView text) {
    // Accepts digits with an optional leading minus and at most one point followed by one or two
    // digits. "+3", "1,5", ".5", "12." and "-" alone all give unset.
    text = text.trimmed();
    bool negativ = false;
    if (text.startsWith(u'-')) {
        negativ = true;
        text = text.mid(1);
    }
    const qsizetype punkt = text.indexOf(u'.');
    const QStringView ganz = punkt < 0 ? text : text.left(punkt);
    const QStringView bruch = punkt < 0 ? QStringView() : text.mid(punkt + 1);
    // At most 12 integer digits keep the result below 1e14, so the int64 cannot overflow. More
    // than two fraction digits are refused rather than rounded.
    if (ganz.isEmpty() || ganz.size() > 12 || bruch.size() > 2 || (punkt >= 0 && bruch.isEmpty()))
        return std::nullopt;
    Hundertstel wert = 0;
    for (QChar c : ganz) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        wert = wert * 10 + (c.unicode() - u'0');
    }
    Hundertstel nachkomma = 0;
    for (qsizetype i = 0; i < 2; ++i) {
        // A single fraction digit is padded with a zero: "112.4" gives a fraction of 40, and 11200
        // + 40 = 11240.
        const QChar c = i < bruch.size() ? bruch[i] : u'0';
        if (c < u'0' || c > u'9')
            return std::nullopt;
        nachkomma = nachkomma * 10 + (c.unicode() - u'0');
    }
    wert = wert * 100 + nachkomma;
    return negativ ? -wert : wert;
}
