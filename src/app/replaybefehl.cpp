#include "befehle.h"

#include <QTextStream>

int replayBefehl(const QStringList& argumente) {
    (void)argumente;
    QTextStream(stderr) << "pistora replay: noch nicht verfügbar\n";
    return 2;
}
