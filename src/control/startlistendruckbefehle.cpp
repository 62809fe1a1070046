// The control window's commands that print the start lists of both runs.

#include "controlform.h"

#include "model/startfolge.h"
#include "platform/clock.h"
#include "preparation/startfolgeform.h"
#include "reports/startlistendruck.h"

// Run 1 starts in the order of the list: the operator confirms the class order
// once more, the list is regrouped and printed in that order. The regrouped
// list is a changed list and is treated as one.
void TControlForm::StartlisteDG1druckenOptionClick() {
    std::int32_t fehler = 0;
    m_fenster.startfolgeForm->KlassenfolgeFestlegen(m_dokument.startListe, fehler);
    StartfolgeFehlerMelden(fehler);
    if (fehler != 0)
        return;
    if (!m_dokument.startListe.empty()) {
        StartlisteSichern();
        startListeGeaendert(Filter::Behalten);
        onlineFensterAktualisieren();
    }
    StartlisteDrucken(m_dokument.wettkampf,
                      TRangliste(m_dokument.startListe.begin(), m_dokument.startListe.end()), 1);
}

void TControlForm::StartlisteDG2druckenOptionClick() {
    StartlisteZweiterLaufDrucken(m_dokument.wettkampf, m_dokument.startListe);
}

// The order is built for the printout only; the start list stays as it is.
void TControlForm::StartlisteZweiterLaufDrucken(const TWettkampf& Wettkampf, const TStartListe& StartListe) {
    StartlisteDrucken(Wettkampf, StartfolgeZweiterLauf(StartListe, Wettkampf.RanglistenModus), 2);
}

// An empty start list prints nothing. The printout keeps its own copy of the
// list, so the preview shows the order of the moment it was opened.
void TControlForm::StartlisteDrucken(const TWettkampf& Wettkampf, TRangliste Liste, int Lauf) {
    if (m_dokument.startListe.empty())
        return;
    druckvorschauZeigen(
        StartlistenDruckauftrag(StartlistenDruckDatenErstellen(
            Wettkampf, m_dokument.startListe, std::move(Liste), Lauf, Clock::current().now())),
        this);
}
