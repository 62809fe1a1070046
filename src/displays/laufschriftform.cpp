/*
 * Drives an LED running-text board over a PortVerbindung, fed by the same display calls as the
 * display board. LedLaufschrift records the start list, run and ranking mode and stops both
 * timers, then branches on the page kind. A finish sends the bare time and arms a single-shot
 * timer whose slot sends the full line kept in m_komplettText. A ranking page builds the class
 * list and arms a repeating timer whose ticks step m_klassenIndex through the classes.
 * startListeGeaendert and FormClose act on that same rotation state.
 */
#include "laufschriftform.h"

#include "federation/ausfaelle.h"
#include "model/laufzeit.h"
#include "model/rangliste.h"
#include "model/startliste.h"
#include "platform/codepage.h"
#include "platform/portverbindung.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

// Lays the controls out in a five-row grid, gives the port combo, button and status label to
// PortVerbindung, and connects the two timers to their slots.
TLaufschriftForm::TLaufschriftForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LaufschriftForm"));
    setWindowTitle(QStringLiteral("LED Laufschrift"));

    m_comPortComboBox = new ComPortComboBox(this);
    m_verbindenButton = new QPushButton(this);
    m_verbindenButton->setObjectName(QStringLiteral("VerbindenButton"));
    auto* label1 = new QLabel(QStringLiteral("Schnittstelle für Laufschrift"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_anzeigeTextMemo = new QPlainTextEdit(this);
    m_anzeigeTextMemo->setObjectName(QStringLiteral("AnzeigeTextMemo"));
    m_anzeigeTextMemo->setReadOnly(true);
    auto* anzeigeTextLabel = new QLabel(QStringLiteral("Aktueller Anzeigetext"), this);
    anzeigeTextLabel->setObjectName(QStringLiteral("AnzeigeTextLabel"));
    // A lost board is told here, without a message box: the race goes on.
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("StatusLabel"));
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(label1, 0, 0, 1, 2);
    layout->addWidget(m_comPortComboBox, 1, 0);
    layout->addWidget(m_verbindenButton, 1, 1);
    layout->addWidget(m_statusLabel, 2, 0, 1, 2);
    layout->addWidget(anzeigeTextLabel, 3, 0, 1, 2);
    layout->addWidget(m_anzeigeTextMemo, 4, 0, 1, 2);
    resize(420, 240);

    m_verbindung = new PortVerbindung(*m_comPortComboBox, *m_verbindenButton, *m_statusLabel, 9600,
                                      QStringLiteral("Com Port auswählen!"), this);
    m_verbindung->geraetSetzen(QStringLiteral("LED Laufschrift"));

    m_rangListenTimer.setObjectName(QStringLiteral("RangListenTimer"));
    m_zeitanzeigeTimer.setObjectName(QStringLiteral("ZeitanzeigeTimer"));
    // Each finish restarts this timer in LedLaufschrift, so only the latest finisher's full line
    // follows.
    m_zeitanzeigeTimer.setSingleShot(true);
    connect(&m_rangListenTimer, &QTimer::timeout, this, &TLaufschriftForm::RangListenTimerTimer);
    connect(&m_zeitanzeigeTimer, &QTimer::timeout, this, &TLaufschriftForm::ZeitanzeigeTimerTimer);
}

TLaufschriftForm::~TLaufschriftForm() = default;

QString TLaufschriftForm::anzeigeText() const {
    return m_anzeigeTextMemo->toPlainText();
}

// Example: ModusText and "Hallo" give 0x02 0x34 0x36 0x30 0x31 'H' 'a' 'l' 'l' 'o' 0x0D, eleven
// bytes. Any mode other than ModusZielzeit gets 0x34.
QByteArray TLaufschriftForm::LedRahmen(int modus, const QString& text) {
    // The cut is made in encoded bytes: a 300-byte text keeps its first 249, and the frame is 255
    // bytes long.
    std::string bytes = toAnsi(text).substr(0, MaxTextBytes);
    // A control byte inside the text (a CR ends a frame, an STX starts one)
    // would tear the frame on the board: it goes out as a blank.
    std::replace_if(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    QByteArray rahmen;
    // Six bytes of framing: STX, mode, three fixed bytes and CR.
    rahmen.reserve(qsizetype(bytes.size()) + 6);
    rahmen += '\x02';
    rahmen += modus == ModusZielzeit ? '\x32' : '\x34';
    rahmen += "\x36\x30\x31";
    rahmen += QByteArray::fromStdString(bytes);
    rahmen += '\x0D';
    return rahmen;
}

// With the port not connected the frame is dropped without notice, so callers need no check of
// their own.
void TLaufschriftForm::LedTextSenden(int modus, const QString& text) {
    if (m_verbindung->istVerbunden())
        m_verbindung->schreiben(LedRahmen(modus, text));
}

// The memo is updated even when nothing could be sent.
void TLaufschriftForm::TextZeigen(const QString& text) {
    LedTextSenden(ModusText, text);
    m_anzeigeTextMemo->setPlainText(text);
}

// Example: a ranking of two gives " +++ K: 1. A (7) * 2. B (3) * ", with the class taken from the
// first entry. An empty ranking gives an empty string.
QString TLaufschriftForm::RanglistenLaufschrift(const TRangliste& rangListe) {
    QString text;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, rangListe.size()); ++i) {
        const TStarter& s = rangListe[i];
        if (i == 0)
            text += QStringLiteral(" +++ ") + fromAnsi(s.Wettkampfklasse.view()) + QStringLiteral(": ");
        text += QStringLiteral("%1. %2 (%3) * ").arg(i + 1).arg(fromAnsi(s.Name.view())).arg(s.StartNummer);
    }
    return text;
}

