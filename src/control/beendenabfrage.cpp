/*
 * Turns the open work into the closing question: one dash line per set flag, device first, then S4
 * time, then start list, followed by the question; with no flag set, nothing is returned.
 */
#include "beendenabfrage.h"

using namespace Qt::StringLiterals;

std::optional<QString> BeendenFrage(const OffeneArbeiten& offen) {
    QString gruende;
    if (offen.geraetVerbunden)
        gruende += u"- Ein Zeitnahmegerät ist noch verbunden.\n"_s;
    if (offen.s4ZeitAnstehend)
        gruende += u"- Beim ALGE Timer S4 wartet eine Zielzeit, die noch nicht übernommen wurde.\n"_s;
    if (offen.startlisteUngespeichert)
        gruende += u"- Die Startliste hat Änderungen, die nicht gespeichert wurden.\n"_s;
    if (gruende.isEmpty())
        return std::nullopt;
    return gruende + u"\nSoll das Programm trotzdem beendet werden?"_s;
}
