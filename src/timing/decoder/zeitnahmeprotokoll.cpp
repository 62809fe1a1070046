/*
 * Writes the device log, one text line per entry: timestamp, instrument, run, kind and escaped
 * bytes, separated by tabs, in one file per day. It also reads such files back. Zeitnahmeprotokoll
 * appends with `write` on a POSIX descriptor under `m_schreibMutex`. After each written line it
 * hands a duplicated descriptor to a background thread, which fsyncs and closes it, so writers
 * never wait for the disk. `m_mutex` guards `m_syncFd`, `m_ende` and `m_syncs`, which that thread
 * shares. Each opened file starts with a Sitzung line; ProtokollLesen attaches the latest one to
 * every following entry, and SitzungLesen collects one session across days.
 */
#include "zeitnahmeprotokoll.h"

#include "telegramm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Digits for the "\xHH" escape; the writer uses upper case.
constexpr char hex[] = "0123456789ABCDEF";

int hexWert(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

const QString zeitFormat = u"yyyy-MM-dd HH:mm:ss.zzz"_s;

// Tells apart the logs of one process (the program has one; tests have more).
std::atomic<int> logsDesProzesses = 0;

// After a sync the thread waits this long before the next one, so that a
// stream of frames is synced in batches rather than line by line.
constexpr auto syncPause = std::chrono::milliseconds(200);

QString systemFehler(int fehler) {
    return QString::fromLocal8Bit(std::strerror(fehler));
}

} // namespace

QByteArray ProtokollBytesSchreiben(QByteArrayView bytes) {
    QByteArray text;
    text.reserve(bytes.size() + 8);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // The backslash is doubled first, so literal data can never look like an escape. Tab and
        // LF are escaped because they separate fields and lines, so the data field never contains
        // either.
        if (c == '\\')
            text += "\\\\";
        else if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\t')
            text += "\\t";
        else if (b >= 0x20 && b < 0x7F)
            text += c;
        else
            text += QByteArray("\\x") + hex[b >> 4] + hex[b & 15];
    }
    return text;
}

std::optional<QByteArray> ProtokollBytesLesen(QByteArrayView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            bytes += c;
            continue;
        }
        // A lone backslash at the end makes the whole text invalid.
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            bytes += '\\';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'x': {
            // Both hex digits must follow the 'x': indexes i+1 and i+2 must exist.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int hoch = hexWert(text[i + 1]);
            const int tief = hexWert(text[i + 2]);
            if (hoch < 0 || tief < 0)
                return std::nullopt;
            // For example hoch 1 and tief 11 give byte 27.
            bytes += char(hoch * 16 + tief);
            i += 2;
            break;
        }
        default:
            // Any other escape letter rejects the whole field, and with it the entry.
            return std::nullopt;
        }
    }
    return bytes;
}

QString ProtokollDateiName(QDate tag) {
    return u"Zeitnahme-%1.log"_s.arg(tag.toString(u"yyyy-MM-dd"_s));
}

namespace {

std::optional<ProtokollEintrag> eintragLesen(QByteArrayView zeile) {
    // A CR before the LF is tolerated, so a file with CR LF line ends still reads.
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    QByteArrayView felder[5];
    // The first four fields are cut at tabs. The fifth takes the rest, which holds no raw tab
    // because the writer escapes it.
    for (int f = 0; f < 4; ++f) {
        const qsizetype tab = zeile.indexOf('\t');
        if (tab < 0)
            return std::nullopt;
        felder[f] = zeile.first(tab);
        zeile = zeile.sliced(tab + 1);
    }
    felder[4] = zeile;
    ProtokollEintrag e;
    // The timestamp must match `zeitFormat` exactly, down to the milliseconds.
    e.empfangen = QDateTime::fromString(QString::fromLatin1(felder[0]), zeitFormat);
    if (!e.empfangen.isValid())
        return std::nullopt;
    e.instrument = QString::fromLatin1(felder[1]);
    bool zahl = false;
    e.lauf = QString::fromLatin1(felder[2]).toInt(&zahl);
    // The run must be a number and instrument and kind must be non-empty; the data may be empty.
    if (!zahl || e.instrument.isEmpty() || felder[3].isEmpty())
        return std::nullopt;
    e.art = QString::fromLatin1(felder[3]);
    std::optional<QByteArray> daten = ProtokollBytesLesen(felder[4]);
    if (!daten)
        return std::nullopt;
    e.daten = std::move(*daten);
    return e;
}

} // namespace

