#pragma once

// What the display board keeps from one repaint to the next, so that a page at
// 4K is painted within a frame: the fonts per cell height, text widths, the
// font heights that make a text fit its box, cut names, and the pictures of
// the texts drawn.
//
// Every key holds what its entry depends on (text, font, colours), so a
// changed start list or a new ranking never meets a stale entry, nor another
// pixel ratio or image format; the entries of another surface size or face
// are dropped as a whole when a paint comes with other ones. The pictures are
// bounded in memory, the least recently used go first.
//
// The cache belongs to the window's thread. Pictures made elsewhere are handed
// in with `bildAufnehmen`.

#include "displays/tafelschrift.h"
#include "displays/textbild.h"
#include "displays/textschluessel.h"

#include <QCache>
#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class TextBildWerkstatt;

class AnzeigeCache {
public:
    explicit AnzeigeCache(qsizetype hoechstensBytes = 192LL * 1024 * 1024);
    ~AnzeigeCache();
    AnzeigeCache(const AnzeigeCache&) = delete;
    AnzeigeCache& operator=(const AnzeigeCache&) = delete;

    void leeren();
    // The pictures held, and how many were painted anew so far.
    qsizetype textBilder() const;
    // Whether a picture of `text` is held, in any size or colour.
    bool haeltBildVon(const QString& text) const;
    qint64 neuGemalteTextBilder() const;
    // The texts a paint met without a picture made ahead while another thread
    // makes the pictures: each of them cost that paint its letters, on this
    // thread or the other.
    qint64 ohneBildGemalteTexte() const;
    // The surface just painted is the one texts are made ahead for (the
    // window's own, not that of a screenshot); whether it has `groesse`.
    void zielMerken();
    bool kenntZiel(QSize groesse) const;

    struct Daten;
    Daten& daten() { return *d; }

private:
    std::unique_ptr<Daten> d;
};

struct AnzeigeCache::Daten {
    explicit Daten(qsizetype hoechstensBytes);

    // The face the fonts, widths and heights belong to.
    void schriftPruefen(const QFont& neueBasis);
    void allesVergessen();
    // Whether the texts of this paint can be copied from pictures. The
    // pictures of another surface size are dropped: none of them fits any more.
    // Those of another pixel ratio or format stay (a screenshot of the board
    // does not cost its pictures) and differ by their keys.
    bool flaecheAnnehmen(const QPainter& painter, QSize groesse);
    const SchriftEintrag& schrift(int hoehe, bool fett);
    // Keeps a picture made for the surface of the current paint; the one
    // kept, or null when it is larger than the whole bound.
    const TextBild* bildAufnehmen(const TextSchluessel& schluessel, std::unique_ptr<TextBild> bild);

    // A hash that is emptied when it grows beyond reason.
    template <typename T> static void begrenzen(QHash<TextSchluessel, T>& hash) {
        if (hash.size() > 20000)
            hash.clear();
    }

    QFont basis;
    QString basisSchluessel;
    QString basisBeschreibung;      // the face as QFont::toString gives it, for another thread
    std::optional<Flaeche> flaeche; // of the paint under way, or the last one
    std::optional<Flaeche> ziel;    // the board's own surface, which texts are made ahead for
    QHash<int, SchriftEintrag> schriften;
    QHash<TextSchluessel, qreal> breiten;    // advance of a text per font
    QHash<TextSchluessel, int> eingepasst;   // cell height that makes a text fit a width
    QHash<TextSchluessel, QString> gekuerzt; // text cut with "…" to a width
    QCache<TextSchluessel, TextBild> bilder; // cost in KiB
    qint64 neueBilder = 0;

    // Set while another thread makes the pictures: a paint then never keeps
    // one it makes, it paints a text without picture through one used once
    // (with the same pixels) and counts it here.
    bool bilderAnderswo = false;
    qint64 ohneBild = 0;
    // The thread that makes them, asked for a text's picture before it is
    // painted without one; null when there is none.
    TextBildWerkstatt* werkstatt = nullptr;
    BildPuffer einmal; // reused by the texts painted through a picture not kept
};
