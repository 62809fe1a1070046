/*
 * Keeps the display cache's bookkeeping: fonts memoized per cell height and weight, text pictures
 * in a QCache whose cost is counted in KiB, and a change of face or surface size dropping what
 * depends on it. AnzeigeCache owns a Daten and forwards its public methods to it; Daten is also
 * reachable directly through daten().
 */
#include "anzeigecache.h"

#include <algorithm>

#include <QFontMetricsF>

AnzeigeCache::Daten::Daten(qsizetype hoechstensBytes)
    : bilder(std::max<qsizetype>(1, hoechstensBytes / 1024)) {}

void AnzeigeCache::Daten::schriftPruefen(const QFont& neueBasis) {
    const QString schluessel = neueBasis.key();
    // QFont::key identifies the face; an equal key keeps all entries.
    if (schluessel == basisSchluessel)
        return;
    allesVergessen();
    basis = neueBasis;
    basisSchluessel = schluessel;
    basisBeschreibung = neueBasis.toString();
}

void AnzeigeCache::Daten::allesVergessen() {
    // Emptying the key makes the next schriftPruefen adopt its font even when it is the same face,
    // which is how leeren forces the fonts to be rebuilt.
    basisSchluessel.clear();
    flaeche.reset();
    ziel.reset();
    schriften.clear();
    breiten.clear();
    eingepasst.clear();
    gekuerzt.clear();
    bilder.clear();
}

bool AnzeigeCache::Daten::flaecheAnnehmen(const QPainter& painter, QSize groesse) {
    const std::optional<Flaeche> neu = FlaecheVon(painter, groesse);
    if (!neu)
        return false;
    // Only a change of size drops pictures; the first surface drops nothing, and the counters are
    // never reset.
    if (flaeche && flaeche->groesse != neu->groesse)
        bilder.clear();
    flaeche = neu;
    return true;
}

const SchriftEintrag& AnzeigeCache::Daten::schrift(int hoehe, bool fett) {
    // Height and weight share one key: height 40 gives 80 regular and 81 bold.
    const int schluessel = hoehe * 2 + (fett ? 1 : 0);
    auto it = schriften.find(schluessel);
    if (it == schriften.end()) {
        SchriftEintrag e;
        e.schrift = SchriftMitZellenhoehe(basis, hoehe, fett);
        const QFontMetricsF metrik(e.schrift);
        e.oberlaenge = metrik.ascent();
        e.hoehe = metrik.height();
        // Beyond 4000 entries the whole table is emptied before the new one goes in.
        if (schriften.size() > 4000)
            schriften.clear();
        it = schriften.insert(schluessel, e);
    }
    return *it;
}

const TextBild* AnzeigeCache::Daten::bildAufnehmen(const TextSchluessel& schluessel,
                                                   std::unique_ptr<TextBild> bild) {
    if (!bild)
        return nullptr;
    // Counts every picture handed in, even one that is then refused for its size.
    ++neueBilder;
    const qsizetype kosten =
        std::max<qsizetype>(1, (bild->bild.sizeInBytes() + bild->ueberhangTinte.sizeInBytes()) / 1024);
    // A picture costing more than the whole bound is refused, and the unique_ptr frees it on
    // return.
    if (kosten > bilder.maxCost())
        return nullptr;
    // The QCache takes ownership and may evict the least recently used pictures to make room;
    // object() then finds the new one.
    bilder.insert(schluessel, bild.release(), kosten);
    return bilder.object(schluessel);
}

AnzeigeCache::AnzeigeCache(qsizetype hoechstensBytes) : d(std::make_unique<Daten>(hoechstensBytes)) {}
AnzeigeCache::~AnzeigeCache() = default;

void AnzeigeCache::leeren() {
    d->allesVergessen();
}

qsizetype AnzeigeCache::textBilder() const {
    return d->bilder.size();
}

bool AnzeigeCache::haeltBildVon(const QString& text) const {
    const QList<TextSchluessel> schluessel = d->bilder.keys();
    // Scans every key, whatever its size or colours.
    return std::any_of(schluessel.begin(), schluessel.end(),
                       [&](const TextSchluessel& k) { return k.text == text; });
}

qint64 AnzeigeCache::neuGemalteTextBilder() const {
    return d->neueBilder;
}

qint64 AnzeigeCache::ohneBildGemalteTexte() const {
    return d->ohneBild;
}

void AnzeigeCache::zielMerken() {
    // Copies the current surface, which is empty until a paint has been accepted.
    d->ziel = d->flaeche;
}

bool AnzeigeCache::kenntZiel(QSize groesse) const {
    return d->ziel && d->ziel->groesse == groesse;
}
