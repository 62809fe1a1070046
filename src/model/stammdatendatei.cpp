#include "stammdatendatei.h"

#include "startliste.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_set>

using namespace Stammdatenformat;

namespace {

char grossAZ(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool gleichOhneAZFall(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return grossAZ(x) == grossAZ(y); });
}

// A hash that agrees with GleichePerson: every field folded as it folds them
// and preceded by its length, so persons it calls the same give the same value.
std::size_t personenHash(const TPerson& p) {
    std::string schluessel;
    schluessel.reserve(p.Name.size() + p.Verein.size() + p.Kategorie.size() + 7);
    for (std::string_view feld : {p.Name.view(), p.Verein.view(), p.Kategorie.view()}) {
        schluessel.push_back(static_cast<char>(feld.size()));
        for (char c : feld)
            schluessel.push_back(grossAZ(c));
    }
    char jahr[4];
    ZahlSchreiben(jahr, p.Jahrgang);
    schluessel.append(jahr, 4);
    return std::hash<std::string>{}(schluessel);
}

} // namespace

void PersonSchreiben(char* ziel, const TPerson& person) {
    std::memset(ziel, 0, PersonGroesse);
    TextSchreiben(ziel + NameStelle, person.Name.view());
    ZahlSchreiben(ziel + JahrgangStelle, person.Jahrgang);
    TextSchreiben(ziel + VereinStelle, person.Verein.view());
    TextSchreiben(ziel + KategorieStelle, person.Kategorie.view());
}

TPerson PersonLesen(const char* quelle) {
    TPerson person;
    person.Name = KurzText<>(TextLesen(quelle + NameStelle));
    person.Jahrgang = ZahlLesen(quelle + JahrgangStelle);
    person.Verein = KurzText<>(TextLesen(quelle + VereinStelle));
    // A length byte above 3 (a damaged file) is cut to the field's 3 characters.
    person.Kategorie = KurzText<3>(TextLesen(quelle + KategorieStelle, 3));
    return person;
}

TStammdatenListe StammdatenLesen(QIODevice& datei) {
    TStammdatenListe liste;
    char satz[PersonGroesse];
    // Only whole records count: an incomplete last record is dropped, the ones
    // before it are kept.
    while (SatzLesen(datei, satz, PersonGroesse))
        liste.push_back(PersonLesen(satz));
    return liste;
}

QByteArray StammdatenAbbild(const TStammdatenListe& liste) {
    QByteArray abbild(static_cast<qsizetype>(liste.size()) * PersonGroesse, '\0');
    char* z = abbild.data();
    for (const TPerson& person : liste) {
        PersonSchreiben(z, person);
        z += PersonGroesse;
    }
    return abbild;
}

StammdatenLadeErgebnis StammdatenLaden(TStammdatenListe& liste, const QString& dateiName) {
    liste.clear();
    QFile datei(dateiName);
    if (!datei.exists())
        return StammdatenLadeErgebnis::Fehlt;
    if (!datei.open(QIODevice::ReadOnly))
        return StammdatenLadeErgebnis::NichtLesbar;
    liste = StammdatenLesen(datei);
    // A read that failed part way (a disk or network error) is no end of the
    // file: the persons behind it would be lost by the next save.
    if (datei.error() != QFileDevice::NoError) {
        liste.clear();
        return StammdatenLadeErgebnis::NichtLesbar;
    }
    return StammdatenLadeErgebnis::Gelesen;
}

int StammdatenSpeichern(const TStammdatenListe& liste, const QString& dateiName, QString* fehler) {
    // Written beside the old file and renamed over it only when complete.
    QSaveFile datei(dateiName);
    const QByteArray abbild = StammdatenAbbild(liste);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(abbild) != abbild.size() || !datei.commit()) {
        if (fehler)
            *fehler = datei.errorString();
        datei.cancelWriting();
        return 1;
    }
    return 0;
}

std::string GrossbuchstabenAZ(std::string_view text) {
    std::string gross(text);
    std::transform(gross.begin(), gross.end(), gross.begin(), grossAZ);
    return gross;
}

bool GleichePerson(const TPerson& eintrag, const TPerson& person) {
    return eintrag.Jahrgang == person.Jahrgang && gleichOhneAZFall(eintrag.Name.view(), person.Name.view()) &&
           gleichOhneAZFall(eintrag.Verein.view(), person.Verein.view()) &&
           gleichOhneAZFall(eintrag.Kategorie.view(), person.Kategorie.view());
}

TPerson PersonAusStarter(const TStarter& starter) {
    TPerson person;
    person.Name = starter.Name;
    person.Jahrgang = starter.Jahrgang;
    person.Verein = starter.Verein;
    person.Kategorie = KurzText<3>(starter.Kategorie.view());
    return person;
}

int StammdatenZusammenfuehren(TStammdatenListe& liste, const TStartListe& startliste) {
    // Positions in `liste`, compared by GleichePerson itself; the hash only
    // finds the candidates, so the merge stays fast with tens of thousands of
    // persons and "the same person" means one thing everywhere.
    const auto hash = [&liste](std::size_t i) {
        return personenHash(liste[i]);
    };
    const auto gleich = [&liste](std::size_t a, std::size_t b) {
        return GleichePerson(liste[a], liste[b]);
    };
    std::unordered_set<std::size_t, decltype(hash), decltype(gleich)> bekannt(
        liste.size() + startliste.size(), hash, gleich);
    for (std::size_t i = 0; i < liste.size(); ++i)
        bekannt.insert(i);
    int neu = 0;
    for (const TStarter& starter : startliste) {
        // Appended first and taken back when somebody in the list is the same person.
        liste.push_back(PersonAusStarter(starter));
        if (bekannt.insert(liste.size() - 1).second)
            ++neu;
        else
            liste.pop_back();
    }
    return neu;
}

TStammdatenListe NamenSuchen(const TStammdatenListe& liste, std::string_view anfangsBuchstaben) {
    TStammdatenListe treffer;
    NamenSuchen(liste, anfangsBuchstaben, treffer);
    return treffer;
}

void NamenSuchen(const TStammdatenListe& liste, std::string_view anfangsBuchstaben,
                 TStammdatenListe& treffer) {
    treffer.clear();
    const std::size_t laenge = anfangsBuchstaben.size();
    if (laenge < KuerzesterSuchbegriff || laenge > LaengsterSuchbegriff)
        return;
    const std::string suchwort = GrossbuchstabenAZ(anfangsBuchstaben);
    for (const TPerson& person : liste) {
        const std::string_view name = person.Name.view();
        // A shorter name is compared whole, so it can never equal the longer word.
        if (name.size() >= laenge && gleichOhneAZFall(name.substr(0, laenge), suchwort))
            treffer.push_back(person);
    }
}
