/*
 * Reads DSV points lists, which are fixed-width text records of 106 columns, either from one text
 * file or from the DSVSA, DSVA and DSVKA text files in a zip archive. It matches a start list
 * against one list and writes the matches into the federation data. PunktelistenLesen opens the
 * file, PunktelistenAusDaten picks the files to read, and PunktelisteLesen parses one list line by
 * line through satzLesen. PunktelisteAbgleichen indexes the list by last name, year of birth and
 * gender, then tests every way a starter's name can be split. AbgleichUebernehmen copies only
 * unique matches. StammdatenAusPunkteliste turns list entries into master-data persons.
 */
#include "punkteliste.h"

#include "zipdatei.h"

#include "platform/codepage.h"

#include <QFile>
#include <QFileInfo>

#include <unordered_map>

using namespace Qt::StringLiterals;

namespace {

// Columns, counted from 1: code 1–10, last name 11–30, first name 31–44, year 45–54, club 55–84,
// association 85–94, points 95–104, a blank at 105 and gender at 106.
constexpr qsizetype SatzLaenge = 106;
// A last or first name that fills its whole width may be cut off; matching then accepts longer
// full names that start with it.
constexpr qsizetype NachnameBreite = 20;
constexpr qsizetype VornameBreite = 14;

// `spalte` counts from 1. A field running past the line's end comes out shorter or empty.
QString feld(QStringView zeile, qsizetype spalte, qsizetype breite) {
    return zeile.mid(spalte - 1, breite).trimmed().toString();
}

bool nurZiffern(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// One data line; empty when it is not a valid record.
std::optional<TListenEintrag> satzLesen(QStringView zeile) {
    // Rejected when the line is shorter than a record, has anything but blanks after column 106,
    // or has no blank at column 105.
    if (zeile.size() < SatzLaenge || !zeile.mid(SatzLaenge).trimmed().isEmpty() || zeile[104] != u' ')
        return std::nullopt;
    TListenEintrag e;
    e.Code = feld(zeile, 1, 10);
    const QString jahr = feld(zeile, 45, 10);
    const QString punkte = feld(zeile, 95, 10);
    const QChar geschlecht = zeile[105];
    // Code and year must be digits, the year exactly four of them, and the gender M or F.
    if (!nurZiffern(e.Code) || !nurZiffern(jahr) || jahr.size() != 4 ||
        (geschlecht != u'M' && geschlecht != u'F'))
        return std::nullopt;
    e.Nachname = feld(zeile, 11, NachnameBreite);
    e.Vorname = feld(zeile, 31, VornameBreite);
    e.Jahrgang = jahr.toInt();
    e.Verein = feld(zeile, 55, 30);
    e.Verband = feld(zeile, 85, 10);
    // A blank points field leaves Punkte empty. Unreadable or negative points reject the whole
    // line.
    if (!punkte.isEmpty()) {
        e.Punkte = HundertstelAusText(punkte);
        if (!e.Punkte || *e.Punkte < 0)
            return std::nullopt;
    }
    e.Geschlecht = char(geschlecht.unicode());
    if (e.Nachname.isEmpty())
        return std::nullopt;
    return e;
}

// Drops the directory and a ".txt" ending, then upper-cases: "dsva1234.txt" becomes "DSVA1234".
QString listenName(const QString& dateiName) {
    QString name = QFileInfo(dateiName).fileName();
    if (name.endsWith(u".txt"_s, Qt::CaseInsensitive))
        name.chop(4);
    return name.toUpper();
}

// A ".txt" file whose name starts with DSVSA, DSVA or DSVKA, in any letter case.
bool istListenDatei(const QString& name) {
    const QString n = QFileInfo(name).fileName();
    return n.endsWith(u".txt"_s, Qt::CaseInsensitive) &&
           (n.startsWith(u"DSVSA"_s, Qt::CaseInsensitive) || n.startsWith(u"DSVA"_s, Qt::CaseInsensitive) ||
            n.startsWith(u"DSVKA"_s, Qt::CaseInsensitive));
}

// Names as the master data compares them: Windows-1252 bytes, a to z folded,
// blanks collapsed.
std::string vergleichsform(QStringView text) {
    return GrossbuchstabenAZ(toAnsi(text.toString().simplified()));
}

// Index key. `nachname` is the list spelling in comparison form, so equal keys need equal last
// names, years and genders.
struct Schluessel {
    std::string nachname; // at most the list's 20 columns
    std::int32_t jahrgang;
    char geschlecht;
    bool operator==(const Schluessel&) const = default;
};

struct SchluesselHash {
    std::size_t operator()(const Schluessel& s) const {
        return std::hash<std::string>{}(s.nachname) ^ (std::size_t(s.jahrgang) * 31u) ^
               std::size_t(s.geschlecht);
    }
};

// `position` indexes liste.Eintraege; the names are in comparison form.
struct Vergleichseintrag {
    std::size_t position;
    std::string nachname;
    std::string vorname;
    bool nachnameVoll; // fills its columns: may be cut off
    bool vornameVoll;
};

// A full list column may hold a cut-off name: a 20-letter list name matches any longer full name
// that starts with it. Otherwise both names must be equal.
bool passt(const std::string& voll, const std::string& liste, bool abgeschnitten) {
    return abgeschnitten ? voll.starts_with(liste) : voll == liste;
}

} // namespace

// Blank lines are skipped, trailing CRs dropped, the trailer read for title and date. Every other
// line is a record or counts as faulty. The reserve estimates one record per 106 bytes.
TPunkteliste PunktelisteLesen(const QByteArray& inhalt, const QString& name) {
    TPunkteliste liste;
    liste.Name = listenName(name);
    const QString text = textDateiDekodieren(inhalt);
    liste.Eintraege.reserve(std::size_t(inhalt.size() / SatzLaenge + 1));
    for (QStringView zeile : QStringView(text).split(u'\n')) {
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        if (zeile.trimmed().isEmpty())
            continue;
        // The trailer: code 1000 on a line shorter than a record.
        if (zeile.size() < SatzLaenge && zeile.left(10).trimmed() == u"1000") {
            liste.Titel = feld(zeile, 11, 20);
            liste.Stand = QDate::fromString(feld(zeile, 31, 14), u"dd.MM.yyyy"_s);
            continue;
        }
        if (std::optional<TListenEintrag> e = satzLesen(zeile))
            liste.Eintraege.push_back(std::move(*e));
        else
            ++liste.FehlerhafteZeilen;
    }
    return liste;
}

std::optional<std::vector<TPunkteliste>> PunktelistenAusDaten(const QByteArray& inhalt,
                                                              const QString& dateiName, QString* fehler) {
    std::vector<TPunkteliste> listen;
    if (IstZipArchiv(inhalt)) {
        const std::optional<std::vector<TZipEintrag>> eintraege = ZipLesen(inhalt, fehler);
        if (!eintraege)
            return std::nullopt;
        // DSVSA before DSVA, so that neither prefix swallows the other.
        for (const QString& praefix : {u"DSVSA"_s, u"DSVA"_s, u"DSVKA"_s})
            for (const TZipEintrag& e : *eintraege) {
                const QString n = QFileInfo(e.Name).fileName();
                if (!istListenDatei(n) || !n.startsWith(praefix, Qt::CaseInsensitive))
                    continue;
                if (praefix == u"DSVA"_s && n.startsWith(u"DSVSA"_s, Qt::CaseInsensitive))
                    continue;
                listen.push_back(PunktelisteLesen(e.Inhalt, n));
            }
    } else {
        // Anything but a zip archive is read as a single list named after the file.
        listen.push_back(PunktelisteLesen(inhalt, dateiName));
    }
    // Lists without a single valid record are dropped; when none is left the call fails, naming
    // the file.
    std::erase_if(listen, [](const TPunkteliste& l) { return l.Eintraege.empty(); });
    if (listen.empty()) {
        if (fehler)
            *fehler = u"%1 enthält keine Punkteliste."_s.arg(QFileInfo(dateiName).fileName());
        return std::nullopt;
    }
    return listen;
}

std::optional<std::vector<TPunkteliste>> PunktelistenLesen(const QString& dateiName, QString* fehler) {
    QFile datei(dateiName);
    if (!datei.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = u"%1 kann nicht geöffnet werden: %2"_s.arg(dateiName, datei.errorString());
        return std::nullopt;
    }
    return PunktelistenAusDaten(datei.readAll(), dateiName, fehler);
}

std::vector<TAbgleichErgebnis> PunktelisteAbgleichen(const TStartListe& starter, const TPunkteliste& liste) {
    // Bucketed by key; one key may hold several entries, such as namesakes or repeated rows.
    std::unordered_map<Schluessel, std::vector<Vergleichseintrag>, SchluesselHash> index;
    index.reserve(liste.Eintraege.size());
    for (std::size_t i = 0; i < liste.Eintraege.size(); ++i) {
        const TListenEintrag& e = liste.Eintraege[i];
        Vergleichseintrag v{i, vergleichsform(e.Nachname), vergleichsform(e.Vorname),
                            e.Nachname.size() >= NachnameBreite, e.Vorname.size() >= VornameBreite};
        index[{v.nachname, e.Jahrgang, e.Geschlecht}].push_back(std::move(v));
    }

    std::vector<TAbgleichErgebnis> ergebnis;
    ergebnis.reserve(starter.size());
    for (const TStarter& s : starter) {
        TAbgleichErgebnis a;
        a.StartNummer = s.StartNummer;
        a.Name = fromAnsi(s.Name.view());
        const std::string kategorie = GrossbuchstabenAZ(s.Kategorie.view());
        // Category W searches female entries, M male ones; any other category searches nothing and
        // ends as NichtGefunden.
        const char geschlecht = kategorie == "W" ? 'F' : kategorie == "M" ? 'M' : '\0';
        const std::string name = vergleichsform(a.Name);

        // Every way the name may be cut into last and first name.
        std::vector<std::pair<std::string, std::string>> teilungen;
        // With a comma there is exactly one split: last name before it, first name after it, with
        // blanks trimmed from both parts.
        if (const std::size_t komma = name.find(','); komma != std::string::npos) {
            const auto ohneRand = [](std::string t) {
                while (!t.empty() && t.front() == ' ')
                    t.erase(t.begin());
                while (!t.empty() && t.back() == ' ')
                    t.pop_back();
                return t;
            };
            teilungen.emplace_back(ohneRand(name.substr(0, komma)), ohneRand(name.substr(komma + 1)));
        } else {
            // Without a comma every blank splits the name both ways round. "MAX VON BERG" gives
            // (MAX, VON BERG), (VON BERG, MAX), (MAX VON, BERG) and (BERG, MAX VON). A single word
            // gives no split and is never found.
            for (std::size_t p = name.find(' '); p != std::string::npos; p = name.find(' ', p + 1)) {
                teilungen.emplace_back(name.substr(0, p), name.substr(p + 1));
                teilungen.emplace_back(name.substr(p + 1), name.substr(0, p));
            }
        }

        std::vector<QString> codes;
        if (geschlecht != '\0')
            for (const auto& [nachname, vorname] : teilungen) {
                if (nachname.empty() || vorname.empty())
                    continue;
                const auto it =
                    index.find({nachname.substr(0, std::size_t(NachnameBreite)), s.Jahrgang, geschlecht});
                if (it == index.end())
                    continue;
                for (const Vergleichseintrag& v : it->second) {
                    if (!passt(nachname, v.nachname, v.nachnameVoll) ||
                        !passt(vorname, v.vorname, v.vornameVoll))
                        continue;
                    // The same person twice in the list (a repeated row) is one person.
                    const QString& code = liste.Eintraege[v.position].Code;
                    if (std::find(codes.begin(), codes.end(), code) != codes.end())
                        continue;
                    codes.push_back(code);
                    a.Treffer.push_back(v.position);
                }
            }
        // Counts distinct codes: none is NichtGefunden, one is Gefunden, more is Mehrdeutig.
        // Treffer holds list positions.
        a.Art = a.Treffer.empty()       ? Abgleich::NichtGefunden
                : a.Treffer.size() == 1 ? Abgleich::Gefunden
                                        : Abgleich::Mehrdeutig;
        ergebnis.push_back(std::move(a));
    }
    return ergebnis;
}

// Only Gefunden results are taken. They overwrite code, association, points and both names with
// the list's spelling; a list entry without points clears the starter's points. The list's name is
// recorded only when at least one starter was taken. Returns that count.
int AbgleichUebernehmen(const std::vector<TAbgleichErgebnis>& ergebnis, const TPunkteliste& liste,
                        TVerbandsdaten& daten) {
    int uebernommen = 0;
    for (const TAbgleichErgebnis& a : ergebnis) {
        if (a.Art != Abgleich::Gefunden)
            continue;
        const TListenEintrag& e = liste.Eintraege[a.Treffer.front()];
        TVerbandsStarter& st = daten.Starter[a.StartNummer];
        st.DsvCode = e.Code;
        st.Verband = e.Verband;
        st.Listenpunkte = e.Punkte;
        st.Nachname = e.Nachname;
        st.Vorname = e.Vorname;
        ++uebernommen;
    }
    if (uebernommen > 0)
        daten.Rennen.Punkteliste = liste.Name;
    return uebernommen;
}

int StammdatenAusPunkteliste(TStammdatenListe& stammdaten, const TPunkteliste& liste) {
    TStartListe personen;
    for (const TListenEintrag& e : liste.Eintraege) {
        TStarter s;
        // Written "last name first name" in Windows-1252 bytes, with gender F as category w and
        // everything else as m. Merging with existing master data, and the count returned, are
        // left to StammdatenZusammenfuehren.
        s.Name = KurzText<>(toAnsi(QString(e.Nachname + u' ' + e.Vorname).trimmed()));
        s.Jahrgang = e.Jahrgang;
        s.Verein = KurzText<>(toAnsi(e.Verein));
        s.Kategorie = KurzText<1>(e.Geschlecht == 'F' ? "w" : "m");
        personen.push_back(std::move(s));
    }
    return StammdatenZusammenfuehren(stammdaten, personen);
}
