/*
 * Runs the S4 timer window: lines from the device or the manual buttons become start and finish
 * impulses for m_zeitnahme, which pairs them with start numbers. After every change, anzeigen
 * rebuilds the panels, lists and boxes from m_zeitnahme, logs a changed state and emits
 * zustandGeaendert. A run time reaches the race document through LaufzeitUebernehmen, either from
 * the button or from the 100 ms timer once an automatic take-over is due. Marks left by a crash
 * are offered through markenZurueckholenAnbieten and restored at the next opening only if the
 * operator agrees.
 */
#include "alges4onlineform.h"

#include "importstartfolgedialog.h"
#include "s4rennen.h"

#include "displays/anzeige.h"
#include "model/laufzeit.h"
#include "model/startliste.h"
#include "platform/clock.h"
#include "platform/interaction.h"
#include "platform/portverbindung.h"
#include "timing/decoder/s4zeile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
void melden(const QString& text) {
    ui().message(text, Interaction::programTitle());
}

// Signals stay blocked during the refill, so listeners see none of the intermediate states.
void auswahlFuellen(QComboBox* box, const std::vector<std::int32_t>& nummern) {
    const QSignalBlocker sperre(box);
    box->clear();
    for (const std::int32_t nummer : nummern)
        box->addItem(QString::number(nummer));
    // The box shows "andere Nr." until the operator chooses.
    box->setCurrentIndex(-1);
}
} // namespace

TAlgeS4OnlineForm::~TAlgeS4OnlineForm() = default;

void TAlgeS4OnlineForm::startfolgeZurueckholen(const TStarterListe& startfolge, bool autoUebernahme,
                                               int intervallMs) {
    // Restores order, auto take-over and interval, then stops the logical timer so that no
    // take-over from before fires.
    m_zeitnahme.startfolgeZurueckholen(startfolge);
    m_zeitnahme.autoUebernahmeSetzen(autoUebernahme);
    m_zeitnahme.uebernahmeIntervalSetzen(intervallMs);
    m_zeitnahme.uebernahmeTimerStoppen();
    {
        const QSignalBlocker sperre(m_uebernahmeIntervalComboBox);
        // Maps milliseconds to an item. For example, 5000 becomes index 4, while 500 clamps to 0
        // and 12000 clamps to 8.
        m_uebernahmeIntervalComboBox->setCurrentIndex(std::clamp(intervallMs / 1000 - 1, 0, 8));
    }
    anzeigen();
}

void TAlgeS4OnlineForm::AlgeS4OnlineFenster(int dieseLaufNummer) {
    UpdateAlgeS4LaufNummer(dieseLaufNummer);
    anzeigen();
    if (isHidden())
        show();
    raise();
    activateWindow();
    // Pending crash marks lead to the question only after the window is visible and in front.
    if (!m_zurueckholen.empty())
        markenZurueckholen();
}

void TAlgeS4OnlineForm::markenZurueckholenAnbieten(std::vector<ProtokollEintrag> eintraege) {
    // Only stores the entries; markenZurueckholen runs at the next AlgeS4OnlineFenster.
    m_zurueckholen = std::move(eintraege);
}

// Nothing of the crashed run is taken over by itself: the operator is asked
// whether its marks go back to their lists.
void TAlgeS4OnlineForm::markenZurueckholen() {
    const S4ZurueckgeholteMarken zurueck =
        S4MarkenAusProtokoll(m_zeitnahme, std::exchange(m_zurueckholen, {}), Clock::current().now());
    // Without any restorable mark, no question is asked.
    if (zurueck.startMarken + zurueck.zielMarken == 0)
        return;
    if (!ui().question(u"Das Programm wurde nicht ordnungsgemäß beendet. Im Zeitnahme-Protokoll stehen %1 "
                       "Startzeiten von Läufern auf der Strecke und %2 nicht übernommene Zielzeiten.\n"
                       "Sollen sie in ihre Listen zurückgeholt werden?"_s.arg(zurueck.startMarken)
                           .arg(zurueck.zielMarken),
                       u"Zeiten zurückholen"_s))
        return;
    // The whole timing state is replaced only on yes.
    m_zeitnahme = zurueck.zeitnahme;
    anzeigen();
}

