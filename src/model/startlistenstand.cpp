/*
 * Keeps a SHA-256 digest of the start list image taken at the last load or save, and compares a
 * digest of the current state against it.
 */
#include "startlistenstand.h"

#include "startliste.h"

#include <QCryptographicHash>

QByteArray StartlistenStand::fingerabdruck(const TWettkampf& wettkampf, const TStartListe& liste) {
    return QCryptographicHash::hash(StartListeAbbild(wettkampf, liste), QCryptographicHash::Sha256);
}

void StartlistenStand::merken(const TWettkampf& wettkampf, const TStartListe& liste) {
    m_fingerabdruck = fingerabdruck(wettkampf, liste);
}

bool StartlistenStand::ungespeichert(const TWettkampf& wettkampf, const TStartListe& liste) const {
    // Before the first call to merken the stored digest is empty and a SHA-256 digest never is, so
    // every non-empty list then counts as unsaved.
    return !liste.empty() && fingerabdruck(wettkampf, liste) != m_fingerabdruck;
}
