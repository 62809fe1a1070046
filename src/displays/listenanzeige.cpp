#include "listenanzeige.h"

#include <algorithm>

#include "model/rangliste.h"
#include "model/startliste.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int ErgebnisDauerMs = 5000;
constexpr int AnfangsIntervallMs = 1000;

bool LaufenderWettkampf(int anzeigeArt) {
    return anzeigeArt == AnzeigeArt::LaufenderWettkampf || anzeigeArt == AnzeigeArt::OhneErgebnis;
}

} // namespace

TListenAnzeige::TListenAnzeige(QWidget* parent) : QWidget(parent), m_anzeigeTimer(this) {
    ListenAnsichtInitialisieren();
}

void TListenAnzeige::ListenAnsichtInitialisieren() {
    setObjectName(QStringLiteral("ListenAnzeige"));
    setWindowTitle(QStringLiteral("Anzeigetafel") + QStringLiteral(" - ") +
                   QStringLiteral("Rirador Brelmark e.V."));
    // The board paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(800, 500);

    m_anzeigeTimer.setObjectName(QStringLiteral("AnzeigeTimer"));
    m_anzeigeTimer.setInterval(AnfangsIntervallMs);
    connect(&m_anzeigeTimer, &QTimer::timeout, this, &TListenAnzeige::AnzeigeTimerTimer);
}

void TListenAnzeige::AnzeigeTafel(int dieseAnzeigeArt, const TWettkampf& dieserWettkampf, int dieserLauf,
                                  const TStartListe& dieseStartListe, std::int32_t startNummer) {
    m_zustand.wettkampf = dieserWettkampf;
    m_zustand.lauf = dieserLauf;
    m_zustand.startListe = &dieseStartListe;
    m_zustand.anzeigeArt = dieseAnzeigeArt;
    // Choosing another page ends a result display at once.
    if (dieseAnzeigeArt != AnzeigeArt::LaufenderWettkampf)
        m_zustand.grosseZeitAnzeige = false;
    // The page is drawn anew, so the next running time draws its whole band.
    m_zustand.laufendeZeit.reset();
    m_letzteLaufendeStartNummer = -1;

    if (LaufenderWettkampf(dieseAnzeigeArt)) {
        if (const TStarter* starter = StarterMitNummer(startNummer, dieseStartListe)) {
            if (dieseAnzeigeArt == AnzeigeArt::LaufenderWettkampf) {
                m_zustand.grosseZeitAnzeige = true;
                m_zustand.ergebnisStartNummer = startNummer;
                // Every result gets its full five seconds, also right after another one.
                m_anzeigeTimer.start(ErgebnisDauerMs);
            }
            RanglisteFuerKlasse(starter->Wettkampfklasse.bytes());
        }
    } else if (dieseAnzeigeArt == AnzeigeArt::Ranglisten) {
        // The first class stays for the interval the timer has now.
        if (!m_anzeigeTimer.isActive())
            m_anzeigeTimer.start();
        KlassenAusStartListe(m_klassenListe, dieseStartListe);
        KlasseZeigen(0);
    }

    if (isHidden())
        show();
    update();
}

void TListenAnzeige::AnzeigeTafelInfo(const InfoZeilen& texte) {
    m_zustand.anzeigeArt = AnzeigeArt::Informationen;
    m_zustand.infoTexte = texte;
    m_zustand.grosseZeitAnzeige = false;
    m_zustand.laufendeZeit.reset();
    m_letzteLaufendeStartNummer = -1;
    if (isHidden())
        show();
    update();
}

void TListenAnzeige::LaufendeZeitAnzeigen(std::int32_t startNummer, const TStartListe& startListe,
                                          const QString& laufendeZeit) {
    // Running times belong to the running race, and never cover a result.
    if (m_zustand.grosseZeitAnzeige || !LaufenderWettkampf(m_zustand.anzeigeArt))
        return;
    m_zustand.startListe = &startListe;
    const AnzeigeMaler maler(m_zustand, font(), &m_cache);
    QRect bereich;
    if (startNummer != m_letzteLaufendeStartNummer || !m_zustand.laufendeZeit) {
        // A new competitor on course: number, name and club are drawn first.
        bereich = AnzeigeMaler::laufendesBand(size());
    } else {
        // The same competitor: only the time changes.
        bereich = maler.laufendeZeitBox(size(), m_zustand.laufendeZeit->text) |
                  maler.laufendeZeitBox(size(), laufendeZeit);
    }
    m_zustand.laufendeZeit = LaufendeZeit{startNummer, laufendeZeit};
    m_letzteLaufendeStartNummer = startNummer;
    m_letzterNeuzeichnenBereich = bereich;
    update(bereich);
}

