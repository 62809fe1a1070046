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
#include "platform/codepage.h"
#include "platform/interaction.h"
#include "preparation/startlistenimport.h"
#include "timing/racetimeform.h"

#include <QLineEdit>

#include <algorithm>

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
    KlassenNachJahrgangAnbieten();
}

// A list imported before the classes were loaded has competitors without a
// class; they get theirs by year and category when the operator wants.
// Only empty classes and "keine" are filled, never a class already given.
void TControlForm::KlassenNachJahrgangAnbieten() {
    TStartListe& liste = m_dokument.startListe;
    const TKlassenListe& klassen = m_dokument.wettkampf.KlassenListe;
    const auto ohne = std::count_if(liste.begin(), liste.end(), OhneWertungsklasse);
    if (ohne == 0 || klassen.empty())
        return;
    if (!ui().question(QString::number(ohne) +
                           u" Starter ohne Wertungsklasse. Wertungsklassen nach Jahrgang und Kategorie "
                           u"zuordnen?"_s,
                       u"Zuordnung der Wertungsklassen"_s, true))
        return;
    const int zugeordnet = KlassenNachJahrgangZuordnen(liste, klassen);
    if (zugeordnet > 0) {
        StartlisteSichern();
        startListeGeaendert(Filter::Behalten);
        if (AktuellerStarter)
            m_wettkampfKlasseEdit->setText(fromAnsi(AktuellerStarter->Wettkampfklasse.view()));
    }
    QString meldung = QString::number(zugeordnet) + u" Startern wurde eine Wertungsklasse zugeordnet."_s;
    QStringList ohneKlasse;
    for (const TStarter& s : liste)
        if (OhneWertungsklasse(s))
            ohneKlasse << QString::number(s.StartNummer);
    if (!ohneKlasse.isEmpty())
        meldung +=
            u"\nOhne passende Wertungsklasse (Jahrgang oder Kategorie): Nr. "_s + ohneKlasse.join(u", "_s);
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