// The index is stored even when it is out of range or no start list is held; the ranking then
// stays empty.
void TLaufschriftForm::RanglisteFuerKlasse(std::size_t index) {
    m_klassenIndex = index;
    m_rangListe.clear();
    if (m_startListe && index < m_klassenListe.size())
        RanglisteErstellen(m_lauf, m_klassenListe[index].Klasse.view(), m_ranglistenModus, 0, *m_startListe,
                           m_rangListe);
}

// Any page kind other than these three only stops both timers and leaves the board's text alone.
void TLaufschriftForm::LedLaufschrift(int dieseAnzeigeArt, const TWettkampf& dieserWettkampf, int dieserLauf,
                                      const TStartListe& dieseStartListe, std::int32_t startNummer) {
    m_startListe = &dieseStartListe;
    m_lauf = dieserLauf;
    m_ranglistenModus = dieserWettkampf.RanglistenModus;
    // Stopping both timers keeps a rotation or a pending full line from overwriting the new page.
    m_rangListenTimer.stop();
    m_zeitanzeigeTimer.stop();
    const bool verbunden = m_verbindung->istVerbunden();

    if (dieseAnzeigeArt == AnzeigeArt::LaufenderWettkampf) {
        const TStarter* starter = StarterMitNummer(startNummer, dieseStartListe);
        // Returns before the ranking is built, so the previous m_rangListe stays when there is no
        // starter or no connection.
        if (!starter || !verbunden)
            return;
        RanglisteErstellen(m_lauf, starter->Wettkampfklasse.view(), m_ranglistenModus, 0, dieseStartListe,
                           m_rangListe);
        // Disqualified or without a valid time: not in the ranking, position 0 and time 0.
        std::int32_t zeit = 0, rueckstand = 0;
        const int rang =
            RangUndRueckstand(m_lauf, m_ranglistenModus, startNummer, m_rangListe, zeit, rueckstand);
        if (rang == 0)
            zeit = 0;
        // A disqualification in this run, or a run-2 finish of one out of the
        // ranking by a run-1 disqualification, has no time to show.
        const bool disqualifiziert = starter->Disqualifiziert(m_lauf) ||
                                     (rang == 0 && m_lauf == 2 && starter->DisqalifikationErsterLauf);
        // Nor has one who did not start or did not finish the run: "n.a.S." or "n.i.Z.".
        const QString ausfall = !disqualifiziert && m_verbandsdaten
                                    ? AusfallKuerzel(*m_verbandsdaten, startNummer, m_lauf)
                                    : QString();
        // Example: a disqualified run gives "disq.", a non-finish gives "n.i.Z.", and otherwise
        // the formatted time is used.
        const QString zeitText = disqualifiziert      ? QStringLiteral("disq.")
                                 : !ausfall.isEmpty() ? ausfall
                                                      : LaufzeitText(zeit);
        // Example: "12 Name 1:02.34 Rang 3", or "12 Name disq." without a position when there is
        // no valid time.
        m_komplettText = disqualifiziert || !ausfall.isEmpty()
                             ? QStringLiteral("%1 %2 %3")
                                   .arg(starter->StartNummer)
                                   .arg(fromAnsi(starter->Name.view()), zeitText)
                             : QStringLiteral("%1 %2 %3 Rang %4")
                                   .arg(starter->StartNummer)
                                   .arg(fromAnsi(starter->Name.view()), zeitText)
                                   .arg(rang);
        LedTextSenden(ModusZielzeit, zeitText);
        m_anzeigeTextMemo->setPlainText(zeitText);
        // The full line is sent after ZeitanzeigeMs, 5000 ms.
        m_zeitanzeigeTimer.start(ZeitanzeigeMs);
    } else if (dieseAnzeigeArt == AnzeigeArt::Ranglisten) {
        if (!verbunden)
            return;
        // Classes are rebuilt from the list on every ranking page. An empty list sends nothing and
        // starts no rotation.
        KlassenAusStartListe(m_klassenListe, dieseStartListe);
        if (m_klassenListe.empty())
            return;
        RanglisteFuerKlasse(0);
        // Unlike a timer tick, the first class is sent even when its ranking is empty, as a frame
        // with no text.
        TextZeigen(RanglistenLaufschrift(m_rangListe));
        m_rangListenTimer.start(RanglistenMs);
    } else if (dieseAnzeigeArt == AnzeigeArt::Willkommen) {
        if (!verbunden)
            return;
        const TWettkampfDaten& d = dieserWettkampf.WettkampfDaten;
        // Example: "Strecke *** Name *** Veranstalter *** Ausrichter". An empty field leaves two
        // separators next to each other.
        TextZeigen(fromAnsi(d[TWettkampfDaten::Streckenname].view()) + QStringLiteral(" *** ") +
                   fromAnsi(d[TWettkampfDaten::WettkampfName].view()) + QStringLiteral(" *** ") +
                   fromAnsi(d[TWettkampfDaten::Veranstalter].view()) + QStringLiteral(" *** ") +
                   fromAnsi(d[TWettkampfDaten::Ausrichter].view()));
    }
}

