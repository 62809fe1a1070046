#include "befehle.h"

#include "timing/decoder/wiedergabe.h"

#include <QTextStream>

int replayBefehl(const QStringList& argumente) {
    QTextStream ausgabe(stdout);
    QTextStream fehler(stderr);
    return WiedergabeBefehl(argumente, ausgabe, fehler);
}
