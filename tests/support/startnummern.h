#pragma once

#include <QList>

// The start numbers of a start list or ranking, in list order.
template <typename Liste> QList<int> nummern(const Liste& liste) {
    QList<int> n;
    for (const auto& starter : liste)
        n << starter.StartNummer;
    return n;
}
