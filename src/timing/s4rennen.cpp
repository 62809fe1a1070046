/*
 * Applies results from the S4 to the race document and rebuilds S4 timing marks from the device
 * log. The storing functions change a competitor's run time or DNS/DNF flag, then pass the
 * document a change notice for the running competition for that number and run. The document then
 * updates the boards and lists. They return false when nothing was changed; the file reader
 * returns nullopt when the file cannot be read. The functions keep no state of their own.
 */
#include "s4rennen.h"

#include "displays/anzeige.h"
#include "model/startliste.h"
#include "platform/codepage.h"
#include "timing/decoder/s4zeile.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {
// Both board kinds are set to show the running competition for the given run and start number.
Zeitmeldung laufenderWettkampf(std::int32_t startNummer, int lauf) {
    Zeitmeldung meldung;
    meldung.tafelArt = meldung.laufschriftArt = AnzeigeArt::LaufenderWettkampf;
    meldung.lauf = lauf;
    meldung.startNummer = startNummer;
    return meldung;
}
} // namespace

bool S4LaufzeitSpeichern(RaceDocument& dokument, const S4Uebernahme& uebernahme, int lauf) {
    TStartListe& liste = dokument.startListe;
    TStarter* starter = StarterMitNummer(uebernahme.startNummer, liste);
    // An unknown start number changes nothing and returns false.
    if (!starter)
        return false;
    starter->StartIndex(lauf) = NaechsterStartIndex(lauf, liste);
    starter->Zeit(lauf) = uebernahme.laufZeit;
    dokument.zeitGeaendert(laufenderWettkampf(uebernahme.startNummer, lauf));
    return true;
}

bool S4AusfallVermerken(RaceDocument& dokument, std::int32_t startNummer, int lauf, bool nichtAngetreten) {
    const TStarter* starter = StarterMitNummer(startNummer, dokument.startListe);
    // Only a competitor whose time in this run is 0 is marked; any stored time makes this return
    // false and leaves the flags alone.
    if (!starter || starter->Zeit(lauf) != 0)
        return false;
    if (nichtAngetreten)
        NichtAngetretenSetzen(dokument.verbandsdaten, startNummer, lauf, true);
    else
        NichtImZielSetzen(dokument.verbandsdaten, startNummer, lauf, true);
    // The boards go on with the race; they say "n.a.S." or "n.i.Z." when
    // they show this number.
    Zeitmeldung meldung = laufenderWettkampf(startNummer, lauf);
    meldung.tafelnZeigen = false;
    dokument.zeitGeaendert(meldung);
    return true;
}

std::optional<S4StartfolgeImport> S4StartfolgeDateiLesen(const QString& dateiName, int zeile, int spalte) {
    QFile datei(dateiName);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray inhalt = datei.readAll();
    // A read error after a successful open also yields nullopt, so no partial content is parsed.
    if (datei.error() != QFileDevice::NoError)
        return std::nullopt;
    return S4StartfolgeLesen(textDateiDekodieren(inhalt), zeile, spalte);
}

QString S4VerworfenText(int verworfen) {
    // A count of 0 gives an empty string; 3 gives a new line naming 3 numbers that were dropped
    // and the limit `MaxStarts`.
    if (verworfen == 0)
        return {};
    return u"\n%1 weitere Startnummern wurden nicht übernommen: die Startfolge fasst höchstens %2 Starter."_s
        .arg(verworfen)
        .arg(TStarterListe::MaxStarts);
}

S4ZurueckgeholteMarken S4MarkenAusProtokoll(const S4Zeitnahme& basis,
                                            const std::vector<ProtokollEintrag>& eintraege,
                                            const QDateTime& jetzt) {
    const QString s4 = u"s4"_s;
    std::size_t ab = 0;
    // `ab` ends at the index of the last S4 state snapshot, or stays 0 when there is none, so
    // replay then starts at the first entry.
    for (std::size_t i = 0; i < eintraege.size(); ++i)
        if (eintraege[i].instrument == s4 && eintraege[i].art == QLatin1StringView(ProtokollArt::S4Stand))
            ab = i;
    S4ZurueckgeholteMarken ergebnis{basis};
    S4Zeitnahme& zurueck = ergebnis.zeitnahme;
    for (std::size_t i = ab; i < eintraege.size(); ++i) {
        const ProtokollEintrag& e = eintraege[i];
        if (e.instrument != s4)
            continue;
        if (e.art == QLatin1StringView(ProtokollArt::S4Stand)) {
            // Only the snapshot at `ab` is restored; with no snapshot, entry 0 is handled like any
            // other entry.
            if (i == ab)
                zurueck.standZurueckholen(e.daten);
            continue;
        }
        if (e.art != QLatin1StringView(ProtokollArt::Rahmen))
            continue;
        QByteArrayView daten = e.daten;
        // Trailing CR and LF are stripped before decoding.
        while (!daten.isEmpty() && (daten.back() == '\r' || daten.back() == '\n'))
            daten.chop(1);
        const S4Zeile zeile = S4ZeileDekodieren(daten, true);
        // Only complete start and finish lines add marks; finishes are passed the caller's
        // `jetzt`.
        if (zeile.vollstaendig && zeile.impuls == S4Impuls::Start)
            zurueck.StartzeitEmpfangen(zeile.zeitText);
        else if (zeile.vollstaendig && zeile.impuls == S4Impuls::Ziel)
            zurueck.ZielzeitEmpfangen(zeile.zeitText, jetzt);
    }
    // Any takeover timer in the rebuilt state is stopped before it is returned.
    zurueck.uebernahmeTimerStoppen();
    // The counts are the marks added beyond those in `basis`: 2 start times in `basis` and 5 after
    // replay give 3.
    ergebnis.startMarken = zurueck.startZeiten().size() - basis.startZeiten().size();
    ergebnis.zielMarken = zurueck.zielZeiten().size() - basis.zielZeiten().size();
    return ergebnis;
}
