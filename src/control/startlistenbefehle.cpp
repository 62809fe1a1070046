// The commands of the control window that change or exchange the start list.

#include "controlform.h"

#include "dateiendung.h"

#include "model/startliste.h"
#include "platform/codepage.h"
#include "platform/interaction.h"
#include "preparation/stammdaten.h"
#include "preparation/starterform.h"
#include "preparation/startlistenform.h"

#include <QLineEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString StartlistenFilter = u"Startlisten-Dateien (*.stlst)|*.stlst"_s;
const QString KlassenFehlen = u"Bitte zuerst Wettkampf-Textdatei laden (Wertungsklassen)!"_s;
const QString NichtGespeichert = u"Startliste konnte nicht gespeichert werden!"_s;

void melden(const QString& text) {
    ui().message(text, Interaction::programTitle());
}

bool nachfragen(const QString& text, const QString& titel) {
    return ui().question(text, titel);
}

// "7, Anna Berger": number and name of a competitor in a question.
QString nummerUndName(const TStarter& starter) {
    return QString::number(starter.StartNummer) + u", "_s + fromAnsi(starter.Name.view());
}
} // namespace

void TControlForm::NeuerStarter() {
    TWettkampf& wettkampf = m_dokument.wettkampf;
    if (wettkampf.KlassenListe.empty()) {
        melden(KlassenFehlen);
        return;
    }
    m_fenster.starterForm->NeuerStarter(wettkampf.KlassenListe, wettkampf.Sonderwertungen,
                                        m_dokument.startListe);
    StartlisteSichern();
    startListeGeaendert(Filter::Behalten);
}

void TControlForm::StarterDatenEditieren() {
    // The dialog offers the classes that occur in the list, not the loaded ones.
    TKlassenListe klassen;
    KlassenAusStartListe(klassen, m_dokument.startListe);
    if (!AktuellerStarter) {
        melden(u"Keine gültige Startnummer!"_s);
        return;
    }
    if (klassen.empty()) {
        melden(KlassenFehlen);
        return;
    }
    m_fenster.starterForm->StarterDatenEditieren(klassen, m_dokument.wettkampf.Sonderwertungen,
                                                 *AktuellerStarter, m_dokument.startListe);
    StartlisteSichern();
    startListeGeaendert(Filter::Behalten);

    // Looks the (possibly changed) number up as if it had been typed.
    m_startNummerEdit->setText(QString::number(AktuellerStarter->StartNummer));
    StarterSuchen();
    if (AktuellerStarter) {
        m_starterNameEdit->setText(fromAnsi(AktuellerStarter->Name.view()));
        m_vereinEdit->setText(fromAnsi(AktuellerStarter->Verein.view()));
        m_wettkampfKlasseEdit->setText(fromAnsi(AktuellerStarter->Wettkampfklasse.view()));
    }
}

void TControlForm::StarterEntfernen() {
    if (!AktuellerStarter) {
        melden(u"Keine gültige Startnummer!"_s);
        return;
    }
    if (!nachfragen(u"Starter mit Startnummer "_s + nummerUndName(*AktuellerStarter) +
                        u" aus der Startliste entfernen?"_s,
                    u"Starter aus Startliste löschen"_s))
        return;

    // The record named in the question goes, also when another one carries
    // the same number.
    TStartListe& liste = m_dokument.startListe;
    const auto eintrag = std::find_if(liste.begin(), liste.end(),
                                      [this](const TStarter& s) { return &s == AktuellerStarter; });
    if (eintrag == liste.end())
        return;
    AktuellerStarter = nullptr;
    liste.erase(eintrag);

    starterFelderLeeren();
    StartlisteSichern();
    startListeGeaendert(Filter::Behalten);
}

namespace {
struct Annullierung {
    int lauf;
    const char16_t* frage;
    const char16_t* titel;
};
constexpr Annullierung ErsterLauf{1, u"Ersten Lauf für Startnummer ", u"1. Lauf annulieren"};
constexpr Annullierung ZweiterLauf{2, u"Zweiten Lauf für Startnummer ", u"2. Lauf annulieren"};

// The reason of a disqualification is kept: it belongs to both runs.
void laufAnnullieren(TStarter& starter, const Annullierung& a) {
    if (!nachfragen(QString::fromUtf16(a.frage) + nummerUndName(starter) + u" annulieren?"_s,
                    QString::fromUtf16(a.titel)))
        return;
    starter.StartIndex(a.lauf) = 0;
    starter.Zeit(a.lauf) = 0;
    starter.Disqualifiziert(a.lauf) = false;
}
} // namespace

