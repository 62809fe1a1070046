#pragma once

// `pistora export --format dsv-xml|fis-xml rennen.stlst [ordner]`: writes the
// result file of a start list and its companion for the association.

#include <QDateTime>
#include <QStringList>

// Whether the words after `export` ask for a federation format.
bool IstVerbandsExport(const QStringList& argumente);

// Exit status 0 written, 1 a file could not be read or written or the race
// lacks what the file needs (each missing item on standard error), 2 bad
// arguments. `zeitpunkt` is the time stored in the ZIP.
int VerbandsExportBefehl(const QStringList& argumente, const QDateTime& zeitpunkt);
