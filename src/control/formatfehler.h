#pragma once

#include <QStringList>

#include <vector>

// Collects the bad lines of a rating classes file while it is read and words
// the messages: one for each of the first few lines, then one for all the
// rest, so that a wrong file (a picture, a list of 100,000 lines) costs the
// operator a few clicks and not an hour.
class FormatfehlerSammler {
public:
    static constexpr int EinzelnGemeldet = 5;

    void zeile(int zeilenNummer);
    int anzahl() const { return m_anzahl; }
    QStringList meldungen() const;

private:
    std::vector<int> m_ersteZeilen;
    int m_anzahl = 0;
};