void TAlgeS4OnlineForm::UpdateAlgeS4LaufNummer(int dieseLaufNummer) {
    // Any value other than 2, such as 0 or 3, becomes run 1.
    AktuelleLaufNummer = dieseLaufNummer == 2 ? 2 : 1;
    m_laufNummerLabel->setText(u"%1. Lauf"_s.arg(AktuelleLaufNummer));
    m_verbindung->protokollSetzen(u"s4"_s, AktuelleLaufNummer);
    // Whether the competitor at the finish already has a time depends on the run.
    anzeigen();
}

void TAlgeS4OnlineForm::StartListeGeaendert() {
    anzeigen();
}

bool TAlgeS4OnlineForm::inStartliste(std::int32_t nummer) const {
    return StarterMitNummer(nummer, m_dokument.startListe) != nullptr;
}

void TAlgeS4OnlineForm::nummerZeigen(QLabel* panel, QLabel* hinweis, std::int32_t nummer) {
    panel->setText(nummer > 0 ? QString::number(nummer) : u"?"_s);
    // A number of zero or below shows "?" and no warning; a positive number missing from the start
    // list turns red and shows the hint.
    const bool fehlt = nummer > 0 && !inStartliste(nummer);
    QPalette p = panel->palette();
    p.setColor(QPalette::WindowText, fehlt ? Qt::red : Qt::black);
    panel->setPalette(p);
    hinweis->setText(fehlt ? u"Startnummer nicht in der Startliste!"_s : QString());
}

void TAlgeS4OnlineForm::anzeigen() {
    nummerZeigen(m_amStartPanel, m_amStartHinweis, m_zeitnahme.amStart());
    auswahlFuellen(m_startNummernListeComboBox, m_zeitnahme.wartendeNummern());

    m_startZeitenListBox->clear();
    std::vector<std::int32_t> aufDerStrecke;
    // Each start time is a competitor on course; their numbers become the choices for the finish.
    for (const TZeitmarke& marke : m_zeitnahme.startZeiten()) {
        QString zeile = u"%1 -> %2"_s.arg(marke.StartNummer).arg(marke.Zeitstring);
        if (!inStartliste(marke.StartNummer))
            zeile += u"  (nicht in der Startliste)"_s;
        m_startZeitenListBox->addItem(zeile);
        aufDerStrecke.push_back(marke.StartNummer);
    }
    auswahlFuellen(m_zielNummernComboBox, aufDerStrecke);
    nummerZeigen(m_imZielPanel, m_imZielHinweis, m_zeitnahme.imZiel());
    // A time for this one is only stored on the operator's word.
    if (m_imZielHinweis->text().isEmpty())
        if (const TStarter* s = StarterMitNummer(m_zeitnahme.imZiel(), m_dokument.startListe);
            s && s->Zeit(AktuelleLaufNummer) != 0)
            m_imZielHinweis->setText(
                u"Startnummer hat im %1. Lauf bereits eine Zeit!"_s.arg(AktuelleLaufNummer));

    // The operator's choice of a finish mark is of the mark: it stays chosen
    // while impulses refill the list.
    const QListWidgetItem* gewaehlt = m_zielZeitenListBox->currentItem();
    // The choice is remembered by the mark's identity in UserRole and only counts when the item is
    // also selected.
    const QVariant gewaehlteMarke =
        gewaehlt && gewaehlt->isSelected() ? gewaehlt->data(Qt::UserRole) : QVariant();
    {
        const QSignalBlocker sperre(m_zielZeitenListBox);
        m_zielZeitenListBox->clear();
        for (const TZeitmarke& marke : m_zeitnahme.zielZeiten()) {
            auto* eintrag = new QListWidgetItem(u"? "_s + marke.Zeitstring, m_zielZeitenListBox);
            eintrag->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(marke.Kennung));
            if (gewaehlteMarke.isValid() && gewaehlteMarke.toULongLong() == marke.Kennung)
                m_zielZeitenListBox->setCurrentItem(eintrag);
        }
    }

    // A run time of zero or below clears the field.
    if (m_zeitnahme.laufZeit() > 0)
        m_laufZeitEdit->setText(
            u"%1 -> %2"_s.arg(m_zeitnahme.laufZeitNummer()).arg(LaufzeitText(m_zeitnahme.laufZeit())));
    else
        m_laufZeitEdit->clear();

    {
        const QSignalBlocker sperre(m_autoUebernahmeCheckBox);
        m_autoUebernahmeCheckBox->setChecked(m_zeitnahme.autoUebernahme());
    }
    timerNachfuehren();
    standProtokollieren();
    Q_EMIT zustandGeaendert();
}

