/*
 * Runs the live server from the window's thread: it starts a LiveNetz on its own QThread and talks
 * to it only through queued calls and the shared LiveZaehler counters. Each change notice raises
 * m_aenderungen and arms a single-shot timer; when it fires, a copy of the document, run and
 * accuracy is made, stamped with that count, and queued to LiveNetz::zustand. A once-a-second
 * check compares that last copy with the live document to catch changes that sent no notice. Only
 * starting waits on the server thread; stopping blocks until the thread has ended.
 */
#include "liveserver.h"

#include "livedaten.h"
#include "model/laufzeit.h"
#include "platform/deskriptoren.h"

#include <QThread>

#include <algorithm>

using namespace Qt::StringLiterals;

TLiveServer::TLiveServer(const RaceDocument& dokument, std::function<int()> lauf, QObject* parent)
    : QObject(parent), m_dokument(dokument), m_laufQuelle(std::move(lauf)) {
    m_sendeTimer.setSingleShot(true);
    connect(&m_sendeTimer, &QTimer::timeout, this, &TLiveServer::senden);
    m_pruefTimer.setInterval(1000);
    connect(&m_pruefTimer, &QTimer::timeout, this, &TLiveServer::pruefen);
}

TLiveServer::~TLiveServer() {
    stoppen();
}

bool TLiveServer::starten(quint16 port, QString* fehler) {
    stoppen();
    // The race's own files come first: the server never takes the descriptors
    // kept for them, whatever its own cap says.
    LiveGrenzen grenzen = m_grenzen;
    // Each event stream is also a connection, so the stream cap must not exceed the connection cap
    // it leaves.
    grenzen.maxVerbindungen = int(std::min<long>(grenzen.maxVerbindungen, DeskriptorenFuerNetz()));
    grenzen.maxStroeme = std::min(grenzen.maxStroeme, grenzen.maxVerbindungen);
    // New counters for each start, so the turned-away count begins again at zero.
    m_zaehler = std::make_shared<LiveZaehler>();
    auto faden = std::make_unique<QThread>();
    faden->setObjectName(u"Live-Ergebnisse"_s);
    auto netz = std::make_unique<LiveNetz>(m_zaehler);
    // LiveNetz creates its listener, timer and notifiers inside its starten, which runs on this
    // thread, so they belong to it.
    netz->moveToThread(faden.get());
    faden->start();
    // Becomes the data of the first request and the baseline that pruefen compares against.
    m_letzterStand = schnappschuss(m_aenderungen);
    bool ok = false;
    quint16 erhalten = 0;
    QString grund;
    // Starting is the one time the window waits for the server thread: for
    // the port, which it shows.
    QMetaObject::invokeMethod(
        netz.get(),
        [&, stand = m_letzterStand] { ok = netz->starten(port, grenzen, stand, &erhalten, &grund); },
        Qt::BlockingQueuedConnection);
    if (!ok) {
        // The network objects live on that thread and must be closed there before it quits; netz
        // itself is destroyed only after wait returns.
        QMetaObject::invokeMethod(
            netz.get(), [&] { netz->stoppen(); }, Qt::BlockingQueuedConnection);
        faden->quit();
        faden->wait();
        if (fehler)
            *fehler = grund.isEmpty() ? u"Port %1 ist nicht verfügbar"_s.arg(port) : grund;
        return false;
    }
    connect(netz.get(), &LiveNetz::gesendet, this, &TLiveServer::gesendet);
    m_faden = std::move(faden);
    m_netz = std::move(netz);
    m_port = erhalten;
    m_grenzeInKraft = grenzen.maxVerbindungen;
    // Invalid means no send yet, so aenderungMelden starts the first timer with a delay of zero.
    m_seitLetztemSenden.invalidate();
    m_pruefTimer.start();
    return true;
}

void TLiveServer::stoppen() {
    m_sendeTimer.stop();
    m_pruefTimer.stop();
    if (m_netz) {
        QMetaObject::invokeMethod(
            m_netz.get(), [netz = m_netz.get()] { netz->stoppen(); }, Qt::BlockingQueuedConnection);
        m_faden->quit();
        m_faden->wait();
        m_netz.reset();
        m_faden.reset();
    }
    m_port = 0;
    m_grenzeInKraft = 0;
}

int TLiveServer::aktuellerLauf() const {
    const int lauf = m_laufQuelle ? m_laufQuelle() : m_letzterLauf;
    // Any value other than 2 counts as run 1.
    return lauf == 2 ? 2 : 1;
}

std::shared_ptr<LiveStand> TLiveServer::schnappschuss(std::uint64_t stand) const {
    auto s = std::make_shared<LiveStand>();
    s->dokument = m_dokument;
    s->lauf = aktuellerLauf();
    s->genauigkeit = Genauigkeitsmodus();
    s->stand = stand;
    return s;
}

QByteArray TLiveServer::json() {
    return LiveDatenJson(LiveDaten(m_dokument, aktuellerLauf()), m_aenderungen);
}

void TLiveServer::anzeigen(int, const TWettkampf&, int lauf, const TStartListe&, std::int32_t) {
    m_letzterLauf = lauf;
    aenderungMelden();
}

void TLiveServer::startListeGeaendert(const TWettkampf&) {
    aenderungMelden();
}

// Cheap on purpose: the store that calls it waits for nothing but a timer start.
void TLiveServer::aenderungMelden() {
    ++m_aenderungen;
    if (!m_netz || m_sendeTimer.isActive())
        return;
    // For example, with the last send 30 ms ago the timer waits 70 ms; 250 ms ago gives max(0,
    // -150), so 0.
    const qint64 seit = m_seitLetztemSenden.isValid() ? m_seitLetztemSenden.elapsed() : MindestAbstandMs;
    m_sendeTimer.start(int(std::max<qint64>(0, MindestAbstandMs - seit)));
}

// A copy of the race goes to the server thread, which builds and sends it;
// the window goes on at once.
void TLiveServer::senden() {
    if (!m_netz)
        return;
    m_seitLetztemSenden.start();
    // Stamped with the count at send time, so the stand covers every notice up to now.
    std::shared_ptr<const LiveStand> stand = schnappschuss(m_aenderungen);
    m_letzterStand = stand;
    QMetaObject::invokeMethod(
        m_netz.get(), [netz = m_netz.get(), stand] { netz->zustand(stand); }, Qt::QueuedConnection);
}

void TLiveServer::pruefen() {
    // A pending send will take a fresh copy anyway.
    if (!m_netz || m_sendeTimer.isActive())
        return;
    const LiveStand& s = *m_letzterStand;
    if (s.lauf != aktuellerLauf() || s.genauigkeit != Genauigkeitsmodus() ||
        !(s.dokument.wettkampf == m_dokument.wettkampf) || s.dokument.startListe != m_dokument.startListe ||
        !(s.dokument.verbandsdaten == m_dokument.verbandsdaten))
        aenderungMelden();
}
