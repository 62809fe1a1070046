#include "befehle.h"

#include "federation/verbandsexport.h"
#include "platform/clock.h"
#include "reports/ranglistenexport.h"

int exportBefehl(const QStringList& argumente) {
    if (IstVerbandsExport(argumente))
        return VerbandsExportBefehl(argumente, Clock::current().now());
    return RanglistenExportBefehl(argumente);
}
