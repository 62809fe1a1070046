#include "controlform.h"

#include "ansichtauswahl.h"
#include "beendenabfrage.h"
#include "carvoramenu.h"
#include "eingaben.h"
#include "liveergebnisseform.h"
#include "zeiteingabe.h"

#include "displays/anzeige.h"
#include "displays/laufschriftform.h"
#include "displays/listenanzeige.h"
#include "model/dateisicherung.h"
#include "model/rennendatei.h"
#include "model/sicherungsschreiber.h"
#include "model/startliste.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/interaction.h"
#include "platform/portverbindung.h"
#include "platform/sicherungsstatus.h"
#include "preparation/startlistenform.h"
#include "timing/alges4onlineform.h"
#include "timing/decoder/telegramm.h"
#include "timing/racetime2downloadform.h"
#include "timing/racetimeform.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QLineEdit* anzeigeFeld(QWidget* parent, const QString& name, int zeichen) {
    auto* feld = new QLineEdit(parent);
    feld->setObjectName(name);
    feld->setReadOnly(true);
    feld->setFocusPolicy(Qt::ClickFocus);
    QPalette grau = feld->palette();
    grau.setColor(QPalette::Base, grau.color(QPalette::Window).darker(108));
    feld->setPalette(grau);
    feld->setMinimumWidth(feld->fontMetrics().averageCharWidth() * zeichen);
    return feld;
}

void melden(const QString& text) {
    ui().message(text, Interaction::programTitle());
}

// The largest gate number taken; a slalom has fewer than a hundred gates.
constexpr int HoechsteTornummer = 999;
} // namespace