bool IstZeitnahmeProtokoll(QByteArrayView text) {
    // Only the first line decides.
    const qsizetype ende = text.indexOf('\n');
    return eintragLesen(ende < 0 ? text : text.first(ende)).has_value();
}

std::vector<ProtokollEintrag> ProtokollLesen(QByteArrayView text) {
    std::vector<ProtokollEintrag> eintraege;
    QString sitzung;
    qsizetype anfang = 0;
    while (anfang < text.size()) {
        qsizetype ende = text.indexOf('\n', anfang);
        // A last line without its line feed was torn by a crash during the write.
        if (ende < 0)
            break;
        std::optional<ProtokollEintrag> e = eintragLesen(text.sliced(anfang, ende - anfang));
        anfang = ende + 1;
        // Unreadable lines are skipped without ending the read.
        if (!e)
            continue;
        // A Sitzung line sets the session for itself and every later line of the file. Lines
        // before the first one get an empty session.
        if (e->art == QLatin1StringView(ProtokollArt::Sitzung))
            sitzung = QString::fromUtf8(e->daten);
        e->sitzung = sitzung;
        eintraege.push_back(std::move(*e));
    }
    return eintraege;
}

std::vector<ProtokollEintrag> SitzungLesen(const QString& verzeichnis, const QString& sitzung, QDate von,
                                           QDate bis) {
    std::vector<ProtokollEintrag> eintraege;
    // Whatever `von` is, at most eight daily files are read: a start ten days before `bis` begins
    // at `bis` minus 7. When `von` is after `bis`, no file is read.
    if (!von.isValid() || !bis.isValid())
        return eintraege;
    // A run that began a week ago was no race day's run.
    if (von.daysTo(bis) > 7)
        von = bis.addDays(-7);
    for (QDate tag = von; tag <= bis; tag = tag.addDays(1)) {
        QFile datei(QDir(verzeichnis).filePath(ProtokollDateiName(tag)));
        // Days without a file are skipped.
        if (!datei.open(QIODevice::ReadOnly))
            continue;
        for (ProtokollEintrag& e : ProtokollLesen(datei.readAll()))
            if (e.sitzung == sitzung)
                eintraege.push_back(std::move(e));
    }
    return eintraege;
}

QString ProtokollInstrumentName(int instrument) {
    switch (instrument) {
    case Instrument::RaceTime2:
        return u"racetime2"_s;
    case Instrument::Rei2:
        return u"rei2"_s;
    case Instrument::TdcDisplayBoard:
        return u"tdc-display"_s;
    case Instrument::TdcRs232:
        return u"tdc-rs232"_s;
    default:
        // An unknown value gets a name carrying its number, so its entries stay apart from the
        // others.
        return u"instrument-%1"_s.arg(instrument);
    }
}