void TAlgeS4OnlineForm::timerNachfuehren() {
    // Starts only if not already running, so frequent anzeigen calls do not restart the tick and
    // push it back.
    if (m_zeitnahme.uebernahmeTimerAktiv() && !m_uebernahmeTimer->isActive())
        m_uebernahmeTimer->start();
    else if (!m_zeitnahme.uebernahmeTimerAktiv())
        m_uebernahmeTimer->stop();
}

// From the port's thread, which logged the line before it came here.
void TAlgeS4OnlineForm::rahmenEmpfangen(const Rahmen& rahmen) {
    // A frame the port dropped as incomplete is passed on as not complete, so it never produces an
    // impulse.
    zeileVerarbeiten(rahmen.daten, !rahmen.verworfen);
    protokollFehlerMelden();
}

void TAlgeS4OnlineForm::protokollFehlerMelden() {
    // A log that cannot be written is said once; the timing goes on.
    if (std::optional<QString> fehler = Zeitnahmeprotokoll::programm().neuerFehler())
        melden(*fehler);
}

void TAlgeS4OnlineForm::standProtokollieren() {
    if (m_standZurueckhalten)
        return;
    // While a take-over holds the state back, nothing is logged; an unchanged state is not logged
    // twice.
    QByteArray stand = m_zeitnahme.standText();
    if (stand == m_protokollierterStand)
        return;
    // The remembered state only advances when the log write succeeds, so a failed write is retried
    // at the next anzeigen.
    if (Zeitnahmeprotokoll::programm().eintrag(u"s4", AktuelleLaufNummer, ProtokollArt::S4Stand, stand))
        m_protokollierterStand = std::move(stand);
}

void TAlgeS4OnlineForm::ZeileEmpfangen(QByteArrayView daten, bool abgeschlossen) {
    // Logs the line itself, with a carriage return as terminator if complete, before the same
    // processing the port's lines get.
    Zeitnahmeprotokoll::programm().rahmen(
        u"s4", AktuelleLaufNummer,
        Rahmen{daten.toByteArray(), abgeschlossen ? QByteArray("\r") : QByteArray(), 0, !abgeschlossen});
    zeileVerarbeiten(daten, abgeschlossen);
    protokollFehlerMelden();
}

void TAlgeS4OnlineForm::zeileVerarbeiten(QByteArrayView daten, bool abgeschlossen) {
    // Only complete lines with a start or finish impulse act; every line, whatever it holds, is
    // added to the memo.
    const S4Zeile zeile = S4ZeileDekodieren(daten, abgeschlossen);
    if (zeile.vollstaendig && zeile.impuls == S4Impuls::Start) {
        signalton();
        StartzeitEmpfangen(zeile.zeitText);
    } else if (zeile.vollstaendig && zeile.impuls == S4Impuls::Ziel) {
        signalton();
        ZielzeitEmpfangen(zeile.zeitText);
    }
    m_comMemo->appendPlainText(zeile.text);
}

void TAlgeS4OnlineForm::StartzeitEmpfangen(const QString& zeit) {
    m_zeitnahme.StartzeitEmpfangen(zeit);
    anzeigen();
}

