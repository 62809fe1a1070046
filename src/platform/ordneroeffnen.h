#pragma once

// Opening a folder in the desktop's file manager. Tests put a recorder in the
// place of the desktop, so that nothing opens on a machine without one.

#include <QString>

#include <functional>

using OrdnerOeffner = std::function<bool(const QString& pfad)>;

// Opens the folder; false when the desktop could not.
bool OrdnerOeffnen(const QString& pfad);

// Puts `oeffner` in the desktop's place (an empty one puts the desktop back)
// and returns the one it replaced.
OrdnerOeffner OrdnerOeffnerSetzen(OrdnerOeffner oeffner);
