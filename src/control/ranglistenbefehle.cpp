// The commands of the control window that put out results: the ranking
// export, the ranking lists and the protocol, the participant lists and the
// certificates.

#include "controlform.h"

#include "platform/clock.h"
#include "platform/interaction.h"
#include "reports/druckausgabe.h"
#include "reports/ranglistendruck.h"
#include "reports/ranglistenexport.h"
#include "reports/teilnehmerdruck.h"
#include "reports/urkundendruckform.h"

using namespace Qt::StringLiterals;

namespace {
const QString KeineEintraege = u"Startliste enthält keine Einträge"_s;

void melden(const QString& text) {
    ui().message(text, Interaction::programTitle());
}
} // namespace

void TControlForm::ExportRangliste() {
    if (m_dokument.startListe.empty()) {
        melden(KeineEintraege);
        return;
    }
    const QString datei =
        ui().saveFileName({u"Speichern unter"_s, u"Ranglisten (*.txt)|*.txt"_s, u"txt"_s,
                           RanglistenExportTitel(AktuelleLaufNummer, m_dokument.wettkampf)});
    if (datei.isEmpty())
        return;
    QString fehler;
    if (RanglistenExportSchreiben(datei, AktuelleLaufNummer, m_dokument.wettkampf, m_dokument.startListe,
                                  &fehler) != 0)
        melden(u"Fehler beim generieren der Datei"_s + (fehler.isEmpty() ? QString() : u"\n"_s + fehler));
}

void TControlForm::RanglistenDruckClick() {
    RanglistenDrucken(false);
}

void TControlForm::ProtokollDruckClick() {
    RanglistenDrucken(true);
}

// The list goes to the print preview, from where the operator prints it or
// saves it as PDF. It shows the race as it is now; the race goes on meanwhile.
void TControlForm::RanglistenDrucken(bool AlsProtokoll) {
    if (m_dokument.startListe.empty()) {
        melden(KeineEintraege);
        return;
    }
    druckvorschauZeigen(RanglistenDruckauftrag(AlsProtokoll, AktuelleLaufNummer, m_dokument.wettkampf,
                                               m_dokument.startListe, Clock::current().now(),
                                               m_dokument.verbandsdaten),
                        this);
}

void TControlForm::TeilnehmerDruckenAlphabetisch() {
    TeilnehmerlisteDrucken(TeilnehmerSortierung::Alphabetisch);
}

void TControlForm::TeilnehmerDruckenJahrgang() {
    TeilnehmerlisteDrucken(TeilnehmerSortierung::Jahrgang);
}

void TControlForm::nachVereinen1Click() {
    TeilnehmerlisteDrucken(TeilnehmerSortierung::Verein);
}

void TControlForm::TeilnehmerlisteDrucken(int Sortierung) {
    // An empty list prints nothing, silently.
    if (m_dokument.startListe.empty())
        return;
    druckvorschauZeigen(TeilnehmerlistenDruckauftrag(m_dokument.wettkampf, m_dokument.startListe, Sortierung,
                                                     Clock::current().now()),
                        this);
}

void TControlForm::UrkundenDruck() {
    m_fenster.urkundenDruckForm->Urkundendruck(m_dokument.wettkampf, AktuelleLaufNummer,
                                               m_dokument.startListe);
}
