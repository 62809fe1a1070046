/*
 * Builds the program's version string and the text for "Über Pistora", which names the Qt,
 * libqrencode and libzip versions reported at run time together with their licences.
 */
#include "version.h"

#include <QtGlobal>

#include <qrencode.h>
#include <zip.h>

using namespace Qt::StringLiterals;

QString ProgrammVersion() {
    // PISTORA_VERSION is a string literal the build defines.
    return QStringLiteral(PISTORA_VERSION);
}

QString VersionsText() {
    // The versions of the libraries are those the program runs with, not those it was built with.
    return u"Pistora %1\n"
           "Zeitnahme, Anzeige und Ergebnisse für das Vereinsskirennen mit zwei Läufen.\n"
           "\n"
           "Verwendete Bibliotheken und ihre Lizenzen:\n"
           "  Qt %2 (Core, Gui, Widgets, PrintSupport, SerialPort, Network): LGPL 3, GPL 2 oder GPL 3\n"
           "  libqrencode %3: LGPL 2.1 oder neuer\n"
           "  libzip %4: BSD-Lizenz (3 Klauseln)\n"
           "\n"
           "Die Lizenzbedingungen stehen in /usr/share/doc/pistora/copyright.\n"_s.arg(
               ProgrammVersion(), QString::fromLatin1(qVersion()),
               QString::fromLatin1(QRcode_APIVersionString()), QString::fromLatin1(zip_libzip_version()));
}
