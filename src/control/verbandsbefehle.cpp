// The commands of the control window for federation races: the federation
// data of the race, the association's points lists for the start list and
// the master data, and the result file for the association.

#include "controlform.h"

#include "verbandsdatenform.h"

#include "federation/ergebnisxml.h"
#include "federation/punkteliste.h"
#include "platform/clock.h"
#include "platform/interaction.h"
#include "preparation/stammdaten.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {
void melden(const QString& text) {
    ui().message(text, Interaction::programTitle());
}

// One line of a list for the operator: "DSVSA2504 – LSV-PKT.LISTE vom 08.02.2025 (1234 Personen)".
QString listenBeschreibung(const TPunkteliste& liste) {
    QString text = liste.Name;
    if (!liste.Titel.isEmpty())
        text += u" – "_s + liste.Titel;
    if (liste.Stand.isValid())
        text += u" vom "_s + liste.Stand.toString(u"dd.MM.yyyy"_s);
    const std::size_t personen = liste.Eintraege.size();
    return text + (personen == 1 ? u" (1 Person)"_s : u" (%1 Personen)"_s.arg(personen));
}

// The points list the operator chooses: a list file or the association's ZIP;
// of several lists in the ZIP the operator picks one. Nothing when cancelled
// or when the file holds no list (the operator is told why).
std::optional<TPunkteliste> punktelisteWaehlen(const QString& titel) {
    const QString datei =
        ui().openFileName({titel, u"Punktelisten (*.zip *.txt)|*.zip;*.txt"_s, QString(), QString()});
    if (datei.isEmpty())
        return std::nullopt;
    QString fehler;
    std::optional<std::vector<TPunkteliste>> listen = PunktelistenLesen(datei, &fehler);
    if (!listen || listen->empty()) {
        melden(u"Die Punkteliste konnte nicht gelesen werden!\n\n"_s + fehler);
        return std::nullopt;
    }
    std::size_t wahl = 0;
    if (listen->size() > 1) {
        QStringList namen;
        for (const TPunkteliste& l : *listen)
            namen << listenBeschreibung(l);
        const std::optional<int> gewaehlt = ui().choice(
            titel, u"Die Datei enthält mehrere Punktelisten. Welche soll verwendet werden?"_s, namen);
        if (!gewaehlt || *gewaehlt < 0 || static_cast<std::size_t>(*gewaehlt) >= listen->size())
            return std::nullopt;
        wahl = static_cast<std::size_t>(*gewaehlt);
    }
    return std::move((*listen)[wahl]);
}

QString personText(const TListenEintrag& e) {
    return u"%1 %2 %3, %4 (%5)"_s.arg(e.Nachname, e.Vorname, QString::number(e.Jahrgang), e.Verein, e.Code);
}

// What the matching took over and everything it left to the operator.
QString abgleichBericht(const std::vector<TAbgleichErgebnis>& ergebnis, const TPunkteliste& liste,
                        int uebernommen) {
    QStringList nichtGefunden;
    QStringList mehrdeutig;
    for (const TAbgleichErgebnis& e : ergebnis) {
        const QString wer = u"Nr. %1 %2"_s.arg(QString::number(e.StartNummer), e.Name);
        if (e.Art == Abgleich::NichtGefunden) {
            nichtGefunden << wer;
        } else if (e.Art == Abgleich::Mehrdeutig) {
            QStringList treffer;
            for (const std::size_t t : e.Treffer)
                treffer << personText(liste.Eintraege[t]);
            mehrdeutig << wer + u": "_s + treffer.join(u"; "_s);
        }
    }
    QString text = u"Punkteliste %1: %2 Starter übernommen (Code, Verband und Punkte)."_s.arg(
        liste.Name, QString::number(uebernommen));
    if (!nichtGefunden.isEmpty())
        text += u"\n\nNicht in der Liste gefunden (%1):\n"_s.arg(nichtGefunden.size()) +
                nichtGefunden.join(u'\n');
    if (!mehrdeutig.isEmpty())
        text +=
            u"\n\nMehrdeutig, nichts übernommen (%1):\n"_s.arg(mehrdeutig.size()) + mehrdeutig.join(u'\n');
    return text;
}
} // namespace

