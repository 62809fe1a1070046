/*
 * A one-slot job queue under a single mutex. sichern and schreiben build a job with an absolute
 * path and put it into m_wartend, replacing any job not yet taken. The thread started in the
 * constructor takes it, writes outside the lock, then records the job's number and outcome.
 * Outcomes gather in m_ergebnisse and reach the handler either through one queued call on the
 * application's event loop or directly from warten; m_fertig lets warten sleep until the slot is
 * empty and no write runs.
 */
#include "sicherungsschreiber.h"

#include "dateisicherung.h"
#include "startliste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

Sicherungsschreiber::Sicherungsschreiber() {
    // Started in the body, after every member is constructed, so the loop never sees an unbuilt
    // member.
    m_thread = std::thread([this] { schleife(); });
}

Sicherungsschreiber::~Sicherungsschreiber() {
    {
        std::lock_guard sperre(m_mutex);
        m_ende = true;
    }
    m_wecker.notify_all();
    // The content waiting is written before the thread ends.
    m_thread.join();
}

Sicherungsschreiber& Sicherungsschreiber::programm() {
    // A function-local static: made on first use and destroyed at program exit, where the
    // destructor's join waits for the last write.
    static Sicherungsschreiber schreiber;
    return schreiber;
}

void Sicherungsschreiber::sichern(const TWettkampf& wettkampf, const TStartListe& liste,
                                  const TVerbandsdaten& daten) {
    const QDir hier = QDir::current();
    Auftrag auftrag;
    // Paths are resolved against the working directory now, on the caller's thread, so a later
    // change of directory does not move the write.
    auftrag.pfad = hier.absoluteFilePath(SicherungskopieDateiName);
    auftrag.inhalt = StartListeAbbild(wettkampf, liste);
    // The additions are copied into the job, so the writer thread never reads the live document.
    auftrag.begleitung = Begleitung{hier.absoluteFilePath(BegleitdateiName(SicherungskopieDateiName)), daten};
    auftragGeben(std::move(auftrag));
}

void Sicherungsschreiber::schreiben(const QString& dateiName, QByteArray inhalt) {
    Auftrag auftrag;
    auftrag.pfad = QDir::current().absoluteFilePath(dateiName);
    auftrag.inhalt = std::move(inhalt);
    auftragGeben(std::move(auftrag));
}

void Sicherungsschreiber::auftragGeben(Auftrag auftrag) {
    {
        std::lock_guard sperre(m_mutex);
        // An older content still waiting is replaced: the newest holds it all.
        auftrag.nummer = ++m_uebergeben;
        m_wartend = std::move(auftrag);
    }
    m_wecker.notify_all();
}

void Sicherungsschreiber::schleife() {
    std::unique_lock sperre(m_mutex);
    while (true) {
        // Wakes for a new job or for the end; a job waiting at the end is still taken, because the
        // slot is checked before the end flag.
        m_wecker.wait(sperre, [this] { return m_ende || m_wartend; });
        if (!m_wartend)
            return; // the end, and nothing left to write
        Auftrag auftrag = std::move(*m_wartend);
        m_wartend.reset();
        // Covers the span where the slot is empty but the write still runs, so warten cannot
        // return early.
        m_schreibt = true;
        sperre.unlock();
        QString grund;
        bool ok = DateiSicherSchreiben(auftrag.pfad, auftrag.inhalt, &grund);
        // The companion follows only a successful file, and only with additions or an existing
        // companion to bring up to date; its failure reason replaces the first.
        if (ok && auftrag.begleitung &&
            (!auftrag.begleitung->daten.leer() || QFileInfo::exists(auftrag.begleitung->pfad)))
            ok = DateiSicherSchreiben(auftrag.begleitung->pfad, BegleitdateiAbbild(auftrag.begleitung->daten),
                                      &grund);
        sperre.lock();
        m_schreibt = false;
        ++m_schreibvorgaenge;
        // Numbers rise by one per handed job, but replaced jobs are never written, so this can
        // jump, for example from 3 to 5 when job 4 was replaced.
        m_geschrieben = auftrag.nummer;
        m_ergebnisse.push_back({ok, grund});
        // At most one delivery is queued at a time, and outcomes gathered meanwhile wait for it;
        // without a handler or an application nothing is posted and outcomes wait for warten.
        if (!m_meldungGeplant && m_meldung) {
            if (QCoreApplication* app = QCoreApplication::instance()) {
                m_meldungGeplant = true;
                QMetaObject::invokeMethod(
                    app, [this] { ergebnisseMelden(); }, Qt::QueuedConnection);
            }
        }
        m_fertig.notify_all();
    }
}

void Sicherungsschreiber::ergebnisseMelden() {
    std::vector<Ergebnis> ergebnisse;
    Meldung meldung;
    {
        std::lock_guard sperre(m_mutex);
        m_meldungGeplant = false;
        // Taken out under the lock and delivered after it, so the handler may call back into the
        // writer without deadlocking.
        ergebnisse.swap(m_ergebnisse);
        meldung = m_meldung;
    }
    if (!meldung)
        return;
    // In the order of the writes, so the state shown is that of the last one.
    for (const Ergebnis& e : ergebnisse)
        meldung(e.geschrieben, e.grund);
}

void Sicherungsschreiber::warten() {
    {
        std::unique_lock sperre(m_mutex);
        m_fertig.wait(sperre, [this] { return !m_wartend && !m_schreibt; });
    }
    // Delivers on the calling thread; a queued delivery that runs later finds the list empty.
    ergebnisseMelden();
}

void Sicherungsschreiber::meldungSetzen(Meldung meldung) {
    std::lock_guard sperre(m_mutex);
    m_meldung = std::move(meldung);
}

std::uint64_t Sicherungsschreiber::uebergeben() const {
    std::lock_guard sperre(m_mutex);
    return m_uebergeben;
}

std::uint64_t Sicherungsschreiber::geschrieben() const {
    std::lock_guard sperre(m_mutex);
    return m_geschrieben;
}

int Sicherungsschreiber::schreibvorgaenge() const {
    std::lock_guard sperre(m_mutex);
    return m_schreibvorgaenge;
}
