#pragma once

// The key of everything the board remembers about a text (its width, the font
// height that makes it fit, its cut form, its picture); fields that do not
// matter for an entry stay 0. A key holds all its entry depends on, so a
// changed start list or a new ranking never meets a stale entry.

#include <QHash>
#include <QRgb>
#include <QString>

struct TextSchluessel {
    QString text;
    int hoehe = 0;
    int fett = 0;
    int breite = 0;
    QRgb farbe = 0;
    QRgb hintergrund = 0;
    int verhaeltnis = 0; // pixel ratio, image format and render settings of the surface
    int format = 0;
    int hinweise = 0;
    bool operator==(const TextSchluessel&) const = default;
};

inline size_t qHash(const TextSchluessel& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.hoehe, k.fett, k.breite, k.farbe, k.hintergrund, k.verhaeltnis,
                      k.format, k.hinweise);
}