void TListenAnzeige::Maximieren() {
    const QRect bildschirm = screen()->geometry();
    setWindowFlag(Qt::FramelessWindowHint, true);
    setGeometry(bildschirm);
    show();
}

void TListenAnzeige::FormDblClick() {
    // Back to a bordered window in the corner of the monitor it is on. The
    // corner is that of the frame, so the title bar is on the screen and the
    // operator can drag the window to the projector.
    const QRect bildschirm = screen()->availableGeometry();
    setWindowFlag(Qt::FramelessWindowHint, false);
    setWindowState(Qt::WindowNoState);
    resize(600, 400);
    move(bildschirm.topLeft());
    show();
}

void TListenAnzeige::mouseDoubleClickEvent(QMouseEvent* event) {
    FormDblClick();
    QWidget::mouseDoubleClickEvent(event);
}

void TListenAnzeige::AnzeigeTimerTimer() {
    if (m_zustand.anzeigeArt == AnzeigeArt::LaufenderWettkampf) {
        m_anzeigeTimer.stop();
        m_zustand.grosseZeitAnzeige = false;
    } else if (m_zustand.anzeigeArt == AnzeigeArt::Ranglisten && m_angezeigteKlasse >= 0 &&
               !m_klassenListe.empty()) {
        KlasseZeigen((m_angezeigteKlasse + 1) % static_cast<int>(m_klassenListe.size()));
        // Five seconds per ranked competitor and one more, for the class now shown.
        m_anzeigeTimer.setInterval(static_cast<int>(m_zustand.rangListe.size()) * 5000 + 1000);
    }
    update();
}

void TListenAnzeige::RanglisteFuerKlasse(const std::string& klasse) {
    m_ranglistenKlasse = klasse;
    if (m_zustand.startListe)
        RanglisteErstellen(m_zustand.lauf, klasse, m_zustand.wettkampf.RanglistenModus, 0,
                           *m_zustand.startListe, m_zustand.rangListe);
}

// The ranking page shows the class at `index` of the rotation; with no class
// at all, only its coloured areas.
void TListenAnzeige::KlasseZeigen(int index) {
    if (m_klassenListe.empty()) {
        m_angezeigteKlasse = -1;
        m_zustand.angezeigteKlasse.reset();
        m_zustand.rangListe.clear();
        return;
    }
    m_angezeigteKlasse = index;
    const std::string& klasse = m_klassenListe[static_cast<std::size_t>(index)].Klasse.bytes();
    RanglisteFuerKlasse(klasse);
    m_zustand.angezeigteKlasse = klasse;
}

void TListenAnzeige::StartListeNeuLesen(const TWettkampf& dieserWettkampf) {
    if (!m_zustand.startListe)
        return; // nothing of a list shown yet
    m_zustand.wettkampf = dieserWettkampf;
    if (m_zustand.anzeigeArt == AnzeigeArt::Ranglisten) {
        KlassenAusStartListe(m_klassenListe, *m_zustand.startListe);
        const auto klasse = std::find_if(m_klassenListe.begin(), m_klassenListe.end(), [this](const auto& k) {
            return m_ranglistenKlasse && k.Klasse == *m_ranglistenKlasse;
        });
        // The class on show stays while it exists.
        KlasseZeigen(klasse == m_klassenListe.end() ? 0 : static_cast<int>(klasse - m_klassenListe.begin()));
    } else if (m_ranglistenKlasse) {
        RanglisteFuerKlasse(*m_ranglistenKlasse);
    }
    update();
}

void TListenAnzeige::zeichnen(QPainter& painter, QSize groesse, TextProtokoll* protokoll,
                              QRect bereich) const {
    AnzeigeMaler(m_zustand, font(), &m_cache).zeichnen(painter, groesse, protokoll, bereich);
}

void TListenAnzeige::paintEvent(QPaintEvent* event) {
    Aktualisieren(event->rect());
}

void TListenAnzeige::Aktualisieren(QRect bereich) {
    // A running time asks for its box only; the rest of the page stays as it is.
    QPainter painter(this);
    zeichnen(painter, size(), nullptr, bereich);
}
