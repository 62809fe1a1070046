#include "befehle.h"

#include <QTextStream>

int exportBefehl(const QStringList& argumente) {
    (void)argumente;
    QTextStream(stderr) << "pistora export: noch nicht verfügbar\n";
    return 2;
}
