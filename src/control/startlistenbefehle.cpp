// The commands of the control window that change or exchange the start list.

#include "controlform.h"

#include "dateiendung.h"

#include "model/dateisicherung.h"
#include "model/rennendatei.h"
#include "model/startliste.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/interaction.h"
#include "preparation/stammdaten.h"
#include "preparation/starterform.h"
#include "preparation/startlistenform.h"

#include <QFile>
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

// A companion that could not be read is copied beside it under a dated name
// before the next save of the list replaces it. The name of the copy, empty
// when it could not be made.
QString unlesbareBegleitdateiBehalten(const QString& startlistenDatei) {
    QFile alt(BegleitdateiName(startlistenDatei));
    if (!alt.open(QIODevice::ReadOnly))
        return {};
    QString basis = startlistenDatei;
    basis.chop(QStringView(u".stlst").size());
    const QString zeit = Clock::current().now().toString(u"yyyy-MM-dd HH-mm-ss"_s);
    const QString kopie = BegleitdateiName(basis + u" unlesbar vom "_s + zeit + u".stlst"_s);
    return DateiSicherSchreiben(kopie, alt.readAll()) ? kopie : QString();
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
    const std::int32_t nummer = eintrag->StartNummer;
    liste.erase(eintrag);
    // The additions of the number go with it, unless another competitor carries it.
    if (!StarterMitNummer(nummer, liste))
        m_dokument.verbandsdaten.Starter.erase(nummer);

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
bool laufAnnullieren(TStarter& starter, const Annullierung& a) {
    if (!nachfragen(QString::fromUtf16(a.frage) + nummerUndName(starter) + u" annulieren?"_s,
                    QString::fromUtf16(a.titel)))
        return false;
    starter.StartIndex(a.lauf) = 0;
    starter.Zeit(a.lauf) = 0;
    starter.Disqualifiziert(a.lauf) = false;
    return true;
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
    // d.n.s., d.n.f. and the gate of the run go with its time.
    if (laufAnnullieren(*AktuellerStarter, lauf == 1 ? ErsterLauf : ZweiterLauf)) {
        laufZusatzLoeschen(AktuellerStarter->StartNummer, lauf);
        ausfaelleZeigen();
    }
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
    // The additions lose their results too; codes, points and the race's data stay.
    for (auto eintrag = m_dokument.verbandsdaten.Starter.begin();
         eintrag != m_dokument.verbandsdaten.Starter.end();) {
        TVerbandsStarter& zusatz = eintrag->second;
        zusatz.NichtAngetreten = {};
        zusatz.NichtImZiel = {};
        zusatz.DisqualifikationsTor = {};
        eintrag = zusatz.leer() ? m_dokument.verbandsdaten.Starter.erase(eintrag) : std::next(eintrag);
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
    m_dokument.verbandsdaten = TVerbandsdaten{};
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
    QString begleitdateiFehler;
    if (HatEndung(datei, u".stlst")) {
        const int ergebnis = RennenLesen(datei, m_dokument.wettkampf, m_dokument.startListe,
                                         m_dokument.verbandsdaten, &begleitdateiFehler);
        if (ergebnis != RennenDatei::NichtGelesen)
            gespeichertMerken();
        if (ergebnis != RennenDatei::BegleitdateiDefekt)
            begleitdateiFehler.clear();
    }
    startListeGeaendert(Filter::Zuruecksetzen);
    starterFelderLeeren();
    // The list is open without its additions; the file that holds them is
    // kept, so that saving the list never replaces it unnoticed.
    if (!begleitdateiFehler.isEmpty()) {
        const QString kopie = unlesbareBegleitdateiBehalten(datei);
        QString meldung = begleitdateiFehler + u"\n\nDie Startliste wurde ohne Verbandsdaten geöffnet."_s;
        if (!kopie.isEmpty())
            meldung += u" Die unlesbare Datei bleibt als \"%1\" erhalten."_s.arg(kopie);
        else
            meldung += u" Beim Speichern der Startliste wird die unlesbare Datei ersetzt."_s;
        melden(meldung);
    }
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
    if (RennenSchreiben(datei, m_dokument.wettkampf, m_dokument.startListe, m_dokument.verbandsdaten,
                        &grund) == 0) {
        gespeichertMerken();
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
