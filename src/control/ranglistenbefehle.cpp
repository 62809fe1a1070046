// The commands of the control window that put out results: the ranking
// export, the ranking lists and the protocol, the participant lists and the
// certificates.

#include "controlform.h"

#include "platform/interaction.h"
#include "reports/ranglistenexport.h"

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
