#pragma once

#include <QString>

// The program's version, from the build.
QString ProgrammVersion();

// What `pistora --version` prints and "Hilfe → Über Pistora" shows: name and
// version, and the libraries the program uses with their versions and licences.
QString VersionsText();
