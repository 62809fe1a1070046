#include "listenanzeige.h"

#include <algorithm>

#include "federation/ausfaelle.h"
#include "model/rangliste.h"
#include "model/startliste.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int ErgebnisDauerMs = 5000;
constexpr int AnfangsIntervallMs = 1000;
// Typing pauses this long between words: the lines are made ready then, not
// after every key.
constexpr int TippPauseMs = 300;

bool LaufenderWettkampf(int anzeigeArt) {
    return anzeigeArt == AnzeigeArt::LaufenderWettkampf || anzeigeArt == AnzeigeArt::OhneErgebnis;
}

} // namespace

TListenAnzeige::TListenAnzeige(QWidget* parent)
    : QWidget(parent), m_anzeigeTimer(this), m_vorbereitenTimer(this), m_tippPauseTimer(this),
      m_werkstatt(std::make_unique<TextBildWerkstatt>([this] {
          // On the workshop's thread: the window takes the pictures on its own.
          QMetaObject::invokeMethod(this, &TListenAnzeige::TextBilderUebernehmen, Qt::QueuedConnection);
      })) {
    m_cache.daten().bilderAnderswo = true;
    m_cache.daten().werkstatt = m_werkstatt.get();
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

    m_vorbereitenTimer.setSingleShot(true);
    m_vorbereitenTimer.setInterval(0);
    connect(&m_vorbereitenTimer, &QTimer::timeout, this, &TListenAnzeige::Vorbereiten);

    m_tippPauseTimer.setSingleShot(true);
    m_tippPauseTimer.setInterval(TippPauseMs);
    connect(&m_tippPauseTimer, &QTimer::timeout, this, &TListenAnzeige::VorbereitungPlanen);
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
                m_zustand.ergebnisAusfall =
                    m_verbandsdaten ? AusfallKuerzel(*m_verbandsdaten, startNummer, dieserLauf) : QString();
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
    VorbereitungPlanen();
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
    VorbereitungPlanen();
}

void TListenAnzeige::InfoZeilenVorbereiten(const InfoZeilen& texte) {
    if (m_getippteInfoTexte == texte)
        return;
    m_getippteInfoTexte = texte;
    m_tippPauseTimer.start();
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
        VorbereitungPlanen();
    }
    update();
}

std::deque<AnzeigeZustand> TListenAnzeige::KommendeSeiten() const {
    std::deque<AnzeigeZustand> seiten{m_zustand};
    const auto wie = [this](int art) {
        AnzeigeZustand z = m_zustand;
        z.anzeigeArt = art;
        z.grosseZeitAnzeige = false;
        z.laufendeZeit.reset();
        return z;
    };
    const int art = m_zustand.anzeigeArt;
    if (art == AnzeigeArt::Ranglisten && m_angezeigteKlasse >= 0 && m_klassenListe.size() > 1) {
        // The next class of the rotation.
        const std::size_t naechste =
            (static_cast<std::size_t>(m_angezeigteKlasse) + 1) % m_klassenListe.size();
        AnzeigeZustand z = wie(AnzeigeArt::Ranglisten);
        z.angezeigteKlasse = m_klassenListe[naechste].Klasse.bytes();
        RanglisteErstellen(z.lauf, *z.angezeigteKlasse, z.wettkampf.RanglistenModus, 0, *z.startListe,
                           z.rangListe);
        seiten.push_back(std::move(z));
    }
    if (m_zustand.startListe) {
        // The running race: after the result display, or when the operator
        // goes back to it.
        if (m_zustand.grosseZeitAnzeige || !LaufenderWettkampf(art))
            seiten.push_back(wie(AnzeigeArt::LaufenderWettkampf));
        // The first class of the rankings, when the operator chooses them.
        if (art != AnzeigeArt::Ranglisten) {
            TKlassenListe klassen;
            KlassenAusStartListe(klassen, *m_zustand.startListe);
            if (!klassen.empty()) {
                AnzeigeZustand z = wie(AnzeigeArt::Ranglisten);
                z.angezeigteKlasse = klassen.front().Klasse.bytes();
                RanglisteErstellen(z.lauf, *z.angezeigteKlasse, z.wettkampf.RanglistenModus, 0, *z.startListe,
                                   z.rangListe);
                seiten.push_back(std::move(z));
            }
        }
    }
    if (art != AnzeigeArt::Willkommen)
        seiten.push_back(wie(AnzeigeArt::Willkommen));
    // A result out of the run shows the same word in its red band for every
    // finisher: its picture is made ahead, on the result of a competitor of
    // the list who is not disqualified, whoever comes.
    if (m_zustand.startListe) {
        const auto& liste = *m_zustand.startListe;
        const auto jemand = std::find_if(liste.begin(), liste.end(), [&](const TStarter& s) {
            return !s.Disqualifiziert(m_zustand.lauf);
        });
        if (jemand != liste.end())
            for (const QString& wort :
                 {DisqualifiziertText(), NichtAngetretenKuerzel(), NichtImZielKuerzel()}) {
                AnzeigeZustand z = wie(AnzeigeArt::LaufenderWettkampf);
                z.grosseZeitAnzeige = true;
                z.ergebnisStartNummer = jemand->StartNummer;
                z.ergebnisAusfall = wort;
                seiten.push_back(std::move(z));
            }
    }
    // The information page with the lines being typed, also while the page
    // shows the lines typed before.
    const InfoZeilen& info = m_getippteInfoTexte.value_or(m_zustand.infoTexte);
    if (art != AnzeigeArt::Informationen || info != m_zustand.infoTexte) {
        AnzeigeZustand z = wie(AnzeigeArt::Informationen);
        z.infoTexte = info;
        seiten.push_back(std::move(z));
    }
    return seiten;
}

