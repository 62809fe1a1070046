// The commands of the control window that prepare the start list before the
// race: the import from a text file and the numbering by classes.

#include "controlform.h"

#include "model/startliste.h"
#include "platform/interaction.h"
#include "preparation/importfilterdialog.h"
#include "preparation/startlistenimport.h"
#include "timing/racetimeform.h"

using namespace Qt::StringLiterals;

namespace {
void melden(const QString& text) {
    ui().message(text, Interaction::programTitle());
}
} // namespace

void TControlForm::listeErsetzt(Filter filter) {
    AktuellerStarter = nullptr;
    starterFelderLeeren();
    startListeGeaendert(filter);
    onlineFensterAktualisieren();
}

void TControlForm::DSVTextImport() {
    DSVTextDateiLaden();
}

// The old list is replaced only once the whole file was read: a file that
// cannot be opened or read leaves it as it was.
void TControlForm::DSVTextDateiLaden() {
    if (!ui().question(u"Die aktuelle Startliste ist evtl. noch nicht gespeichert! Trotzdem öffnen?"_s,
                       u"Startliste öffnen"_s))
        return;
    TImportFilter filter;
    if (!m_fenster.importFilterDialog->ImportFilterDefinieren(filter))
        return;
    const QString datei = ui().openFileName({u"Öffnen"_s, u"DSV Textdateien (*.txt)|*.txt"_s, {}, {}});
    if (datei.isEmpty())
        return;
    const bool ausDatei =
        ui().question(u"Wertungsklassen aus Datei verwenden? (andernfalls erfolgt die Zuordnung entsprechend "
                      u"der unter \"Wettkampf\" geladenen Einteilung)"_s,
                      u"Zuordnung der Wertungsklassen"_s, true);

    TWettkampf& wettkampf = m_dokument.wettkampf;
    StartlistenImport gelesen;
    const int code = StartlistenImportDateiLesen(
        datei, filter, ausDatei ? KlassenHerkunft::AusDatei : KlassenHerkunft::NachJahrgang,
        wettkampf.KlassenListe, gelesen);
    if (code == 1) {
        melden(u"Fehler beim Öffnen der DSV Textdatei"_s);
        return;
    }
    if (code != 0) {
        melden(u"Fehler beim Lesen der DSV Textdatei"_s);
        return;
    }

    // Nobody may point into the records that go now.
    AktuellerStarter = nullptr;
    m_dokument.startListe.swap(gelesen.starter);
    if (ausDatei)
        KlassenAusStartListe(wettkampf.KlassenListe, m_dokument.startListe);
    StartlisteSichern();
    // The online window reads the competition from the race document itself.
    listeErsetzt(Filter::Zuruecksetzen);
    melden(QString::number(gelesen.importiert) + u" Starter importiert, "_s +
           QString::number(gelesen.fehlerhaft) + u" fehlerhafte Zeilen"_s);
}
