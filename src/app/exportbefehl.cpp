/*
 * Runs `pistora export`: arguments recognised as a federation export go to that export with the
 * current time, and all others go to the ranking export, whose status is returned.
 */
#include "befehle.h"

#include "federation/verbandsexport.h"
#include "platform/clock.h"
#include "reports/ranglistenexport.h"

#include <QTextStream>

int exportBefehl(const QStringList& argumente) {
    if (IstVerbandsExport(argumente))
        return VerbandsExportBefehl(argumente, Clock::current().now());
    const int status = RanglistenExportBefehl(argumente);
    // With --help or -h, the federation usage follows the ranking export's own output.
    if (argumente.contains(QStringLiteral("--help")) || argumente.contains(QStringLiteral("-h")))
        QTextStream(stdout) << "\n"
                               "       pistora export --format dsv-xml|fis-xml rennen.stlst [ordner]\n"
                               "                      schreibt die Ergebnisdatei für den Verband\n"
                               "                      (Hilfe: pistora export --format dsv-xml --help)\n";
    return status;
}
