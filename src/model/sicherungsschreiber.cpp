#include "sicherungsschreiber.h"

#include "dateisicherung.h"
#include "startliste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

Sicherungsschreiber::Sicherungsschreiber() {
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
    static Sicherungsschreiber schreiber;
    return schreiber;
}

void Sicherungsschreiber::sichern(const TWettkampf& wettkampf, const TStartListe& liste,
                                  const TVerbandsdaten& daten) {
    const QDir hier = QDir::current();
    std::vector<Datei> dateien;
    dateien.push_back({hier.absoluteFilePath(SicherungskopieDateiName), StartListeAbbild(wettkampf, liste)});
    dateien.push_back({hier.absoluteFilePath(BegleitdateiName(SicherungskopieDateiName)),
                       BegleitdateiAbbild(daten), daten.leer()});
    auftragGeben(std::move(dateien));
}

void Sicherungsschreiber::schreiben(const QString& dateiName, QByteArray inhalt) {
    std::vector<Datei> dateien;
    dateien.push_back({QDir::current().absoluteFilePath(dateiName), std::move(inhalt)});
    auftragGeben(std::move(dateien));
}

void Sicherungsschreiber::auftragGeben(std::vector<Datei> dateien) {
    {
        std::lock_guard sperre(m_mutex);
        // An older content still waiting is replaced: the newest holds it all.
        m_wartend = Auftrag{std::move(dateien), ++m_uebergeben};
    }
    m_wecker.notify_all();
}

void Sicherungsschreiber::schleife() {
    std::unique_lock sperre(m_mutex);
    while (true) {
        m_wecker.wait(sperre, [this] { return m_ende || m_wartend; });
        if (!m_wartend)
            return; // the end, and nothing left to write
        Auftrag auftrag = std::move(*m_wartend);
        m_wartend.reset();
        m_schreibt = true;
        sperre.unlock();
        QString grund;
        bool ok = true;
        for (const Datei& datei : auftrag.dateien) {
            if (datei.nurWennVorhanden && !QFileInfo::exists(datei.pfad))
                continue;
            ok = DateiSicherSchreiben(datei.pfad, datei.inhalt, &grund);
            if (!ok)
                break;
        }
        sperre.lock();
        m_schreibt = false;
        ++m_schreibvorgaenge;
        m_geschrieben = auftrag.nummer;
        m_ergebnisse.push_back({ok, grund});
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
