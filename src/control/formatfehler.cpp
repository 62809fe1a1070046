/*
 * Counts every bad line but keeps only the first EinzelnGemeldet line numbers, then words one
 * message for each kept line and one summary for the rest.
 */
#include "formatfehler.h"

using namespace Qt::StringLiterals;

void FormatfehlerSammler::zeile(int zeilenNummer) {
    if (m_anzahl < EinzelnGemeldet)
        m_ersteZeilen.push_back(zeilenNummer);
    ++m_anzahl;
}

QStringList FormatfehlerSammler::meldungen() const {
    QStringList texte;
    for (const int nummer : m_ersteZeilen)
        texte << u"Formatfehler in Zeile "_s + QString::number(nummer) + u" in importierter Textdatei!"_s;
    // With 8 bad lines: five numbered messages and a plural summary for 3; with exactly 6, the
    // singular one.
    if (const int rest = m_anzahl - static_cast<int>(m_ersteZeilen.size()); rest == 1)
        texte << u"Formatfehler in 1 weiteren Zeile in importierter Textdatei!"_s;
    else if (rest > 1)
        texte << u"Formatfehler in %1 weiteren Zeilen in importierter Textdatei!"_s.arg(rest);
    return texte;
}
