/*
 * Opens a folder through a replaceable function kept in a function-local static; while that
 * function is empty, the desktop services open the path as a local file URL.
 */
#include "ordneroeffnen.h"

#include <QDesktopServices>
#include <QUrl>

#include <utility>

namespace {
OrdnerOeffner& eingesetzt() {
    static OrdnerOeffner oeffner;
    return oeffner;
}
} // namespace

bool OrdnerOeffnen(const QString& pfad) {
    if (const OrdnerOeffner& oeffner = eingesetzt())
        return oeffner(pfad);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
}

OrdnerOeffner OrdnerOeffnerSetzen(OrdnerOeffner oeffner) {
    return std::exchange(eingesetzt(), std::move(oeffner));
}