void TAlgeS4OnlineForm::ZielzeitEmpfangen(const QString& zeit) {
    // A finish also passes the current wall-clock time to m_zeitnahme.
    m_zeitnahme.ZielzeitEmpfangen(zeit, Clock::current().now());
    anzeigen();
}

void TAlgeS4OnlineForm::StartTaste() {
    // Manual impulses take the current time of day as the impulse time.
    const QString zeit = UhrzeitText(Clock::current().now().time());
    StartzeitEmpfangen(zeit);
    m_comMemo->appendPlainText(u"????  SZ "_s + zeit);
}

void TAlgeS4OnlineForm::StopTaste() {
    const QString zeit = UhrzeitText(Clock::current().now().time());
    ZielzeitEmpfangen(zeit);
    m_comMemo->appendPlainText(u"????  K1 "_s + zeit);
}

void TAlgeS4OnlineForm::TestCheckBoxClick() {
    const bool an = !m_startButton->isEnabled();
    m_startButton->setEnabled(an);
    m_stopButton->setEnabled(an);
}

void TAlgeS4OnlineForm::AndereStartNummerAmStart(int index) {
    // The number is read back from the chosen item's text.
    const std::int32_t nummer = m_startNummernListeComboBox->itemText(index).toInt();
    m_zeitnahme.AndereStartNummerAmStart(nummer);
    anzeigen();
}

void TAlgeS4OnlineForm::AndereStartNummerImZiel(int index) {
    const std::int32_t nummer = m_zielNummernComboBox->itemText(index).toInt();
    m_zeitnahme.AndereStartNummerImZiel(nummer);
    anzeigen();
}

void TAlgeS4OnlineForm::DNSButtonClick() {
    ausfallMelden(true);
}

void TAlgeS4OnlineForm::DNFButtonClick() {
    ausfallMelden(false);
}

// The next starter did not start, or the competitor expected at the finish
// did not finish: the pairing passes over him and the run records it.
void TAlgeS4OnlineForm::ausfallMelden(bool nichtAmStart) {
    const std::int32_t nummer = nichtAmStart ? m_zeitnahme.amStart() : m_zeitnahme.imZiel();
    // Zero or below means nobody is at the start or the finish.
    if (nummer <= 0) {
        melden(u"Keine Startnummer ausgewählt!"_s);
        return;
    }
    const bool ja =
        nichtAmStart
            ? ui().question(u"Startnummer %1 nicht am Start?"_s.arg(nummer), u"Starter nicht am Start"_s)
            : ui().question(u"Startnummer %1 nicht im Ziel?"_s.arg(nummer), u"Starter nicht im Ziel"_s);
    if (!ja)
        return;
    if (nichtAmStart)
        m_zeitnahme.NichtAmStart();
    else
        m_zeitnahme.NichtImZiel();
    anzeigen();
    // The race document records the failure after the pairing has moved on.
    S4AusfallVermerken(m_dokument, nummer, AktuelleLaufNummer, nichtAmStart);
}

void TAlgeS4OnlineForm::FehlimpulsStartButtonClick() {
    if (!ui().question(u"Soll die letzte Startzeit verworfen werden (z.B. wegen Fehlimpuls)?"_s,
                       u"Startimpuls verwerfen"_s))
        return;
    m_zeitnahme.StartimpulsVerwerfen();
    anzeigen();
}

