// The commands of the control window that set up the competition: rating
// classes, special scorings, display accuracy, ranking mode, protocol texts.

#include "controlform.h"

#include "dateiendung.h"
#include "formatfehler.h"
#include "ranglistenmodusform.h"
#include "sonderwertungsform.h"
#include "wettkampfdatenform.h"

#include "model/klassendatei.h"
#include "model/laufzeit.h"
#include "platform/interaction.h"
#include "timing/racetimeform.h"

using namespace Qt::StringLiterals;

void TControlForm::WettkampfDatenClick() {
    m_fenster.wettkampfdatenForm->WettkampfDatenHolen(m_dokument.wettkampf.WettkampfDaten);
}

// A file with another extension or one that cannot be opened changes nothing
// and is not reported. The messages come after the file was read, so no box
// stands open while the class list is half built.
void TControlForm::WettkapfLaden() {
    const QString datei = ui().openFileName({u"Öffnen"_s, u"Wertungsklassen (Text) (*.txt)|*.txt"_s, {}, {}});
    if (datei.isEmpty() || !HatEndung(datei, u".txt"))
        return;
    FormatfehlerSammler fehler;
    if (KlassenDateiLesen(datei, m_dokument.wettkampf.KlassenListe,
                          [&fehler](int zeile) { fehler.zeile(zeile); }) != 0)
        return;
    const QStringList meldungen = fehler.meldungen();
    for (const QString& meldung : meldungen)
        ui().message(meldung, Interaction::programTitle());
}

void TControlForm::SonderwertungenDefinieren() {
    m_fenster.sonderwertungsForm->SonderwertungenBearbeiten(m_dokument.wettkampf.Sonderwertungen);
}

void TControlForm::AnzeigegenauigkeitAendern() {
    const QString bezeichnung = AnzeigegenauigkeitWechseln();
    ui().message(u"Anzeigegenauigkeit wurde auf \""_s + bezeichnung + u"\" gesetzt!"_s,
                 Interaction::programTitle());
}

void TControlForm::RanglistenModusMenuClick() {
    m_fenster.rangListenModusForm->RanglistenModusFestlegen(m_dokument.wettkampf.RanglistenModus);
}