TControlForm::TControlForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_startNummerEdit(new QLineEdit(this)), m_starterNameEdit(anzeigeFeld(this, u"StarterNameEdit"_s, 34)),
      m_wettkampfKlasseEdit(anzeigeFeld(this, u"WettkampfKlasseEdit"_s, 14)),
      m_vereinEdit(anzeigeFeld(this, u"VereinEdit"_s, 30)), m_zeitEingabe(new TZeitEingabe(this)),
      m_aktualisierenButton(new QPushButton(u"Anzeigetafel Aktualisieren"_s, this)),
      m_hinweisLabel(new QLabel(this)), m_ansichtAuswahl(new TAnsichtAuswahl(this)) {
    setObjectName(u"ControlForm"_s);
    // A new session starts without the backup trouble of an earlier one.
    Sicherungsstatus::instanz().zuruecksetzen();
    m_startNummerEdit->setObjectName(u"StartNummerEdit"_s);
    m_startNummerEdit->setFixedWidth(m_startNummerEdit->fontMetrics().horizontalAdvance(u"0000000"_s) + 12);
    m_aktualisierenButton->setObjectName(u"Button3"_s);
    // What an update did not do is said here, in the window, without a box to click away.
    m_hinweisLabel->setObjectName(u"HinweisLabel"_s);
    QPalette rot = m_hinweisLabel->palette();
    rot.setColor(QPalette::WindowText, Qt::darkRed);
    m_hinweisLabel->setPalette(rot);
    m_aktualisierenButton->setMinimumHeight(m_aktualisierenButton->sizeHint().height() * 3 / 2);
    // Enter presses the button when it has the focus, as the operator who tabs
    // from the seconds to it expects; outside a dialog Qt leaves that off.
    m_aktualisierenButton->setAutoDefault(true);

    // Only the operator's typing looks a number up; the program's own changes
    // of the field call StarterSuchen where they mean to.
    connect(m_startNummerEdit, &QLineEdit::textEdited, this, &TControlForm::StarterSuchen);
    connect(m_zeitEingabe, &TZeitEingabe::laufGeklickt, this, &TControlForm::LaufAuswahl);
    connect(m_zeitEingabe, &TZeitEingabe::ausfallGeklickt, this,
            [this](int lauf, TZeitEingabe::Ausfall ausfall) {
                ausfallEintragen(lauf, ausfall == TZeitEingabe::Ausfall::NichtAngetreten);
            });
    // The keys of the d.n.s. and d.n.f. buttons act on the enabled run.
    const auto taste = [this](QKeyCombination kombination, bool nichtAngetreten) {
        auto* kuerzel = new QShortcut(QKeySequence(kombination), this);
        connect(kuerzel, &QShortcut::activated, this,
                [this, nichtAngetreten] { ausfallEintragen(AktuelleLaufNummer, nichtAngetreten); });
    };
    taste(Qt::ALT | Qt::Key_S, true);
    taste(Qt::ALT | Qt::Key_Z, false);
    // Whatever stored or cleared a time (a timing window too), the buttons
    // show what is recorded now.
    m_dokument.folgerHinzufuegen(Folgerrolle::Raster,
                                 [this](const RaceDocument&, const Zeitmeldung&) { ausfaelleZeigen(); });
    connect(m_aktualisierenButton, &QPushButton::clicked, this, &TControlForm::Aktualisieren);
    connect(m_ansichtAuswahl, &TAnsichtAuswahl::ansichtLabelGeklickt, this, &TControlForm::AnsichtLabelClick);
    connect(m_ansichtAuswahl, &TAnsichtAuswahl::ansichtGeaendert, this, &TControlForm::sitzungGeaendert);
    // Lines being typed are made ready on the displays before they are shown.
    connect(m_ansichtAuswahl, &TAnsichtAuswahl::infoZeilenGeaendert, this, [this](const InfoZeilen& zeilen) {
        for (Anzeige* anzeige : m_anzeigen)
            anzeige->informationenVorbereiten(zeilen);
    });

    auto* starter = new QGridLayout;
    starter->setHorizontalSpacing(10);
    starter->setVerticalSpacing(2);
    const auto beschriftet = [&](int spalte, const QString& text, QWidget* feld) {
        starter->addWidget(new QLabel(text, this), 0, spalte);
        starter->addWidget(feld, 1, spalte);
    };
    beschriftet(0, u"Startnummer"_s, m_startNummerEdit);
    beschriftet(1, u"Starter"_s, m_starterNameEdit);
    beschriftet(2, u"Startgruppe"_s, m_wettkampfKlasseEdit);
    beschriftet(3, u"Verein"_s, m_vereinEdit);

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(m_zeitEingabe);
    mitte->addStretch(1);
    mitte->addWidget(m_aktualisierenButton, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(14);
    layout->setMenuBar(CarvoraMenuAufbauen(*this));
    layout->addLayout(starter);
    layout->addLayout(mitte);
    layout->addWidget(m_hinweisLabel);
    layout->addWidget(SicherungsHinweisErstellen(this));
    layout->addWidget(PortHinweisErstellen(this));
    layout->addWidget(m_ansichtAuswahl);

    InitCarvora();
}

TControlForm::~TControlForm() = default;

bool ControlFenster::vollstaendig() const {
    return starterForm && listenAnzeige && raceTimeForm && racetime2DownloadForm && startListenForm &&
           algeS4OnlineForm && sonderwertungsForm && wettkampfdatenForm && stammdatenForm &&
           rangListenModusForm && importFilterDialog && startfolgeForm && laufschriftForm &&
           urkundenDruckForm;
}

void TControlForm::fensterVerbinden(const ControlFenster& fenster) {
    // A window left out is a fault of the program's set-up, found at its start
    // rather than at the first menu command that needs the window.
    if (!fenster.vollstaendig())
        qFatal("TControlForm::fensterVerbinden: a window is missing");
    m_fenster = fenster;
}

void TControlForm::ShowAlgeS4OnlineWindow() {
    m_fenster.algeS4OnlineForm->AlgeS4OnlineFenster(AktuelleLaufNummer);
}

void TControlForm::InitCarvora() {
    setWindowTitle(u"Anzeigesteuerung V2.5.2"_s);
    AktuelleLaufNummer = 1;
    m_zeitEingabe->laufFreigeben(1);

    m_dokument.startListe.clear();
    m_dokument.wettkampf = TWettkampf{};
    m_dokument.verbandsdaten = TVerbandsdaten{};
    SonderwertungenVorbelegen(m_dokument.wettkampf.Sonderwertungen);
    WettkampfDatenLeeren(m_dokument.wettkampf);
    AktuellerStarter = nullptr;
    m_starterAngezeigt = false;

    // Without a backup copy there is nothing to ask about.
    if (!QFile::exists(SicherungskopieDateiName))
        return;
    if (!ui().question(u"Soll die Sicherheiskopie der Sartliste geladen werden?"_s,
                       u"Es existiert wine Sicherheitskopie der Startliste"_s)) {
        AlteSicherungskopieBehalten();
        gespeichertMerken();
        return;
    }
    // A missing or unreadable copy leaves the empty list. A companion that
    // cannot be read is kept beside it under a dated name before the next
    // write of the backup copy replaces it, and the operator is told.
    QString grund;
    if (RennenLesen(SicherungskopieDateiName, m_dokument.wettkampf, m_dokument.startListe,
                    m_dokument.verbandsdaten, &grund) == RennenDatei::BegleitdateiDefekt) {
        AlteSicherungskopieBehalten();
        melden(grund);
    }
    AktuellerStarter = LetzterStarterImLauf(1, m_dokument.startListe);
    // What the backup copy brought back counts as kept: closing again loses nothing of it.
    gespeichertMerken();
}

void TControlForm::gespeichertMerken() {
    m_gespeicherterStand.merken(m_dokument.wettkampf, m_dokument.startListe);
    m_gespeicherteVerbandsdaten = m_dokument.verbandsdaten;
}

// "No" is the preselected answer at start-up, and the first update of the new
// session overwrites the backup copy. So that a race is never lost by one hasty
// Enter, the copy that was not loaded is kept beside it under a dated name.
void TControlForm::AlteSicherungskopieBehalten() {
    const QString zeit = Clock::current().now().toString(u"yyyy-MM-dd HH-mm-ss"_s);
    const QString kopie = u"Sicherungskopie vom %1.stlst"_s.arg(zeit);
    // The start list and its companion of federation additions go together.
    for (const auto& [von, nach] :
         {std::pair{SicherungskopieDateiName, kopie},
          std::pair{BegleitdateiName(SicherungskopieDateiName), BegleitdateiName(kopie)}}) {
        QFile alt(von);
        if (alt.open(QIODevice::ReadOnly))
            DateiSicherSchreiben(nach, alt.readAll());
    }
}

void TControlForm::StarterSuchen() {
    const std::int32_t nummer = StartNummerAusText(m_startNummerEdit->text());
    if (nummer <= 0) {
        melden(u"Ungültige Eingabe der Startnummer"_s);
        return;
    }
    AktuellerStarter = StarterMitNummer(nummer, m_dokument.startListe);
    m_starterAngezeigt = AktuellerStarter != nullptr;
    hinweisZeigen(QString());
    if (!AktuellerStarter) {
        m_starterNameEdit->setText(u"Unbekannte Startnummer"_s);
        m_vereinEdit->clear();
        m_wettkampfKlasseEdit->clear();
        m_zeitEingabe->unbekannteNummerZeigen();
        ausfaelleZeigen();
        return;
    }
    m_starterNameEdit->setText(fromAnsi(AktuellerStarter->Name.view()));
    m_vereinEdit->setText(fromAnsi(AktuellerStarter->Verein.view()));
    m_wettkampfKlasseEdit->setText(fromAnsi(AktuellerStarter->Wettkampfklasse.view()));
    m_zeitEingabe->starterZeigen(*AktuellerStarter);
    ausfaelleZeigen();
}

void TControlForm::ausfaelleZeigen() {
    m_zeitEingabe->ausfaelleZeigen(AktuellerStarter && m_starterAngezeigt
                                       ? m_dokument.verbandsdaten.StarterDaten(AktuellerStarter->StartNummer)
                                       : TVerbandsStarter{});
}

// d.n.s. and d.n.f. are recorded at once, for the competitor on screen. A
// competitor with a time or a disqualification in that run is refused: the
// run is annulled first, so that no result is ever lost by a slip of the
// hand, and no competitor is both ranked and missing.
void TControlForm::ausfallEintragen(int lauf, bool nichtAngetreten) {
    if (!AktuellerStarter || !m_starterAngezeigt) {
        hinweisZeigen(u"Nichts eingetragen: kein Starter ausgewählt"_s);
        ausfaelleZeigen();
        return;
    }
    const std::int32_t nummer = AktuellerStarter->StartNummer;
    const TVerbandsStarter& zusatz = m_dokument.verbandsdaten.StarterDaten(nummer);
    const auto index = std::size_t(lauf - 1);
    const bool eintragen = !(nichtAngetreten ? zusatz.NichtAngetreten[index] : zusatz.NichtImZiel[index]);
    const QString kuerzel = nichtAngetreten ? u"n.a.S."_s : u"n.i.Z."_s;
    QString hindernis;
    if (eintragen && AktuellerStarter->Zeit(lauf) > 0)
        hindernis = u"hat im %1. Lauf eine Zeit"_s.arg(lauf);
    else if (eintragen && AktuellerStarter->Disqualifiziert(lauf))
        hindernis = u"ist im %1. Lauf disqualifiziert"_s.arg(lauf);
    if (!hindernis.isEmpty()) {
        ausfaelleZeigen();
        melden(u"Startnummer %1 %2: \"%3\" wird nicht eingetragen.\nBitte zuerst den %4. Lauf annullieren "
               u"(Menü Starter)."_s.arg(QString::number(nummer), hindernis, kuerzel, QString::number(lauf)));
        return;
    }
    hinweisZeigen(QString());
    if (nichtAngetreten)
        NichtAngetretenSetzen(m_dokument.verbandsdaten, nummer, lauf, eintragen);
    else
        NichtImZielSetzen(m_dokument.verbandsdaten, nummer, lauf, eintragen);
    // Its road is that of a stored time. The boards show the competitor only
    // in the views that show the race, as the update button would.
    Zeitmeldung meldung;
    meldung.lauf = lauf;
    meldung.startNummer = nummer;
    const int ansicht = m_ansichtAuswahl->ansicht();
    if (SpeichertEingabe(ansicht))
        meldung.tafelArt = meldung.laufschriftArt = AnzeigeArtFuer(ansicht);
    else
        meldung.tafelnZeigen = false;
    m_dokument.zeitGeaendert(meldung);
    ausfaelleZeigen();
}

void TControlForm::disqualifikationsTorSetzen(std::int32_t startNummer, int lauf, std::optional<int> tor) {
    auto& starter = m_dokument.verbandsdaten.Starter;
    auto eintrag = starter.find(startNummer);
    if (eintrag == starter.end()) {
        if (!tor)
            return;
        eintrag = starter.try_emplace(startNummer).first;
    }
    eintrag->second.DisqualifikationsTor[std::size_t(lauf - 1)] = tor;
    if (eintrag->second.leer())
        starter.erase(eintrag);
}

void TControlForm::laufZusatzLoeschen(std::int32_t startNummer, int lauf) {
    NichtAngetretenSetzen(m_dokument.verbandsdaten, startNummer, lauf, false);
    NichtImZielSetzen(m_dokument.verbandsdaten, startNummer, lauf, false);
    disqualifikationsTorSetzen(startNummer, lauf, std::nullopt);
}

void TControlForm::LaufAuswahl(int item) {
    AktuelleLaufNummer = item == 1 ? 2 : 1;
    m_zeitEingabe->laufFreigeben(AktuelleLaufNummer);
    m_fenster.raceTimeForm->UpdateOnlineWindowLaufNummer(AktuelleLaufNummer);
    m_fenster.algeS4OnlineForm->UpdateAlgeS4LaufNummer(AktuelleLaufNummer);
    Q_EMIT sitzungGeaendert();
}

void TControlForm::laufWaehlen(int lauf) {
    if (auto* knopf =
            findChild<QAbstractButton*>(lauf == 2 ? u"DurchgangRadioGroup2"_s : u"DurchgangRadioGroup1"_s))
        knopf->setChecked(true);
    LaufAuswahl(lauf == 2 ? 1 : 0);
}

int TControlForm::ansicht() const {
    return m_ansichtAuswahl->ansicht();
}

void TControlForm::ansichtSetzen(int ansicht) {
    m_ansichtAuswahl->ansichtSetzen(ansicht);
}

void TControlForm::Aktualisieren() {
    const int ansicht = m_ansichtAuswahl->ansicht();
    if (ansicht == Ansicht::Keine)
        return;
    // A typed time is stored whatever the view: the view only decides what the
    // boards show. With the views that do not show the race, the row is stored
    // only when it differs from the record (a time typed, a box changed), so
    // that switching the board to the welcome page asks nothing.
    const bool speichern = SpeichertEingabe(ansicht) ||
                           (AktuellerStarter && m_starterAngezeigt && eintragGeaendert(*AktuellerStarter));
    if (!speichern) {
        ansichtSenden(ansicht);
    } else {
        // The time goes into the competitor whose fields are on screen, also
        // when the number field holds a typo by now. After the backup copy was
        // loaded the last finisher is current but not shown: storing the empty
        // rows into that record would silently lift a disqualification.
        if (AktuellerStarter && m_starterAngezeigt) {
            hinweisZeigen(QString());
            eintragSpeichern(*AktuellerStarter);
        } else {
            hinweisZeigen(u"Keine Zeit gespeichert: kein Starter ausgewählt"_s);
        }
        // The change goes its one road: boards (with the view's page), grid,
        // live results, backup copy.
        m_dokument.zeitGeaendert(ansichtMeldung(ansicht));
    }
    // Ready for the next number.
    m_startNummerEdit->setFocus();
    m_startNummerEdit->selectAll();
}

bool TControlForm::eintragGeaendert(const TStarter& starter) const {
    const int lauf = AktuelleLaufNummer;
    const TZeitEingabe::Zeile zeile = m_zeitEingabe->zeile(lauf);
    if (zeile.disqualifiziert != starter.Disqualifiziert(lauf))
        return true;
    const std::optional<std::int32_t> zeit = LaufzeitAusEingabe(zeile.minuten, zeile.sekunden);
    return !zeile.disqualifiziert && zeit && *zeit != starter.Zeit(lauf);
}

Zeitmeldung TControlForm::ansichtMeldung(int ansicht) const {
    Zeitmeldung meldung;
    meldung.lauf = AktuelleLaufNummer;
    meldung.startNummer = AktuellerStarter ? AktuellerStarter->StartNummer : -1;
    if (ansicht == Ansicht::Informationen) {
        meldung.infoZeilen = m_ansichtAuswahl->infoZeilen();
    } else {
        meldung.tafelArt = meldung.laufschriftArt = AnzeigeArtFuer(ansicht);
    }
    return meldung;
}

void TControlForm::hinweisZeigen(const QString& text) {
    m_hinweisLabel->setText(text);
}

// The values are read from the row before any box opens: timers of the timing
// windows may change records while a box is open, and the operator's entry
// is what gets stored after it.
void TControlForm::eintragSpeichern(TStarter& starter) {
    const int lauf = AktuelleLaufNummer;
    const TZeitEingabe::Zeile zeile = m_zeitEingabe->zeile(lauf);
    if (zeile.disqualifiziert) {
        const std::optional<QString> grund = ui().input(u"Disqualifikation"_s, u"Grund"_s, QString());
        // The gate is asked for as well; empty is none. The one recorded
        // before stands in the box.
        const std::optional<int> bisher = m_dokument.verbandsdaten.StarterDaten(starter.StartNummer)
                                              .DisqualifikationsTor[std::size_t(lauf - 1)];
        const QString torText =
            ui().input(u"Disqualifikation"_s, u"Tor"_s, bisher ? QString::number(*bisher) : QString())
                .value_or(QString())
                .trimmed();
        bool zahl = false;
        const int tor = torText.toInt(&zahl);
        const bool torGueltig = zahl && tor > 0 && tor <= HoechsteTornummer;
        starter.Disqualifiziert(lauf) = true;
        starter.GrundDerDisqualifikation = KurzText<>(toAnsi(grund.value_or(QString())));
        // A disqualified competitor neither missed the start nor the finish.
        laufZusatzLoeschen(starter.StartNummer, lauf);
        disqualifikationsTorSetzen(starter.StartNummer, lauf, torGueltig ? std::optional(tor) : std::nullopt);
        if (!torText.isEmpty() && !torGueltig)
            melden(
                u"Ungültige Tornummer \"%1\": die Disqualifikation ist ohne Tor eingetragen."_s.arg(torText));
        return;
    }

    starter.Disqualifiziert(lauf) = false;
    disqualifikationsTorSetzen(starter.StartNummer, lauf, std::nullopt);
    const std::optional<std::int32_t> zeit = LaufzeitAusEingabe(zeile.minuten, zeile.sekunden);
    if (!zeit) {
        melden(u"Keine oder ungültige Zeiteingabe"_s);
        return;
    }
    if (starter.Zeit(lauf) != 0 && !ui().question(u"Soll die bereits bestehende Zeit ersetzt werden?"_s,
                                                  u"Gültiger Zeiteintrag bereits vorhanden"_s)) {
        // The refused entry goes; the fields show what is stored.
        m_zeitEingabe->starterZeigen(starter);
        return;
    }
    starter.Zeit(lauf) = *zeit;
    if (starter.StartIndex(lauf) == 0)
        starter.StartIndex(lauf) = NaechsterStartIndex(lauf, m_dokument.startListe);
}

void TControlForm::ansichtSenden(int ansicht) {
    if (ansicht == Ansicht::Informationen) {
        const InfoZeilen zeilen = m_ansichtAuswahl->infoZeilen();
        for (Anzeige* anzeige : m_anzeigen)
            anzeige->informationenAnzeigen(zeilen);
        return;
    }
    const std::int32_t startNummer = AktuellerStarter ? AktuellerStarter->StartNummer : -1;
    for (Anzeige* anzeige : m_anzeigen)
        anzeige->anzeigen(AnzeigeArtFuer(ansicht), m_dokument.wettkampf, AktuelleLaufNummer,
                          m_dokument.startListe, startNummer);
}

// The LED board's window: its port is chosen and connected there.
void TControlForm::LEDGroanzeigeClick() {
    m_fenster.laufschriftForm->show();
    m_fenster.laufschriftForm->raise();
    m_fenster.laufschriftForm->activateWindow();
}

void TControlForm::anzeigeHinzufuegen(Anzeige& anzeige, Folgerrolle rolle) {
    m_anzeigen.push_back(&anzeige);
    m_anzeigeFolger.emplace_back(&anzeige,
                                 m_dokument.folgerHinzufuegen(rolle, AnzeigeFolger(anzeige, rolle)));
    // The live server is one of them: its start is part of the session.
    Q_EMIT sitzungGeaendert();
}

void TControlForm::anzeigeEntfernen(Anzeige& anzeige) {
    std::erase(m_anzeigen, &anzeige);
    std::erase_if(m_anzeigeFolger, [&](const std::pair<Anzeige*, int>& f) {
        if (f.first != &anzeige)
            return false;
        m_dokument.folgerEntfernen(f.second);
        return true;
    });
    Q_EMIT sitzungGeaendert();
}

void TControlForm::LiveErgebnisseClick() {
    if (!m_liveErgebnisse)
        m_liveErgebnisse = std::make_unique<TLiveErgebnisseForm>(*this);
    m_liveErgebnisse->show();
    m_liveErgebnisse->raise();
    m_liveErgebnisse->activateWindow();
}

void TControlForm::AnsichtLabelClick() {
    m_fenster.listenAnzeige->Maximieren();
}

void TControlForm::closeEvent(QCloseEvent* ereignis) {
    if (!beendenBestaetigt()) {
        ereignis->ignore();
        return;
    }
    FormClose();
    ereignis->accept();
    Q_EMIT geschlossen();
}

bool TControlForm::beendenBestaetigt() {
    OffeneArbeiten offen;
    if (m_fenster.vollstaendig()) {
        offen.geraetVerbunden = m_fenster.raceTimeForm->verbindung().istVerbunden() ||
                                m_fenster.algeS4OnlineForm->verbindung().istVerbunden() ||
                                m_fenster.racetime2DownloadForm->verbindung().istVerbunden();
        offen.s4ZeitAnstehend = m_fenster.algeS4OnlineForm->zeitnahme().zeitAnstehend();
    }
    // Additions that are in no file of the operator's count like the list's own changes.
    offen.startlisteUngespeichert =
        m_gespeicherterStand.ungespeichert(m_dokument.wettkampf, m_dokument.startListe) ||
        (!m_dokument.verbandsdaten.leer() && m_dokument.verbandsdaten != m_gespeicherteVerbandsdaten);
    const std::optional<QString> frage = BeendenFrage(offen);
    return !frage || ui().question(*frage, BeendenTitel);
}

// Nothing is saved: the backup copy written last is what the next start loads.
void TControlForm::FormClose() {
    if (m_liveErgebnisse) {
        m_liveErgebnisse->stoppen();
        m_liveErgebnisse->close();
    }
    AktuellerStarter = nullptr;
    StartListeFreigeben(m_dokument.startListe);
    KlassenListeFreigeben(m_dokument.wettkampf.KlassenListe);
}

// Through the backup writer, like every other write of the backup copy, so a
// newer content can never be overtaken by an older one.
void TControlForm::StartlisteSichern() {
    Sicherungsschreiber::programm().sichern(m_dokument.wettkampf, m_dokument.startListe,
                                            m_dokument.verbandsdaten);
}

void TControlForm::starterFelderLeeren() {
    m_starterAngezeigt = false;
    m_startNummerEdit->clear();
    m_starterNameEdit->clear();
    m_vereinEdit->clear();
    m_wettkampfKlasseEdit->clear();
    m_zeitEingabe->zeitenLeeren();
    ausfaelleZeigen();
}

void TControlForm::startListeNeuZeigen(Filter filter) {
    if (m_fenster.startListenForm->isVisible())
        m_fenster.startListenForm->StartListeAnzeigen(
            filter == Filter::Zuruecksetzen, m_dokument.wettkampf.Sonderwertungen, m_dokument.startListe);
}

void TControlForm::startListeGeaendert(Filter filter) {
    startListeNeuZeigen(filter);
    for (Anzeige* anzeige : m_anzeigen)
        anzeige->startListeGeaendert(m_dokument.wettkampf);
    m_fenster.algeS4OnlineForm->StartListeGeaendert();
    onlineFensterAktualisieren();
}

void TControlForm::onlineFensterAktualisieren() {
    m_fenster.raceTimeForm->UpdateOnlineWindowStartListe(m_dokument.startListe);
}

void TControlForm::onlineFensterOeffnen(int instrument) {
    m_fenster.raceTimeForm->OpenOnlineWindow(AktuelleLaufNummer, instrument);
}

void TControlForm::RACETIME2Click() {
    onlineFensterOeffnen(Instrument::RaceTime2);
}

// The download stores its times through the race document: the grid, the
// live results and the backup copy follow each of them at once, the boards do
// not. Once the window is closed the backup copy and the grid follow again.
void TControlForm::Racetime2DownloadMenuClick() {
    m_fenster.racetime2DownloadForm->OpenRaceTime2Download(m_dokument);
    StartlisteSichern();
    startListeNeuZeigen(Filter::Behalten);
}

void TControlForm::REI2Click() {
    onlineFensterOeffnen(Instrument::Rei2);
}

void TControlForm::AlgeAnDisplayBoardClick() {
    onlineFensterOeffnen(Instrument::TdcDisplayBoard);
}

void TControlForm::AlgeAnRS232Click() {
    onlineFensterOeffnen(Instrument::TdcRs232);
}