// A mark chosen in the list is discarded, else the last one.
void TAlgeS4OnlineForm::FehlimpulsStopButtonClick() {
    // Counts only a current item that is also selected, the same test anzeigen uses.
    const QListWidgetItem* gewaehlt = m_zielZeitenListBox->currentItem();
    if (gewaehlt && gewaehlt->isSelected()) {
        // The question keeps the device running: the mark is held by its identity.
        const std::uint64_t kennung = gewaehlt->data(Qt::UserRole).toULongLong();
        // Drops the two-character prefix anzeigen puts before each finish time.
        const QString zeit = gewaehlt->text().mid(2);
        if (!ui().question(
                u"Soll die gewählte Zielzeit %1 verworfen werden (z.B. wegen Fehlimpuls)?"_s.arg(zeit),
                u"Stopimpuls verwerfen"_s))
            return;
        m_zeitnahme.ZielimpulsVerwerfen(kennung);
        // Clears the choice, so the next X again discards the last mark.
        m_zielZeitenListBox->setCurrentItem(nullptr);
        anzeigen();
        return;
    }
    if (!ui().question(u"Soll die letzte Zielzeit verworfen werden (z.B. wegen Fehlimpuls)?"_s,
                       u"Stopimpuls verwerfen"_s))
        return;
    m_zeitnahme.ZielimpulsVerwerfen();
    anzeigen();
}

void TAlgeS4OnlineForm::ZielZeitUebernehmen() {
    LaufzeitUebernehmen(false);
}

void TAlgeS4OnlineForm::UebernahmeTimerTimer() {
    // Each tick either takes the time over or lets timerNachfuehren stop the timer once
    // m_zeitnahme no longer needs it.
    if (m_zeitnahme.uebernahmeFaellig(Clock::current().now()))
        LaufzeitUebernehmen(true);
    else
        timerNachfuehren();
}

void TAlgeS4OnlineForm::UebernahmeIntervalComboBoxSelect(int index) {
    // Items 0..8 give 1000..9000 ms; the display needs no redraw.
    m_zeitnahme.uebernahmeIntervalSetzen((index + 1) * 1000);
    Q_EMIT zustandGeaendert();
}

void TAlgeS4OnlineForm::AutoUebernahmeCheckBoxClick(bool an) {
    m_zeitnahme.autoUebernahmeSetzen(an);
    timerNachfuehren();
    Q_EMIT zustandGeaendert();
}

// The time goes into the competitor's record of the current run with a new
// start index; the race document tells the displays, the grid, the live
// results and the backup copy. A time the competitor already has in the run is
// replaced only on the operator's word.
void TAlgeS4OnlineForm::LaufzeitUebernehmen(bool automatisch) {
    const int lauf = AktuelleLaufNummer;
    std::optional<S4Uebernahme> uebernahme;
    // Warten means nothing can be taken over yet; Fragen means the competitor already has a time
    // in this run; every other step takes the time over directly.
    switch (m_zeitnahme.UebernahmePruefen(m_dokument.startListe, lauf, automatisch)) {
    case S4UebernahmeSchritt::Warten:
        anzeigen();
        return;
    case S4UebernahmeSchritt::Fragen: {
        // The pending take-over is copied before the question, whose event loop lets impulses keep
        // changing m_zeitnahme.
        const S4Uebernahme anstehend = *m_zeitnahme.anstehendeUebernahme();
        const TStarter* bisher = StarterMitNummer(anstehend.startNummer, m_dokument.startListe);
        anzeigen();
        if (!ui().question(u"Startnummer %1 hat im %2. Lauf bereits die Zeit %3, die neue Zeit ist %4.\n"_s
                                   .arg(anstehend.startNummer)
                                   .arg(lauf)
                                   .arg(LaufzeitText(bisher ? bisher->Zeit(lauf) : 0),
                                        LaufzeitText(anstehend.laufZeit)) +
                               u"Soll die bereits bestehende Zeit ersetzt werden?"_s,
                           u"Gültiger Zeiteintrag bereits vorhanden"_s))
            return;
        // Impulses and choices may have changed the pending time meanwhile:
        // the answer was given for this one only.
        uebernahme = m_zeitnahme.LaufzeitUebernehmen(anstehend);
        if (!uebernahme) {
            anzeigen();
            return;
        }
        break;
    }
    default:
        uebernahme = m_zeitnahme.LaufzeitUebernehmen();
        break;
    }
    // The marks of the time leave the log's list only once the time is in the
    // backup copy: a crash in between leaves them to be taken back.
    m_standZurueckhalten = true;
    // Redraws without logging the state, which is logged only after the time is stored.
    anzeigen();
    m_standZurueckhalten = false;
    // When nothing was taken over, the state is logged at once.
    if (!uebernahme) {
        standProtokollieren();
        return;
    }
    // False means the number is not in the start list; the time is then reported and not stored.
    if (!S4LaufzeitSpeichern(m_dokument, *uebernahme, lauf))
        melden(u"Startnummer %1 ist nicht in der Startliste! Die Laufzeit %2 wurde nicht gespeichert."_s
                   .arg(uebernahme->startNummer)
                   .arg(LaufzeitText(uebernahme->laufZeit)));
    standProtokollieren();
}

