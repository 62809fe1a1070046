/*
 * Takes the text from the file name's last dot, so dots in folder names never match.
 */
#include "dateiendung.h"

#include <QFileInfo>

bool HatEndung(const QString& pfad, QStringView endung) {
    const QString name = QFileInfo(pfad).fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    return punkt >= 0 && QStringView(name).mid(punkt) == endung;
}