void TControlForm::Lauf1Annulieren() {
    LaufAnnulieren(1);
}

void TControlForm::Lauf2Annulieren() {
    LaufAnnulieren(2);
}

// No backup is written and the fields stay as they are; the grid follows.
void TControlForm::LaufAnnulieren(int lauf) {
    if (!AktuellerStarter) {
        melden(u"Keine gültige Startnummer!"_s);
        return;
    }
    laufAnnullieren(*AktuellerStarter, lauf == 1 ? ErsterLauf : ZweiterLauf);
    startListeGeaendert(Filter::Behalten);
}

void TControlForm::ResetStartliste() {
    if (!nachfragen(u"Alle eingetragenen Zeiten werden gelöscht! Trotzdem fortfahren?"_s,
                    u"Rücksetzen der Startliste"_s))
        return;
    for (TStarter& starter : m_dokument.startListe) {
        for (int lauf = 1; lauf <= 2; ++lauf) {
            starter.StartIndex(lauf) = 0;
            starter.Zeit(lauf) = 0;
            starter.Disqualifiziert(lauf) = false;
        }
    }
    startListeGeaendert(Filter::Behalten);
    AktuellerStarter = nullptr;
    starterFelderLeeren();
}

// The rating classes, the ranking mode and the accuracy stay.
void TControlForm::NeueStartliste() {
    if (!nachfragen(u"Die aktuelle Startliste ist evtl. noch nicht gespeichert! Trotzdem löschen?"_s,
                    u"Startliste löschen"_s))
        return;
    AktuellerStarter = nullptr;
    StartListeFreigeben(m_dokument.startListe);
    SonderwertungenVorbelegen(m_dokument.wettkampf.Sonderwertungen);
    WettkampfDatenLeeren(m_dokument.wettkampf);
    startListeGeaendert(Filter::Zuruecksetzen);
    starterFelderLeeren();
}

void TControlForm::StartlisteLaden() {
    if (!nachfragen(u"Die aktuelle Startliste ist evtl. noch nicht gespeichert! Trotzdem öffnen?"_s,
                    u"Startliste öffnen"_s))
        return;
    const QString datei = ui().openFileName({u"Öffnen"_s, StartlistenFilter, {}, {}});
    if (datei.isEmpty())
        return;
    // An unreadable file is silently not read; the windows are refreshed all the same.
    AktuellerStarter = nullptr;
    if (HatEndung(datei, u".stlst") &&
        StartListeLesen(datei, m_dokument.wettkampf, m_dokument.startListe) == 0)
        m_gespeicherterStand.merken(m_dokument.wettkampf, m_dokument.startListe);
    startListeGeaendert(Filter::Zuruecksetzen);
    starterFelderLeeren();
}

void TControlForm::SpeichereStartliste() {
    const QString datei =
        ui().saveFileName({u"Speichern unter"_s, StartlistenFilter, u"stlst"_s, m_letzteStartlistenDatei});
    if (datei.isEmpty()) {
        melden(NichtGespeichert);
        return;
    }
    m_letzteStartlistenDatei = datei;
    QString grund;
    if (StartListeSchreiben(datei, m_dokument.wettkampf, m_dokument.startListe, &grund) == 0) {
        m_gespeicherterStand.merken(m_dokument.wettkampf, m_dokument.startListe);
        melden(u"Aktuelle Startliste gespeichert!"_s);
    } else
        melden(NichtGespeichert + u"\n\n"_s + grund);
}

void TControlForm::AnzeigeDerStartListe() {
    m_fenster.startListenForm->StartListeAnzeigen(true, m_dokument.wettkampf.Sonderwertungen,
                                                  m_dokument.startListe);
}

void TControlForm::zuStammdatenhinzufgenClick() {
    m_fenster.stammdatenForm->StammdatenErweitern(m_dokument.startListe);
}
