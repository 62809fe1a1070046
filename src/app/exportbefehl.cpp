#include "befehle.h"

#include "reports/ranglistenexport.h"

int exportBefehl(const QStringList& argumente) {
    return RanglistenExportBefehl(argumente);
}