void TListenAnzeige::VorbereitungPlanen() {
    if (m_nurImFenster)
        return;
    // The pages are gathered on the next turn of the event loop, after the
    // paint of the change, from the state the board has then.
    m_kommendeSeiten.clear();
    m_neuerPlan = true;
    m_vorbereitenTimer.start();
}

void TListenAnzeige::Vorbereiten() {
    // Before the board's first paint at its size the surface is unknown; that
    // paint plans anew.
    if (!m_cache.kenntZiel(size())) {
        m_kommendeSeiten.clear();
        m_neuerPlan = false;
        return;
    }
    if (m_neuerPlan && m_kommendeSeiten.empty())
        m_kommendeSeiten = KommendeSeiten();
    if (m_kommendeSeiten.empty()) {
        m_neuerPlan = false;
        return;
    }
    const AnzeigeZustand seite = std::move(m_kommendeSeiten.front());
    m_kommendeSeiten.pop_front();
    if (m_neuerPlan)
        m_bestellt.clear();
    std::vector<TextBildAuftrag> auftraege =
        AnzeigeMaler(seite, font(), &m_cache).auftraege(size(), m_bestellt);
    if (m_neuerPlan)
        m_werkstatt->auftraegeErsetzen(std::move(auftraege));
    else if (!auftraege.empty())
        m_werkstatt->auftraegeAnhaengen(std::move(auftraege));
    m_neuerPlan = false;
    if (!m_kommendeSeiten.empty())
        m_vorbereitenTimer.start();
}

void TListenAnzeige::nurImFensterMalen() {
    m_nurImFenster = true;
    m_cache.daten().bilderAnderswo = false;
    m_cache.daten().werkstatt = nullptr;
    m_werkstatt->auftraegeErsetzen({});
}

void TListenAnzeige::TextBilderUebernehmen() {
    AnzeigeCache::Daten& daten = m_cache.daten();
    for (FertigesTextBild& fertig : m_werkstatt->abholen())
        if (fertig.bild)
            daten.bildAufnehmen(fertig.schluessel, std::move(fertig.bild));
}

bool TListenAnzeige::vorbereitet() const {
    return !m_neuerPlan && m_kommendeSeiten.empty() && !m_vorbereitenTimer.isActive() &&
           !m_tippPauseTimer.isActive() && m_werkstatt->untaetig();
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
    VorbereitungPlanen();
}

void TListenAnzeige::zeichnen(QPainter& painter, QSize groesse, TextProtokoll* protokoll,
                              QRect bereich) const {
    AnzeigeMaler(m_zustand, font(), &m_cache).zeichnen(painter, groesse, protokoll, bereich);
}

void TListenAnzeige::paintEvent(QPaintEvent* event) {
    Aktualisieren(event->rect());
}

void TListenAnzeige::Aktualisieren(QRect bereich) {
    TextBilderUebernehmen();
    const bool zielBekannt = m_cache.kenntZiel(size());
    // A running time asks for its box only; the rest of the page stays as it is.
    QPainter painter(this);
    zeichnen(painter, size(), nullptr, bereich);
    m_cache.zielMerken();
    // The first paint at a size: now the texts can be made for it.
    if (!zielBekannt && m_cache.kenntZiel(size()))
        VorbereitungPlanen();
}