void TControlForm::VerbandsdatenClick() {
    TVerbandsdatenForm dialog(this);
    const std::optional<TVerbandsRennen> rennen =
        dialog.VerbandsdatenBearbeiten(m_dokument.verbandsdaten.Rennen, m_dokument.wettkampf.WettkampfDaten);
    if (!rennen || *rennen == m_dokument.verbandsdaten.Rennen)
        return;
    m_dokument.verbandsdaten.Rennen = *rennen;
    // The companion of the backup copy goes with it.
    StartlisteSichern();
}

// Competitors are taken over only when the list names exactly one person
// for them; the others are named to the operator, nothing is guessed.
void TControlForm::PunktelisteEinlesenClick() {
    if (m_dokument.startListe.empty()) {
        melden(u"Startliste enthält keine Einträge"_s);
        return;
    }
    const std::optional<TPunkteliste> liste = punktelisteWaehlen(u"Punkteliste einlesen"_s);
    if (!liste)
        return;
    const std::vector<TAbgleichErgebnis> ergebnis = PunktelisteAbgleichen(m_dokument.startListe, *liste);
    const int uebernommen = AbgleichUebernehmen(ergebnis, *liste, m_dokument.verbandsdaten);
    StartlisteSichern();
    melden(abgleichBericht(ergebnis, *liste, uebernommen));
}

void TControlForm::StammdatenAusPunktelisteClick() {
    const std::optional<TPunkteliste> liste = punktelisteWaehlen(u"Stammdaten aus Punkteliste"_s);
    if (liste)
        m_fenster.stammdatenForm->StammdatenAusPunktelisteErweitern(*liste);
}

// Checked before the folder is asked: a race that lacks something writes
// nothing, and the operator learns everything that is missing at once.
void TControlForm::VerbandsdateiSchreibenClick() {
    if (m_dokument.startListe.empty()) {
        melden(u"Startliste enthält keine Einträge"_s);
        return;
    }
    const std::optional<int> format =
        ui().choice(u"Verbandsdatei schreiben"_s, u"Welche Ergebnisdatei soll geschrieben werden?"_s,
                    {u"DSV-Ergebnisliste (XML, als ZIP)"_s, u"FIS-Ergebnisliste (XML)"_s});
    if (!format)
        return;
    const bool dsv = *format == 0;
    const TWettkampf& wettkampf = m_dokument.wettkampf;
    const TStartListe& liste = m_dokument.startListe;
    const TVerbandsdaten& daten = m_dokument.verbandsdaten;
    const QStringList fehlt = dsv ? DsvPruefen(wettkampf, liste, daten) : FisPruefen(wettkampf, liste, daten);
    if (!fehlt.isEmpty()) {
        melden(u"Die Verbandsdatei wurde nicht geschrieben. Dem Rennen fehlt:\n\n"_s + fehlt.join(u'\n'));
        return;
    }
    const QString ordner = ui().directoryName(u"Ordner für die Verbandsdatei"_s, QString());
    if (ordner.isEmpty())
        return;
    const QString ziel = QDir(ordner).filePath(dsv ? DsvDateiName(daten) : FisDateiName(daten));
    if (QFile::exists(ziel) && !ui().question(u"Die Datei %1 gibt es schon. Soll sie ersetzt werden?"_s.arg(
                                                  QDir::toNativeSeparators(ziel)),
                                              u"Verbandsdatei schreiben"_s))
        return;
    QString datei;
    QStringList probleme;
    const bool geschrieben =
        dsv ? DsvErgebnisSchreiben(ordner, wettkampf, liste, daten, Clock::current().now(), &datei, &probleme)
            : FisErgebnisSchreiben(ordner, wettkampf, liste, daten, &datei, &probleme);
    if (!geschrieben) {
        melden(u"Die Verbandsdatei konnte nicht geschrieben werden!\n\n"_s + probleme.join(u'\n'));
        return;
    }
    melden(u"Verbandsdatei geschrieben:\n"_s + QDir::toNativeSeparators(datei));
}
