#pragma once

// The device log of the day: every frame a timing window receives, as the
// framing cut it (complete frames with their terminator, partial frames that
// were dropped), with the computer's receive time in milliseconds and the
// instrument, in "Zeitnahme-JJJJ-MM-TT.log" in the working directory. Every
// time can so be traced back to its impulse, and after a crash what was
// received but not yet in the backup copy can be taken back.
//
// One line per entry, fields separated by a tab:
//
//   2026-12-13 10:15:02.431 <TAB> tdc-rs232 <TAB> 1 <TAB> rahmen <TAB>   12  1:23.45  \r
//
// receive time, instrument ("racetime2", "rei2", "tdc-display", "tdc-rs232",
// "s4"; "-" for the program's own notes), the run the window was on, the kind
// of entry and its bytes. Kinds: "rahmen" (a complete frame, its terminator
// included), "verworfen" (a partial frame dropped after the time-out),
// "sitzung" (a program run begins writing to this file; the bytes are the
// run's name), "s4-stand" (the S4 window's marks after a change, see
// S4Zeitnahme::standText), "zurueckgeholt" (a frame of a run that ended in a
// crash, taken back after it: logged again so a second crash keeps it; a
// replay of the log skips it, its first entry counts). Bytes are written so that any byte survives and the
// line stays one line: printable ASCII as it is, "\\" for a backslash, "\r", "\n", "\t" and "\xHH" for every
// other byte.
//
// Writing (from any thread; one line at a time): each line is handed to the operating system (one write())
// before the frame is processed, and synced to the disk at most a second later by a thread of its own, so a
// slow disk never holds up the window. A write that fails (disk full) is cut back to the last whole line, so
// the file never holds a torn line, and is reported once until writing works again. A new day opens a new
// file.

#include "rahmenleser.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace ProtokollArt {
inline constexpr char Rahmen[] = "rahmen";
inline constexpr char Verworfen[] = "verworfen";
inline constexpr char Sitzung[] = "sitzung";
inline constexpr char S4Stand[] = "s4-stand";
inline constexpr char Zurueckgeholt[] = "zurueckgeholt";
} // namespace ProtokollArt

// One line of a device log, read back.
struct ProtokollEintrag {
    QDateTime empfangen;
    QString instrument;
    int lauf = 0;
    QString art;
    QByteArray daten; // the bytes, unescaped
    QString sitzung;  // the program run that wrote it (from the "sitzung" line before it)
};

// The escaping of the log: any byte string as one line of printable ASCII, and back.
QByteArray ProtokollBytesSchreiben(QByteArrayView bytes);
std::optional<QByteArray> ProtokollBytesLesen(QByteArrayView text);

// "Zeitnahme-2026-12-13.log"
QString ProtokollDateiName(QDate tag);

// Whether `text` is a device log (its first line is one); otherwise it is a bare capture.
bool IstZeitnahmeProtokoll(QByteArrayView text);
// The entries of a log; lines that are no entry (a line torn by a crash) are skipped.
std::vector<ProtokollEintrag> ProtokollLesen(QByteArrayView text);
// The entries of program run `sitzung` in the logs of the days from `von` to
// `bis` in folder `verzeichnis` (a run may pass midnight), in order.
std::vector<ProtokollEintrag> SitzungLesen(const QString& verzeichnis, const QString& sitzung, QDate von,
                                           QDate bis);

// The instrument's name in the log ("tdc-rs232"); "s4" for the S4.
QString ProtokollInstrumentName(int instrument);

class Zeitnahmeprotokoll {
public:
    // `verzeichnis` empty: the working directory of the moment of each write.
    explicit Zeitnahmeprotokoll(QString verzeichnis = {});
    ~Zeitnahmeprotokoll();
    Zeitnahmeprotokoll(const Zeitnahmeprotokoll&) = delete;
    Zeitnahmeprotokoll& operator=(const Zeitnahmeprotokoll&) = delete;

    // The program's log, shared by its timing windows.
    static Zeitnahmeprotokoll& programm();

    // The time of day of the entries (the program's clock); the system clock by default.
    void uhrSetzen(std::function<QDateTime()> uhr);
    // The name of this program run, written at the head of its entries in each file.
    QString sitzung() const { return m_sitzung; }

    // A frame as the framing cut it. False when the line could not be written.
    bool rahmen(QStringView instrument, int lauf, const Rahmen& rahmen);
    // Any other entry.
    bool eintrag(QStringView instrument, int lauf, const char* art, QByteArrayView daten);

    // The failure of a write not yet reported, once: the text for the operator.
    // After a write worked again a new failure is reported again.
    std::optional<QString> neuerFehler();
    bool schreibtNicht() const {
        std::lock_guard sperre(m_schreibMutex);
        return m_fehler;
    }

    // Syncs what was written and closes the file (the next entry opens it again).
    void schliessen();
    // The file written to last (empty before the first entry).
    QString dateiPfad() const {
        std::lock_guard sperre(m_schreibMutex);
        return m_pfad;
    }
    // How often the file was synced (for the tests of the sync cadence).
    int syncs() const;

    // The longest time a line waits for its sync.
    static constexpr int syncIntervallMs = 1000;

private:
    bool oeffnen(const QString& pfad);
    void schliessenOhneSync();
    bool zeileSchreiben(const QByteArray& zeile);
    void syncSchleife();

    // The ports' threads write their frames, the windows their own entries.
    mutable std::recursive_mutex m_schreibMutex;
    QString m_verzeichnis;
    QString m_sitzung;
    std::function<QDateTime()> m_uhr;
    QString m_pfad;
    int m_fd = -1;
    qint64 m_groesse = 0;
    bool m_fehler = false;
    bool m_fehlerGemeldet = false;
    QString m_fehlerText;

    // The sync thread: syncs a duplicate of the file's descriptor when lines
    // were written, at most `syncIntervallMs` after the first of them.
    mutable std::mutex m_mutex;
    std::condition_variable m_wecker;
    int m_syncFd = -1; // a duplicate waiting for its sync, owned by the thread's side
    bool m_ende = false;
    int m_syncs = 0;
    std::thread m_syncThread;
};
