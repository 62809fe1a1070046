#pragma once

// Whether the race has changes that are in no start list file of the
// operator's: the state of the competition and its start list as a start list
// file would hold them, compared with the state last opened from or saved to
// such a file (or the state at program start). The backup copy does not count:
// it is the program's own and is replaced at the next start. An empty start
// list has nothing to lose.

#include "datensaetze.h"

#include <QByteArray>

class StartlistenStand {
public:
    // The state now is the one in a file.
    void merken(const TWettkampf& wettkampf, const TStartListe& liste);
    // Changes since then, in anything a start list file holds.
    bool ungespeichert(const TWettkampf& wettkampf, const TStartListe& liste) const;

private:
    static QByteArray fingerabdruck(const TWettkampf& wettkampf, const TStartListe& liste);
    QByteArray m_fingerabdruck;
};
