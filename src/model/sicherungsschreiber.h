#pragma once

// The writer of the backup copy, on a thread of its own. Storing a time
// changes the race document at once and hands the document's new content
// here; the writer puts it on disk with the crash-safe routine (file and
// folder synced) while the window goes on. When contents pile up while one is
// being written, only the newest is written next: each content is the whole
// race, so the older ones hold nothing the newest lacks.
//
// The outcome of each write is handed back to the thread that runs the
// program's event loop (`meldungSetzen`); the program never ends before the
// last content is on disk (`warten`, and the destructor).

#include "datensaetze.h"
#include "verbandsdaten.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class Sicherungsschreiber {
public:
    Sicherungsschreiber();
    ~Sicherungsschreiber();
    Sicherungsschreiber(const Sicherungsschreiber&) = delete;
    Sicherungsschreiber& operator=(const Sicherungsschreiber&) = delete;

    // The program's writer of "Sicherungskopie.stlst".
    static Sicherungsschreiber& programm();

    // The race as it is now, for the backup copy in the current working
    // directory: the start list and then, in the same write, its companion of
    // federation additions (none for a race without additions, unless one
    // exists already).
    void sichern(const TWettkampf& wettkampf, const TStartListe& liste, const TVerbandsdaten& daten = {});
    // Any content for any file (the name is made absolute now).
    void schreiben(const QString& dateiName, QByteArray inhalt);

    // Blocks until everything handed over is on disk (or failed), then hands
    // the outcomes not yet told to the handler on the calling thread.
    void warten();

    // Called with the outcome of every write, on the thread of the event loop
    // (or in `warten`): the backup state of the program listens here.
    using Meldung = std::function<void(bool geschrieben, const QString& grund)>;
    void meldungSetzen(Meldung meldung);

    // How many contents were handed over, and the number of the last one on
    // disk: a content is durable once `geschrieben() >= ` its number.
    std::uint64_t uebergeben() const;
    std::uint64_t geschrieben() const;
    // How many writes were done (newer contents replace waiting ones).
    int schreibvorgaenge() const;

private:
    // The companion of the backup copy: its text is made on the writer's
    // thread from a copy of the additions. A race without additions writes
    // it only over one that exists already, so that an old file does not
    // keep stale additions.
    struct Begleitung {
        QString pfad;
        TVerbandsdaten daten;
    };
    // One content: the file, then its companion; a failure of the file
    // leaves the companion as it was.
    struct Auftrag {
        QString pfad;
        QByteArray inhalt;
        std::optional<Begleitung> begleitung;
        std::uint64_t nummer = 0;
    };
    void auftragGeben(Auftrag auftrag);
    struct Ergebnis {
        bool geschrieben;
        QString grund;
    };
    void schleife();
    void ergebnisseMelden();

    mutable std::mutex m_mutex;
    std::condition_variable m_wecker;
    std::condition_variable m_fertig;
    std::optional<Auftrag> m_wartend;
    bool m_schreibt = false;
    bool m_ende = false;
    std::uint64_t m_uebergeben = 0;
    std::uint64_t m_geschrieben = 0;
    int m_schreibvorgaenge = 0;
    std::vector<Ergebnis> m_ergebnisse;
    bool m_meldungGeplant = false;
    Meldung m_meldung;
    // Lives in the thread that made the writer (the event loop's): the
    // outcomes are posted to it, and go with it when the writer goes.
    QObject m_kontext;
    std::thread m_thread;
};
