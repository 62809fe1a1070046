/*
 * Detects an unclean end of the last run: the constructor reads any marker left on disk, then
 * writes this run's name and start time, and the destructor deletes the file.
 */
#include "laufmarke.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {
const QString zeitFormat = u"yyyy-MM-dd HH:mm:ss.zzz"_s;
}

Laufmarke::Laufmarke(const QString& sitzung, const QDateTime& beginn, const QString& verzeichnis)
    : m_pfad(QDir(verzeichnis).filePath(QString::fromLatin1(dateiName))) {
    QFile alt(m_pfad);
    if (alt.exists()) {
        // The run counts as broken off even when the file cannot be read or has fewer than two
        // lines; its name and start then stay default.
        AbgebrochenerLauf lauf;
        // A marker torn by the crash still says that the run did not end cleanly.
        if (alt.open(QIODevice::ReadOnly)) {
            const QStringList zeilen = QString::fromUtf8(alt.readAll()).split(u'\n');
            if (zeilen.size() >= 2) {
                lauf.sitzung = zeilen[0].trimmed();
                lauf.beginn = QDateTime::fromString(zeilen[1].trimmed(), zeitFormat);
            }
        }
        m_abgebrochen = lauf;
    }
    QSaveFile neu(m_pfad);
    if (neu.open(QIODevice::WriteOnly)) {
        neu.write(sitzung.toUtf8() + '\n' + beginn.toString(zeitFormat).toUtf8() + '\n');
        neu.commit();
    }
}

Laufmarke::~Laufmarke() {
    QFile::remove(m_pfad);
}
