#pragma once

// The live results server: offers the phones in the finish area the page, its
// style and script, the race as JSON and a stream of server-sent events that
// carries every change to the open pages.
//
// It only reads: GET is the one method it answers (anything else gets 405),
// its few addresses are fixed resources built into the program, and it
// never touches a file. Its network side runs on a thread of its own (see
// livenetz.h): this object, in the window's thread, only hands it a copy of
// the race after each change and never waits for it, so no phone, however
// broken or hostile, can slow the desk. Each page gets the latest data only
// once it has taken what it got before, so a slow page skips states instead
// of piling them up. A page that takes nothing for a while is dropped; its
// browser connects again by itself and gets the current state.
//
// As an audience display it hears of every stored time from the control
// window and the timing windows. Notices are coalesced: the first change
// after a quiet moment goes out at once, further ones at most every 100 ms,
// so a burst of stores costs one copy and one JSON build per period, not one
// per store. Changes that reach no display (settings, downloads) are found by
// a comparison once a second.

#include "displays/anzeige.h"
#include "live/livenetz.h"
#include "model/racedocument.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QThread;

class TLiveServer : public QObject, public Anzeige {
    Q_OBJECT
public:
    // `lauf` tells the run the control window has chosen; the document is the
    // control window's, which outlives the server.
    TLiveServer(const RaceDocument& dokument, std::function<int()> lauf, QObject* parent = nullptr);
    ~TLiveServer() override;

    // Listens on every address of this computer. False when the port cannot
    // be had; `fehler` then says why.
    bool starten(quint16 port, QString* fehler = nullptr);
    void stoppen();
    bool laeuft() const { return m_netz != nullptr; }
    quint16 port() const { return m_port; }

    // Open event streams (pages showing the race).
    int clientAnzahl() const { return m_zaehler->stroeme; }
    // Open connections of every kind.
    int verbindungen() const { return m_zaehler->verbindungen; }
    // Connections closed by a limit since the start: beyond the caps, a
    // request too large or too slow, an answer not taken.
    std::uint64_t abgewiesen() const { return m_zaehler->abgewiesen; }
    // Change notices received so far; the stand of the data that includes them.
    std::uint64_t aenderungen() const { return m_aenderungen; }
    // The stand of the data the server offers now.
    std::uint64_t gesendeterStand() const { return m_zaehler->gesendeterStand; }
    // The data as the JSON address serves it after the last change.
    QByteArray json();

    // The limits, each with its reason.
    // Pages open at once: a large race day's whole audience with room to
    // spare, and what one push to all of them may cost the server thread
    // (one shared event, a send per page).
    static constexpr int MaxClients = 2500;
    // Connections of every kind: the pages plus room for pages loading. With
    // the reserve it stays far below the hard descriptor limit of a desktop
    // (524,288 on Debian); where that is low, the cap is lowered to fit.
    static constexpr int MaxVerbindungen = 3000;
    // A phone sends its whole request at once; ten seconds is a very bad Wi-Fi.
    static constexpr int AnfrageFristMs = 10000;
    // How long a client may leave its answer untaken before it is dropped.
    static constexpr int HaengenGrenzeMs = 10000;
    static constexpr int MindestAbstandMs = 100;

    // For tests and benchmarks, before `starten`.
    void setHaengenGrenze(int ms) { m_grenzen.haengenGrenzeMs = ms; }
    void setAnfrageFrist(int ms) { m_grenzen.anfrageFristMs = ms; }
    void setObergrenzen(int verbindungen, int stroeme) {
        m_grenzen.maxVerbindungen = verbindungen;
        m_grenzen.maxStroeme = stroeme;
    }
    // The connection cap in force: MaxVerbindungen, or less where the
    // descriptors the process may still open (less the reserve kept for the
    // race's own files) are fewer.
    int verbindungsGrenze() const { return m_grenzeInKraft; }

    // Anzeige
    void anzeigen(int anzeigeArt, const TWettkampf& wettkampf, int lauf, const TStartListe& liste,
                  std::int32_t startNummer) override;
    void informationenAnzeigen(const InfoZeilen&) override {}
    void startListeGeaendert(const TWettkampf& wettkampf) override;

Q_SIGNALS:
    // Data went out to the event streams (stand, number of clients reached).
    void gesendet(quint64 stand, int clients);

private:
    void aenderungMelden();
    void senden();
    void pruefen();
    std::shared_ptr<LiveStand> schnappschuss(std::uint64_t stand) const;
    int aktuellerLauf() const;

    const RaceDocument& m_dokument;
    std::function<int()> m_laufQuelle;
    int m_letzterLauf = 1;
    LiveGrenzen m_grenzen{MaxVerbindungen, MaxClients, AnfrageFristMs, HaengenGrenzeMs};
    int m_grenzeInKraft = 0;
    std::shared_ptr<LiveZaehler> m_zaehler = std::make_shared<LiveZaehler>();
    std::unique_ptr<QThread> m_faden;
    std::unique_ptr<LiveNetz> m_netz;
    quint16 m_port = 0;

    std::uint64_t m_aenderungen = 0;
    std::shared_ptr<const LiveStand> m_letzterStand; // the last state handed over
    QElapsedTimer m_seitLetztemSenden;
    QTimer m_sendeTimer;
    QTimer m_pruefTimer;
};
