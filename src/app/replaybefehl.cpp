#include "befehle.h"

#include "timing/decoder/wiedergabe.h"

#include <QTextStream>

// The replay stores times into the start list file and carries the companion
// of its federation additions with it (see WiedergabeBefehl).
int replayBefehl(const QStringList& argumente) {
    QTextStream ausgabe(stdout);
    QTextStream fehler(stderr);
    return WiedergabeBefehl(argumente, ausgabe, fehler);
}