Zeitnahmeprotokoll::Zeitnahmeprotokoll(QString verzeichnis)
    : m_verzeichnis(std::move(verzeichnis)),
      m_sitzung(u"%1-%2-%3"_s.arg(QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss-zzz"_s))
                    .arg(::getpid())
                    .arg(++logsDesProzesses)),
      m_uhr([] { return QDateTime::currentDateTime(); }) {
    // The thread runs until the destructor sets `m_ende`.
    m_syncThread = std::thread([this] { syncSchleife(); });
}

Zeitnahmeprotokoll::~Zeitnahmeprotokoll() {
    // Closes with an fsync first, then stops the thread. A descriptor still pending is synced
    // before the thread returns, because its wait also wakes while `m_syncFd` is set.
    schliessen();
    {
        std::lock_guard sperre(m_mutex);
        m_ende = true;
    }
    m_wecker.notify_all();
    m_syncThread.join();
}

Zeitnahmeprotokoll& Zeitnahmeprotokoll::programm() {
    // Created on first call and destroyed at program exit.
    static Zeitnahmeprotokoll protokoll;
    return protokoll;
}

void Zeitnahmeprotokoll::uhrSetzen(std::function<QDateTime()> uhr) {
    std::lock_guard schreibSperre(m_schreibMutex);
    // An empty function brings back the system clock.
    m_uhr = uhr ? std::move(uhr) : [] {
        return QDateTime::currentDateTime();
    };
}

void Zeitnahmeprotokoll::syncSchleife() {
    std::unique_lock sperre(m_mutex);
    while (true) {
        m_wecker.wait(sperre, [this] { return m_ende || m_syncFd >= 0; });
        // With `m_ende` set but a descriptor pending, it still syncs first and returns only when
        // nothing is left.
        if (m_syncFd < 0)
            return; // the end, and nothing left to sync
        const int fd = m_syncFd;
        m_syncFd = -1;
        // Unlocked during fsync, so writers can hand over the next descriptor meanwhile;
        // `m_syncFd` was cleared, so zeileSchreiben duplicates a new one.
        sperre.unlock();
        ::fsync(fd);
        ::close(fd);
        sperre.lock();
        ++m_syncs;
        if (!m_ende)
            m_wecker.wait_for(sperre, syncPause, [this] { return m_ende; });
    }
}

int Zeitnahmeprotokoll::syncs() const {
    std::lock_guard sperre(m_mutex);
    return m_syncs;
}

bool Zeitnahmeprotokoll::oeffnen(const QString& pfad) {
    // The previous file is closed without an fsync; a duplicate already handed to the thread is
    // still synced there.
    schliessenOhneSync();
    const QByteArray name = QFile::encodeName(pfad);
    // With O_APPEND every write lands at the end of the file; a new file is created with mode
    // 0644.
    m_fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        m_fehlerText = systemFehler(errno);
        return false;
    }
    m_pfad = pfad;
    struct stat info {};
    // `m_groesse` follows the file size, so zeileSchreiben can cut a failed line back to it.
    m_groesse = ::fstat(m_fd, &info) == 0 ? info.st_size : 0;
    // A line torn by a crash during its write is ended, so the next one stays whole.
    if (m_groesse > 0) {
        char letztes = 0;
        // Reads the last byte; if it is not an LF, one is written first.
        if (::pread(m_fd, &letztes, 1, m_groesse - 1) == 1 && letztes != '\n')
            zeileSchreiben(QByteArray("\n"));
    }
    // The header line has instrument "-", run 0, kind Sitzung and the session name as escaped
    // data.
    const QByteArray kopf = m_uhr().toString(zeitFormat).toLatin1() + "\t-\t0\t" + ProtokollArt::Sitzung +
                            '\t' + ProtokollBytesSchreiben(m_sitzung.toUtf8()) + '\n';
    return zeileSchreiben(kopf);
}

void Zeitnahmeprotokoll::schliessenOhneSync() {
    if (m_fd >= 0) {
        std::lock_guard sperre(m_mutex);
        // A sync still waiting for the old file keeps its own descriptor.
        ::close(m_fd);
        m_fd = -1;
    }
    m_pfad.clear();
}

void Zeitnahmeprotokoll::schliessen() {
    std::lock_guard schreibSperre(m_schreibMutex);
    // The fsync runs under the write mutex, so no line goes in between it and the close.
    if (m_fd >= 0)
        ::fsync(m_fd);
    schliessenOhneSync();
}

