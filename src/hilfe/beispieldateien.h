#pragma once

// The sample registration file and the classes template that come with the
// program, for "Hilfe → Beispieldateien".

#include <QString>

// The folder with the samples: share/pistora/beispiele beside an installed
// program, in a build tree the source's docs/beispiele. Empty when neither exists.
QString BeispielOrdner();

// Opens that folder in the desktop's file manager; when that is not possible
// the operator is told where the files are.
void BeispieldateienOeffnen();

// "Hilfe → Über Pistora": version and licences.
void UeberPistoraZeigen();
