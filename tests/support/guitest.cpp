/*
 * Finds a menu-bar action by splitting its path at slashes and matching one action text per menu
 * level; also waits for the backup writer.
 */
#include "guitest.h"

#include "model/sicherungsschreiber.h"

#include <QMenu>

namespace {
QAction* aktionIn(const QList<QAction*>& aktionen, const QStringList& teile, int stufe) {
    for (QAction* aktion : aktionen) {
        if (aktion->isSeparator() || aktion->text() != teile.at(stufe))
            continue;
        if (stufe + 1 == teile.size())
            return aktion;
        // The first matching action with a submenu decides the result; a later action with the
        // same text is never tried.
        if (aktion->menu())
            return aktionIn(aktion->menu()->actions(), teile, stufe + 1);
    }
    return nullptr;
}
} // namespace

QAction* menuAktion(QWidget* fenster, const QString& pfad) {
    const auto* leiste = fenster->findChild<QMenuBar*>();
    if (!leiste)
        return nullptr;
    return aktionIn(leiste->actions(), pfad.split(QLatin1Char('/')), 0);
}

void sicherungAbwarten() {
    Sicherungsschreiber::programm().warten();
}
