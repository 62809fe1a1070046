#pragma once

// The headless commands of the program: `pistora replay` and `pistora export`.
// They run without a display, on the same code as the windows, and return the
// process exit status (0 done, 1 a file could not be read or written, 2 bad
// arguments). `argumente` are the words after the command's name.

#include <QStringList>

int replayBefehl(const QStringList& argumente);
int exportBefehl(const QStringList& argumente);
