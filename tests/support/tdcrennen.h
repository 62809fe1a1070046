#pragma once

// The two real TdC 8001 captures as races: their lines per run and the result
// each starter must end with, worked out from the capture alone.
//
// How the runs are split: a capture holds both runs of a race. Run 2 begins
// at the first start impulse (a "C0" line with a blank flag) of a bib that
// already has a run time earlier in the capture: in file 1 that is bib 1 at
// 10:43:50, in file 2 the forerunner 999 at 13:13:01. Everything before goes
// to run 1, the rest to run 2.
//
// The expected result is worked out here from the capture's run-time lines
// and their flags alone: " " a new time (only the first result of a bib in a
// run counts, later ones are unassigned), "c" clears, "d" disqualifies, "i"
// replaces with a new start index. Bibs 999, 1000 and 1001 (forerunners) are
// not in the start list, so their times are unassigned.

#include "model/datensaetze.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

inline QByteArray geraetedatei(const QString& name) {
    QFile f(qEnvironmentVariable("PISTORA_DEVICEDATA") + u'/' + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("capture %s missing", qPrintable(f.fileName()));
    return f.readAll();
}

struct Ergebnis {
    std::int32_t zeit = 0;
    std::int32_t index = 0;
    bool disqualifiziert = false;
    friend bool operator==(const Ergebnis&, const Ergebnis&) = default;
};

inline bool istLaufzeit(const QByteArray& z) {
    return z.size() == 26 && z.mid(6, 2) == "RT";
}

struct Rennen {
    QList<QByteArray> lauf[2]; // the lines of run 1 and run 2
    std::map<int, Ergebnis> erwartet[2];
    int nichtZugeordnet[2] = {0, 0};
    std::vector<int> startNummern;
};

inline Rennen rennenAusAufzeichnung(const QByteArray& datei) {
    Rennen r;
    const QList<QByteArray> zeilen = datei.split('\n');
    std::map<int, bool> hatLaufzeit;
    int lauf = 0;
    for (const QByteArray& z : zeilen) {
        if (z.isEmpty())
            continue;
        const int bib = z.size() == 26 ? z.mid(1, 4).toInt() : 0;
        if (lauf == 0 && z.size() == 26 && z.at(0) == ' ' && z.mid(6, 2) == "C0" && hatLaufzeit[bib])
            lauf = 1;
        if (istLaufzeit(z) && z.at(0) != 'c')
            hatLaufzeit[bib] = true;
        r.lauf[lauf] << z;
    }
    for (const auto& [bib, _] : hatLaufzeit)
        if (bib > 0 && bib < 999)
            r.startNummern.push_back(bib);

    for (int l = 0; l < 2; ++l) {
        std::map<int, Ergebnis>& e = r.erwartet[l];
        for (int bib : r.startNummern)
            e[bib] = {};
        const auto naechsterIndex = [&] {
            int hoechster = 0;
            for (const auto& [_, x] : e)
                hoechster = std::max(hoechster, x.index);
            return hoechster + 1;
        };
        for (const QByteArray& z : r.lauf[l]) {
            if (!istLaufzeit(z))
                continue;
            const int bib = z.mid(1, 4).toInt();
            // HH:MM:SS.ff in columns 11 to 22
            const std::int32_t zeit = z.mid(10, 2).toInt() * 3600000 + z.mid(13, 2).toInt() * 60000 +
                                      std::int32_t(std::lround(z.mid(16, 6).trimmed().toDouble() * 1000));
            if (!e.count(bib)) {
                ++r.nichtZugeordnet[l];
                continue;
            }
            Ergebnis& x = e[bib];
            switch (z.at(0)) {
            case 'c':
                x = {};
                break;
            case 'd':
                x.disqualifiziert = true;
                break;
            case 'i':
                x = {zeit, naechsterIndex(), false};
                break;
            default:
                if (x.index != 0)
                    ++r.nichtZugeordnet[l];
                else
                    x = {zeit, naechsterIndex(), x.disqualifiziert};
            }
        }
    }
    return r;
}

inline QByteArray mitZeilenende(const QList<QByteArray>& zeilen, const QByteArray& ende) {
    QByteArray b;
    for (const QByteArray& z : zeilen)
        b += z + ende;
    return b;
}

// The start list of the race: every bib with a run time, forerunners left out.
inline TStartListe startlisteFuer(const Rennen& rennen) {
    TStartListe liste;
    for (int bib : rennen.startNummern) {
        TStarter s;
        s.StartNummer = bib;
        s.Name = KurzText<>("Starter " + std::to_string(bib));
        liste.push_back(s);
    }
    return liste;
}

// The first competitor whose run differs from what the capture expects, as a
// message naming both results; empty when every run agrees.
inline QString abweichungVomRennen(const TStartListe& liste, const Rennen& rennen) {
    for (const TStarter& s : liste)
        for (int lauf = 1; lauf <= 2; ++lauf) {
            const Ergebnis ist{s.Zeit(lauf), s.StartIndex(lauf), s.Disqualifiziert(lauf)};
            const Ergebnis& soll = rennen.erwartet[lauf - 1].at(s.StartNummer);
            if (!(ist == soll))
                return QStringLiteral("StNr %1, Lauf %2: %3/%4/%5 statt %6/%7/%8")
                    .arg(s.StartNummer)
                    .arg(lauf)
                    .arg(ist.zeit)
                    .arg(ist.index)
                    .arg(ist.disqualifiziert)
                    .arg(soll.zeit)
                    .arg(soll.index)
                    .arg(soll.disqualifiziert);
        }
    return {};
}

} // namespace
