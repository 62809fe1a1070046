#pragma once

// The working folder of a program started from the desktop. The desktop entry
// passes --datenordner: the program then works in a folder of the user's own,
// made on first start, so that the backup copy, the master data and the device
// logs never land in the home folder's root or in whatever folder the desktop
// starts programs in. Started from a terminal without the option, the program
// keeps working in the current folder.

#include <QString>

// The option of the desktop entry.
inline constexpr char DatenordnerOption[] = "--datenordner";

// ~/Pistora
QString StandardDatenordner();

// Makes `ordner` (with the folders above it) where missing and makes it the
// current folder. False with the reason in `fehler` when either fails.
bool DatenordnerBetreten(const QString& ordner, QString* fehler);
