#pragma once

// Why a serial port could not be opened, said so that the operator knows what
// to do. On Linux a port belongs to the group dialout; a user outside it may
// not open it until added to the group and logged in anew.

#include <QString>

// The notice after a failed open. `zugriffVerweigert`: the user may not use
// the port; `benutzer` is the login name to put into the group.
QString PortNichtGeoeffnetText(const QString& port, bool zugriffVerweigert, const QString& benutzer);

// The notice for a port that just failed to open, with the checks done here.
QString PortNichtGeoeffnetText(const QString& port);

// True when the port's device file exists but this user may not read and write it.
bool PortZugriffVerweigert(const QString& port);

// The login name of the user the program runs as.
QString Benutzername();