void TAlgeS4OnlineForm::ImportButtonClick() {
    if (!ui().question(u"Die aktuelle Startfolge geht verloren! Trotzdem importieren?"_s,
                       u"Startfolge importieren"_s))
        return;
    // The import dialog fills in the first line and column, both starting at 1.
    int zeile = 1;
    int spalte = 1;
    if (!m_importDialog.ShowImportDialog(zeile, spalte))
        return;
    FileDialogOptions optionen;
    optionen.filter = u"beliegebige Textdateien (*.*)|*.*"_s;
    const QString dateiName = ui().openFileName(optionen);
    if (dateiName.isEmpty())
        return;
    const std::optional<S4StartfolgeImport> gelesen = S4StartfolgeDateiLesen(dateiName, zeile, spalte);
    // An unreadable file returns here without any message of its own.
    if (!gelesen)
        return;
    const S4StartfolgeImport& import = *gelesen;

    // The whole start order is replaced by the imported numbers.
    m_zeitnahme.StartfolgeErsetzen(import.nummern);
    anzeigen();
    QString meldung =
        u"%1 Starter importiert, %2 Zeilen enthielten keine gültige Startnummer!"_s.arg(import.nummern.size())
            .arg(import.ungueltigeZeilen);
    melden(meldung + S4VerworfenText(import.verworfen));
}

// The order of the current run from the race; who is on course stays there.
void TAlgeS4OnlineForm::StartfolgeAusStartlisteButtonClick() {
    const int lauf = AktuelleLaufNummer;
    if (!ui().question(u"Die aktuelle Startfolge geht verloren! Startfolge des %1. Laufs aus der Startliste "
                       "übernehmen?"_s.arg(lauf),
                       u"Startfolge aus Startliste"_s))
        return;
    // The order follows the competition's ranking mode for the current run.
    const S4StartfolgeAusStartliste folge =
        S4StartfolgeErmitteln(m_dokument.startListe, lauf, m_dokument.wettkampf.RanglistenModus);
    if (folge.nummern.empty()) {
        // An empty order is explained: either every starter already has a time, or the run has no
        // starters.
        melden(folge.mitZeit > 0
                   ? u"Alle Starter der Startliste haben im %1. Lauf bereits eine Zeit."_s.arg(lauf)
                   : u"Die Startliste enthält keine Starter für den %1. Lauf."_s.arg(lauf));
        return;
    }
    m_zeitnahme.StartfolgeUebernehmen(folge.nummern);
    anzeigen();
    QString meldung =
        u"%1 Starter übernommen, %2 Starter mit Zeit im %3. Lauf ausgelassen."_s.arg(folge.nummern.size())
            .arg(folge.mitZeit)
            .arg(lauf);
    melden(meldung + S4VerworfenText(folge.verworfen));
}

void TAlgeS4OnlineForm::closeEvent(QCloseEvent* ereignis) {
    FormClose();
    ereignis->accept();
}

// The marks and the start order stay for the next opening.
void TAlgeS4OnlineForm::FormClose() {
    // Stops the logical take-over timer and the 100 ms tick, then closes the port.
    m_zeitnahme.uebernahmeTimerStoppen();
    m_uebernahmeTimer->stop();
    m_verbindung->schliessen();
}
