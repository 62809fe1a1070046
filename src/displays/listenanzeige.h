#pragma once

// The audience display board: a resizable window for a second screen or a
// projector that shows the running race, the results, the rankings class by
// class, a welcome page or five information lines.

#include "displays/anzeige.h"
#include "displays/anzeigemaler.h"
#include "displays/textbildwerkstatt.h"

#include <QSet>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>
#include <string>

class TListenAnzeige : public QWidget, public Anzeige {
    Q_OBJECT
public:
    explicit TListenAnzeige(QWidget* parent = nullptr);

    // Shows the page kind for the run; kind 0 with a known start number first
    // shows that competitor's result for five seconds. `dieseStartListe` is the
    // race document's list, which outlives the board.
    void AnzeigeTafel(int dieseAnzeigeArt, const TWettkampf& dieserWettkampf, int dieserLauf,
                      const TStartListe& dieseStartListe, std::int32_t startNummer);
    void AnzeigeTafelInfo(const InfoZeilen& texte);
    // Lines being typed for the information page: once the typing pauses,
    // their pictures are made ahead like those of the other pages to come.
    void InfoZeilenVorbereiten(const InfoZeilen& texte);
    // The running time of the competitor on course, as the timing device sends it.
    void LaufendeZeitAnzeigen(std::int32_t startNummer, const TStartListe& startListe,
                              const QString& laufendeZeit);
    // Covers the whole monitor the window is on, without border; a double click undoes it.
    void Maximieren();

    // Anzeige
    void anzeigen(int anzeigeArt, const TWettkampf& wettkampf, int lauf, const TStartListe& liste,
                  std::int32_t startNummer) override {
        AnzeigeTafel(anzeigeArt, wettkampf, lauf, liste, startNummer);
    }
    void dokumentAnzeigen(int anzeigeArt, const RaceDocument& dokument, int lauf,
                          std::int32_t startNummer) override {
        m_verbandsdaten = &dokument.verbandsdaten;
        AnzeigeTafel(anzeigeArt, dokument.wettkampf, lauf, dokument.startListe, startNummer);
    }
    void informationenAnzeigen(const InfoZeilen& zeilen) override { AnzeigeTafelInfo(zeilen); }
    void informationenVorbereiten(const InfoZeilen& zeilen) override { InfoZeilenVorbereiten(zeilen); }
    void startListeGeaendert(const TWettkampf& wettkampf) override { StartListeNeuLesen(wettkampf); }

    // The current page again from the list as it is now: the rankings are built
    // anew, the class on show stays while it exists. No result display starts.
    void StartListeNeuLesen(const TWettkampf& dieserWettkampf);

    // What the board shows, and the picture of it on any surface.
    const AnzeigeZustand& zustand() const { return m_zustand; }
    void zeichnen(QPainter& painter, QSize groesse, TextProtokoll* protokoll = nullptr,
                  QRect bereich = {}) const;

    // The timer of the result display and the class rotation.
    const QTimer& anzeigeTimer() const { return m_anzeigeTimer; }

    // The area the last running time asked to be repainted.
    QRect letzterNeuzeichnenBereich() const { return m_letzterNeuzeichnenBereich; }

    // What repaints keep for the next one. While a page is on show, the
    // pictures of the texts of the pages that may come next (the next class
    // of the rotation, the running race after a result, the first class of
    // the rankings, the welcome and information pages) are made on a thread
    // of their own, so that each of them is shown within a frame too;
    // `vorbereitet` tells when that is done.
    const AnzeigeCache& cache() const { return m_cache; }
    bool vorbereitet() const;
    // For pictures of the board taken by a tool: every text picture is made
    // on the window's thread when a page first needs it, nothing ahead. The
    // toolkit fills large letters a shade differently on another thread after
    // other sizes of the face, so only then are the pictures the same on every
    // run, whatever the timing.
    void nurImFensterMalen();

public Q_SLOTS:
    // A tick of the timer: ends the result display, or moves the ranking page
    // on to the next class.
    void AnzeigeTimerTimer();
    // A double click on the board: back to a bordered 600 × 400 window.
    void FormDblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ListenAnsichtInitialisieren();
    // Every paint and resize: the current page, or the part of it in `bereich`.
    void Aktualisieren(QRect bereich);
    void RanglisteFuerKlasse(const std::string& klasse);
    void KlasseZeigen(int index);
    // The pages whose texts are made ahead: the one on show first, then the
    // one that follows it, then those the operator may choose.
    std::deque<AnzeigeZustand> KommendeSeiten() const;
    // After every change: the pages are gathered, and their missing text
    // pictures ordered from the workshop one page per turn of the event loop.
    void VorbereitungPlanen();
    void Vorbereiten();
    // The pictures the workshop finished go into the cache.
    void TextBilderUebernehmen();

    AnzeigeZustand m_zustand;
    TKlassenListe m_klassenListe;                  // classes of the ranking rotation, in start list order
    int m_angezeigteKlasse = -1;                   // index into m_klassenListe; -1: none
    std::optional<std::string> m_ranglistenKlasse; // the class of the ranking shown, once there is one
    std::int32_t m_letzteLaufendeStartNummer = -1;
    // The race document's additions, once a change came by the road; never owned.
    const TVerbandsdaten* m_verbandsdaten = nullptr;
    QRect m_letzterNeuzeichnenBereich;
    QTimer m_anzeigeTimer;
    // What one repaint leaves for the next (fonts, widths, text pictures).
    mutable AnzeigeCache m_cache;
    std::deque<AnzeigeZustand> m_kommendeSeiten; // still to be gone through for orders
    bool m_neuerPlan = false;                    // the next orders replace those not yet begun
    bool m_nurImFenster = false;                 // every text picture made on this thread
    QSet<TextSchluessel> m_bestellt;             // ordered since the plan began
    QTimer m_vorbereitenTimer;
    std::optional<InfoZeilen> m_getippteInfoTexte; // the lines being typed, once there are any
    QTimer m_tippPauseTimer;                       // plans for them when the typing pauses
    // Last, so that its thread is stopped before anything it reports to goes.
    std::unique_ptr<TextBildWerkstatt> m_werkstatt;
};
