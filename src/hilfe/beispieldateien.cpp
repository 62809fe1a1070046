/*
 * Finds the folder with the sample files and opens it for the operator, and shows the program's
 * version text. BeispielOrdner tries the installed location first and then the source tree's docs
 * folder. BeispieldateienOeffnen treats an empty result as "not installed" and says so; when the
 * file manager cannot be opened, it names the folder instead.
 */
#include "beispieldateien.h"

#include "version.h"

#include "platform/interaction.h"
#include "platform/ordneroeffnen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString BeispielOrdner() {
    // Relative to the executable, so a program in /usr/bin looks in /usr/share/pistora/beispiele.
    const QString installiert = QCoreApplication::applicationDirPath() + u"/../share/pistora/beispiele"_s;
    // The installed folder is tried first and wins over the source tree, whose path the build
    // fixes in PISTORA_QUELLORDNER.
    for (const QString& ordner : {installiert, QStringLiteral(PISTORA_QUELLORDNER "/docs/beispiele")})
        if (QFileInfo(ordner).isDir())
            return QDir(ordner).canonicalPath();
    return {};
}

void BeispieldateienOeffnen() {
    const QString ordner = BeispielOrdner();
    if (ordner.isEmpty()) {
        ui().message(u"Die Beispieldateien wurden nicht gefunden. Sie gehören zum Paket pistora "
                     "(Ordner /usr/share/pistora/beispiele)."_s,
                     Interaction::programTitle());
        return;
    }
    if (!OrdnerOeffnen(ordner))
        ui().message(
            u"Die Beispieldateien (Anmeldeliste und Vorlage der Wertungsklassen) liegen im Ordner\n%1"_s.arg(
                QDir::toNativeSeparators(ordner)),
            Interaction::programTitle());
}

void UeberPistoraZeigen() {
    ui().message(VersionsText(), u"Über Pistora"_s);
}
