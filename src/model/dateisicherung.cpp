#include "dateisicherung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Where a file really goes: a symbolic link is followed, so that the file it
// points to is replaced and the link stays a link. A relative name stays
// relative: should the working folder have vanished, the write fails there
// instead of landing somewhere else.
struct Ziel {
    QString pfad;
    QString ordner;
    QString name;
};

Ziel zielBestimmen(const QString& dateiName) {
    QString pfad = dateiName;
    if (const QFileInfo info(dateiName); info.isSymLink()) {
        const QString verweis = info.symLinkTarget();
        if (!verweis.isEmpty())
            pfad = verweis;
    }
    const QFileInfo ziel(pfad);
    return {pfad, ziel.path(), ziel.fileName()};
}

// The staging file's name starts like this; QSaveFile may add a suffix of its
// own while it materialises the file.
QString stagingPraefix(const Ziel& ziel) {
    return u"."_s + ziel.name + u".pistora-neu"_s;
}

// Removes what a writer of the same file left behind when it was killed
// half-way. Only names that start with this file's staging prefix are touched.
void altlastenEntfernen(const Ziel& ziel) {
    const QByteArray ordner = QFile::encodeName(ziel.ordner);
    const QByteArray praefix = QFile::encodeName(stagingPraefix(ziel));
    DIR* verzeichnis = ::opendir(ordner.constData());
    if (!verzeichnis)
        return;
    while (const dirent* eintrag = ::readdir(verzeichnis)) {
        if (std::strncmp(eintrag->d_name, praefix.constData(), static_cast<std::size_t>(praefix.size())) == 0)
            ::unlinkat(::dirfd(verzeichnis), eintrag->d_name, 0);
    }
    ::closedir(verzeichnis);
}

QString meldung(const QString& dateiName, const QString& grund) {
    return u"Die Datei „%1“ konnte nicht geschrieben werden. %2"_s.arg(QDir::toNativeSeparators(dateiName),
                                                                       grund);
}

// Why no file can be created in a folder, as far as the folder tells: 0 when
// it looks writable.
int ordnerPruefen(const QString& ordner) {
    const QByteArray pfad = QFile::encodeName(ordner);
    struct stat daten {};
    if (::stat(pfad.constData(), &daten) != 0)
        return errno;
    if (!S_ISDIR(daten.st_mode))
        return ENOTDIR;
    if (daten.st_nlink == 0) // deleted while it was the working folder
        return ENOENT;
    if (::access(pfad.constData(), W_OK) != 0)
        return errno;
    return 0;
}

// Makes the folder entry of a renamed file durable. File systems that cannot
// sync a folder (EINVAL) have nothing to sync.
int ordnerSynchronisieren(const QString& ordner) {
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int fehlernummer = 0;
    if (::fsync(fd) != 0 && errno != EINVAL)
        fehlernummer = errno;
    ::close(fd);
    return fehlernummer;
}