bool Zeitnahmeprotokoll::zeileSchreiben(const QByteArray& zeile) {
    qsizetype geschrieben = 0;
    int fehler = 0;
    while (geschrieben < zeile.size()) {
        // Loops until every byte is written, since `write` may take only part.
        const ssize_t n = ::write(m_fd, zeile.constData() + geschrieben, size_t(zeile.size() - geschrieben));
        if (n > 0) {
            geschrieben += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 is treated as no space left on the device.
        fehler = n < 0 ? errno : ENOSPC;
        break;
    }
    if (fehler != 0) {
        // The piece that went in is taken back: the file ends with a whole line.
        if (geschrieben > 0 && ::ftruncate(m_fd, m_groesse) != 0) {
            // Cannot be cut back: the reader skips the torn line, and the next
            // line starts on a line of its own.
            m_groesse += geschrieben;
        }
        m_fehlerText = systemFehler(fehler);
        return false;
    }
    m_groesse += geschrieben;
    std::lock_guard sperre(m_mutex);
    // At most one descriptor waits at a time; if `fcntl` fails, `m_syncFd` stays negative and the
    // next written line tries again.
    if (m_syncFd < 0) {
        m_syncFd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
        m_wecker.notify_all();
    }
    return true;
}

bool Zeitnahmeprotokoll::eintrag(QStringView instrument, int lauf, const char* art, QByteArrayView daten) {
    std::lock_guard schreibSperre(m_schreibMutex);
    const QDateTime jetzt = m_uhr();
    // An empty directory means the working directory at the time of each entry.
    const QString verzeichnis = m_verzeichnis.isEmpty() ? QDir::currentPath() : m_verzeichnis;
    // The file follows the entry's date: the first entry after midnight opens a new file with its
    // own session line.
    const QString pfad = QDir(verzeichnis).filePath(ProtokollDateiName(jetzt.date()));
    bool ok = true;
    // Reopens on a new date, or when no file is open because an earlier open failed.
    if (pfad != m_pfad || m_fd < 0)
        ok = oeffnen(pfad);
    if (ok) {
        const QByteArray zeile = jetzt.toString(zeitFormat).toLatin1() + '\t' + instrument.toLatin1() + '\t' +
                                 QByteArray::number(lauf) + '\t' + art + '\t' +
                                 ProtokollBytesSchreiben(daten) + '\n';
        ok = zeileSchreiben(zeile);
    }
    if (ok) {
        // A success after a failure resets both flags, so a later failure is reported again.
        if (m_fehler) {
            m_fehler = false;
            m_fehlerGemeldet = false;
        }
        return true;
    }
    // Only the first failure of a series clears `m_fehlerGemeldet`; repeated failures are not
    // reported again.
    if (!m_fehler) {
        m_fehler = true;
        m_fehlerGemeldet = false;
    }
    // A file that could not be opened is tried again with the next entry.
    if (m_fd >= 0 && pfad != m_pfad)
        schliessenOhneSync();
    return false;
}

bool Zeitnahmeprotokoll::rahmen(QStringView instrument, int lauf, const Rahmen& r) {
    // A dropped frame is logged as Verworfen without a terminator. A complete frame gets its
    // terminator appended, which ProtokollAlsAufzeichnung relies on.
    if (r.verworfen)
        return eintrag(instrument, lauf, ProtokollArt::Verworfen, r.daten);
    return eintrag(instrument, lauf, ProtokollArt::Rahmen, r.daten + r.ende);
}

std::optional<QString> Zeitnahmeprotokoll::neuerFehler() {
    std::lock_guard schreibSperre(m_schreibMutex);
    // Returns text once per failure series, and nothing when there is no failure or it was already
    // reported.
    if (!m_fehler || m_fehlerGemeldet)
        return std::nullopt;
    m_fehlerGemeldet = true;
    // With no file open, it names today's file according to the log's clock.
    const QString datei =
        QDir::toNativeSeparators(m_pfad.isEmpty() ? ProtokollDateiName(m_uhr().date()) : m_pfad);
    return u"Das Zeitnahme-Protokoll \"%1\" kann nicht geschrieben werden (%2).\n"
           "Die Zeitnahme läuft weiter; empfangene Zeilen werden erst wieder protokolliert, wenn das "
           "Schreiben wieder gelingt."_s.arg(datei, m_fehlerText);
}
