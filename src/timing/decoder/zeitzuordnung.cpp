/*
 * Turns a finish frame into a change to one starter's record. ZielzeitVerarbeiten checks the
 * frame's kind, start number and time, and rejects a zero time for a new or replaced result. It
 * then looks up the starter and decides whether the command may apply. If it may, it hands the
 * command to ZeitZuordnen, which edits the starter's fields for the run and picks the starter the
 * displays show. Any path that returns before ZeitZuordnen leaves the start list untouched.
 */
#include "zeitzuordnung.h"

#include "model/laufzeit.h"
#include "model/startliste.h"

using namespace Qt::StringLiterals;

AnzeigeAuftrag ZeitZuordnen(int befehl, std::int32_t zeit, TStarter& starter, int lauf, TStartListe& liste,
                            bool* geaendert) {
    // The copy lets geaendert compare the whole record afterwards: a second new time for a starter
    // who already has one changes nothing and reports false.
    const TStarter vorher = starter;
    AnzeigeAuftrag anzeige{0, starter.StartNummer};
    switch (befehl) {
    case ZeitBefehl::Loeschen: {
        starter.StartIndex(lauf) = 0;
        starter.Zeit(lauf) = 0;
        starter.Disqualifiziert(lauf) = false;
        anzeige.anzeigeArt = 5;
        // The displays never go without a starter: with none left in the run
        // they show the cleared one.
        if (const TStarter* letzter = LetzterStarterImLauf(lauf, liste))
            anzeige.startNummer = letzter->StartNummer;
        break;
    }
    case ZeitBefehl::Disqualifizieren:
        starter.Disqualifiziert(lauf) = true;
        break;
    case ZeitBefehl::Ersetzen:
        starter.Zeit(lauf) = zeit;
        starter.Disqualifiziert(lauf) = false;
        // Replace always draws a fresh start index, even when the starter already had one.
        starter.StartIndex(lauf) = NaechsterStartIndex(lauf, liste);
        break;
    default:
        // New, and any command not handled above, fills only an empty time and keeps a start index
        // the starter already has.
        if (starter.Zeit(lauf) == 0) {
            starter.Zeit(lauf) = zeit;
            if (starter.StartIndex(lauf) == 0)
                starter.StartIndex(lauf) = NaechsterStartIndex(lauf, liste);
        }
        break;
    }
    if (geaendert)
        *geaendert = !(vorher == starter);
    return anzeige;
}

Zuordnung ZielzeitVerarbeiten(const Telegramm& telegramm, int lauf, TStartListe& liste) {
    Zuordnung z;
    z.befehl = telegramm.befehl;
    // befehl is set before the first return, so the caller sees it on every result, Ungueltig
    // included.
    if (telegramm.art != TelegrammArt::Zielzeit)
        return z;
    const std::int32_t nummer = FeldAlsZahl(telegramm.startNummerFeld);
    if (nummer <= 0)
        return z;
    const std::optional<std::int32_t> zeit = ZielzeitLaufzeit(telegramm);
    if (!zeit)
        return z;
    z.zeit = *zeit;
    // A device that sends a run time of zero sent no time: stored, it would
    // give the starter a result and send his real time to the unassigned list.
    if (*zeit <= 0 && (telegramm.befehl == ZeitBefehl::Neu || telegramm.befehl == ZeitBefehl::Ersetzen)) {
        z.nullzeit = true;
        return z;
    }

    TStarter* starter = StarterMitNummer(nummer, liste);
    // Only a new time requires that the starter has no start index yet; clear, disqualify and
    // replace apply to any starter found, and a zero time can only reach here with clear or
    // disqualify, which ignore it.
    const bool zuordenbar =
        starter && (telegramm.befehl != ZeitBefehl::Neu || starter->StartIndex(lauf) == 0);
    if (!zuordenbar) {
        z.ergebnis = Zuordnung::Ergebnis::NichtZugeordnet;
        // The start number appears as its field was received, not as parsed.
        z.nichtZugeordnet =
            u"StNr %1, Lauf %2, Zeit %3"_s.arg(telegramm.startNummerFeld).arg(lauf).arg(LaufzeitText(*zeit));
        return z;
    }
    z.ergebnis = Zuordnung::Ergebnis::Zugeordnet;
    z.starter = starter;
    z.anzeige = ZeitZuordnen(telegramm.befehl, *zeit, *starter, lauf, liste, &z.geaendert);
    return z;
}
