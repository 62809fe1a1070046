/*
 * Keeps followers in a fixed array indexed by their role's enum value, so zeitGeaendert walks the
 * roles in enum order whenever each follower was added; within one role they run in the order they
 * were added.
 */
#include "racedocument.h"

#include "sicherungsschreiber.h"
#include "startliste.h"

RaceDocument::RaceDocument() {
    // The backup follower ignores the message and hands the whole race to the shared writer, which
    // writes on its own thread.
    folgerHinzufuegen(Folgerrolle::Sicherung, [](const RaceDocument& d, const Zeitmeldung&) {
        Sicherungsschreiber::programm().sichern(d.wettkampf, d.startListe, d.verbandsdaten);
    });
}

int RaceDocument::folgerHinzufuegen(Folgerrolle rolle, Zeitfolger folger) {
    // Keys start at 1 and only grow, so a removed key is never handed out again.
    const int schluessel = m_naechsterSchluessel++;
    m_folger[std::size_t(rolle)].push_back({schluessel, std::move(folger)});
    return schluessel;
}

void RaceDocument::folgerEntfernen(int schluessel) {
    // Every role is searched because the key alone does not record the role it was added under.
    for (auto& rolle : m_folger)
        std::erase_if(rolle, [schluessel](const Eintrag& e) { return e.schluessel == schluessel; });
}

void RaceDocument::zeitGeaendert(const Zeitmeldung& meldung) {
    // Only a real number in run 1 or 2 whose time is now above zero clears the marks; a cleared
    // time of 0 leaves them.
    if (meldung.startNummer >= 0 && (meldung.lauf == 1 || meldung.lauf == 2)) {
        const TStarter* starter = StarterMitNummer(meldung.startNummer, startListe);
        if (starter && starter->Zeit(meldung.lauf) > 0)
            ZeitGespeichert(verbandsdaten, meldung.startNummer, meldung.lauf);
    }
    // A follower may add or remove followers (a display that closes): each
    // role's list is walked from a copy.
    for (const auto& rolle : m_folger) {
        const std::vector<Eintrag> folger = rolle;
        for (const Eintrag& e : folger)
            e.folger(*this, meldung);
    }
}

// Running times bypass the roles: only the one running-time follower gets them, and nothing is
// stored or backed up.
void RaceDocument::laufendeZeit(std::int32_t startNummer, const QString& zeit) const {
    if (m_laufzeitFolger)
        m_laufzeitFolger(*this, startNummer, zeit);
}