void TLaufschriftForm::LedLaufschriftInfo(const InfoZeilen& texte) {
    // A finish less than five seconds ago still gets its full line afterwards.
    m_rangListenTimer.stop();
    // The five lines are joined with " * ". When the port is not connected, neither the board nor
    // the memo changes.
    if (m_verbindung->istVerbunden())
        TextZeigen(texte[0] + QStringLiteral(" * ") + texte[1] + QStringLiteral(" * ") + texte[2] +
                   QStringLiteral(" * ") + texte[3] + QStringLiteral(" * ") + texte[4]);
}

void TLaufschriftForm::ZeitanzeigeTimerTimer() {
    m_zeitanzeigeTimer.stop();
    // Sends the line built at the last finish. TextZeigen sends only while connected but updates
    // the memo either way.
    TextZeigen(m_komplettText);
}

void TLaufschriftForm::RangListenTimerTimer() {
    if (m_klassenListe.empty()) {
        m_rangListenTimer.stop();
        return;
    }
    // The index wraps: with three classes, index 2 moves on to 0.
    RanglisteFuerKlasse((m_klassenIndex + 1) % m_klassenListe.size());
    // A class without ranked competitors sends nothing: the board keeps its text.
    if (!m_rangListe.empty())
        TextZeigen(RanglistenLaufschrift(m_rangListe));
}

// Only a running rotation is adjusted, but the ranking mode is always taken over for later calls.
void TLaufschriftForm::startListeGeaendert(const TWettkampf& wettkampf) {
    m_ranglistenModus = wettkampf.RanglistenModus;
    if (!m_startListe || !m_rangListenTimer.isActive())
        return;
    // The shown class is captured before KlassenAusStartListe overwrites m_klassenListe.
    const std::optional<std::string> klasse =
        m_klassenIndex < m_klassenListe.size() ? std::optional(m_klassenListe[m_klassenIndex].Klasse.bytes())
                                               : std::nullopt;
    KlassenAusStartListe(m_klassenListe, *m_startListe);
    if (m_klassenListe.empty()) {
        m_rangListenTimer.stop();
        m_rangListe.clear();
        return;
    }
    const auto gleich =
        std::find_if(m_klassenListe.begin(), m_klassenListe.end(),
                     [&](const TWettkampfklasse& k) { return klasse && k.Klasse == *klasse; });
    // The next tick moves on from the class on the board, or starts with the first.
    RanglisteFuerKlasse(gleich == m_klassenListe.end() ? m_klassenListe.size() - 1
                                                       : std::size_t(gleich - m_klassenListe.begin()));
}

// Clearing m_startListe makes startListeGeaendert do nothing until the next LedLaufschrift call.
void TLaufschriftForm::FormClose() {
    m_verbindung->schliessen();
    m_rangListenTimer.stop();
    m_rangListe.clear();
    m_klassenListe.clear();
    m_startListe = nullptr;
}

// Runs the same cleanup as the FormClose slot, then Qt's default close handling.
void TLaufschriftForm::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}