// The device a writer gets: it writes straight to the staging file's
// descriptor, so that the system's own error number (a full disk, a size
// limit) reaches the message, whatever the writer does besides.
class Descriptorgeraet : public QIODevice {
public:
    explicit Descriptorgeraet(int fd) : m_fd(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int fehlernummer() const { return m_fehlernummer; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 laenge) override {
        if (m_fehlernummer != 0)
            return -1;
        qint64 rest = laenge;
        while (rest > 0) {
            const ssize_t geschrieben = ::write(m_fd, daten, static_cast<std::size_t>(rest));
            if (geschrieben < 0) {
                if (errno == EINTR)
                    continue;
                m_fehlernummer = errno;
                setErrorString(SchreibfehlerGrund(m_fehlernummer));
                return -1;
            }
            daten += geschrieben;
            rest -= geschrieben;
        }
        return laenge;
    }

private:
    int m_fd;
    int m_fehlernummer = 0;
};

bool sicherSchreiben(const QString& dateiName, const std::function<bool(QIODevice&)>& schreiben,
                     QString* fehler) {
    auto scheitern = [&](int fehlernummer, const QString& ersatz) {
        if (fehler)
            *fehler = meldung(dateiName, SchreibfehlerGrund(fehlernummer, ersatz));
        return false;
    };
    if (dateiName.isEmpty())
        return scheitern(0, u"Es wurde kein Dateiname angegeben."_s);

    const Ziel ziel = zielBestimmen(dateiName);
    altlastenEntfernen(ziel);
    const QString staging = ziel.ordner + u'/' + stagingPraefix(ziel);

    QSaveFile datei(staging);
    datei.setDirectWriteFallback(false);
    errno = 0;
    if (!datei.open(QIODevice::WriteOnly)) {
        const int fehlernummer = errno;
        const int ordnerFehler = ordnerPruefen(ziel.ordner);
        return scheitern(ordnerFehler != 0 ? ordnerFehler : fehlernummer, datei.errorString());
    }
    const int fd = static_cast<int>(datei.handle());

    // A replaced file keeps its permissions.
    struct stat bisher {};
    if (::stat(QFile::encodeName(ziel.pfad).constData(), &bisher) == 0 && S_ISREG(bisher.st_mode))
        ::fchmod(fd, bisher.st_mode & 07777);

    // On any failure below, the destructor of `datei` drops the unfinished file.
    {
        Descriptorgeraet geraet(fd);
        const bool erzeugt = schreiben(geraet);
        if (geraet.fehlernummer() != 0)
            return scheitern(geraet.fehlernummer(), {});
        if (!erzeugt)
            return scheitern(0, u"Der Inhalt konnte nicht erzeugt werden."_s);
    }
    if (::fsync(fd) != 0)
        return scheitern(errno, {});
    errno = 0;
    if (!datei.commit())
        return scheitern(errno, datei.errorString());

    const QByteArray von = QFile::encodeName(staging);
    if (::rename(von.constData(), QFile::encodeName(ziel.pfad).constData()) != 0) {
        const int fehlernummer = errno;
        ::unlink(von.constData());
        return scheitern(fehlernummer, {});
    }
    if (const int fehlernummer = ordnerSynchronisieren(ziel.ordner); fehlernummer != 0)
        return scheitern(fehlernummer, {});
    return true;
}

} // namespace

QString SchreibfehlerGrund(int fehlernummer, const QString& ersatz) {
    switch (fehlernummer) {
    case ENOSPC:
    case EDQUOT:
        return u"Der Datenträger ist voll."_s;
    case EFBIG:
        return u"Auf dem Datenträger ist kein Platz für eine so große Datei."_s;
    case EROFS:
        return u"Der Datenträger ist schreibgeschützt."_s;
    case EACCES:
    case EPERM:
        return u"Es fehlt die Berechtigung, in diesen Ordner zu schreiben."_s;
    case ENOENT:
    case ENOTDIR:
        return u"Der Ordner existiert nicht."_s;
    case EISDIR:
        return u"Unter diesem Namen gibt es bereits einen Ordner."_s;
    case ENAMETOOLONG:
        return u"Der Dateiname ist zu lang."_s;
    case EIO:
        return u"Der Datenträger meldet einen Lese- oder Schreibfehler."_s;
    default:
        break;
    }
    if (!ersatz.isEmpty())
        return ersatz;
    if (fehlernummer > 0)
        return QString::fromLocal8Bit(std::strerror(fehlernummer));
    return u"Unbekannter Fehler."_s;
}

bool DateiSicherSchreiben(const QString& dateiName, const QByteArray& inhalt, QString* fehler) {
    return sicherSchreiben(
        dateiName, [&inhalt](QIODevice& geraet) { return geraet.write(inhalt) == inhalt.size(); }, fehler);
}

bool DateiSicherSchreiben(const QString& dateiName, const std::function<bool(QIODevice&)>& schreiben,
                          QString* fehler) {
    return sicherSchreiben(dateiName, schreiben, fehler);
}
