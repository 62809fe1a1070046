/*
 * Creates the working folder and makes it the current folder of the process. Failures are reported
 * as German messages showing the path with native separators.
 */
#include "datenordner.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString StandardDatenordner() {
    return QDir::home().filePath(u"Pistora"_s);
}

bool DatenordnerBetreten(const QString& ordner, QString* fehler) {
    const QString pfad = QDir::toNativeSeparators(ordner);
    // mkpath also succeeds when the folder already exists, so this step fails only when creation
    // does.
    if (!QDir().mkpath(ordner)) {
        if (fehler)
            *fehler = u"Der Datenordner %1 konnte nicht angelegt werden."_s.arg(pfad);
        return false;
    }
    if (!QFileInfo(ordner).isWritable() || !QDir::setCurrent(ordner)) {
        if (fehler)
            *fehler = u"Im Datenordner %1 darf Pistora nicht arbeiten (keine Schreibrechte)."_s.arg(pfad);
        return false;
    }
    return true;
}
