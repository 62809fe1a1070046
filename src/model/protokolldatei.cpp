/*
 * Reads and writes the protocol data as one fixed-size byte image. Reading fills a stack buffer of
 * the record's size and converts it with WettkampfDatenAusAbbild; writing builds the image with
 * WettkampfDatenAbbild and hands it to QSaveFile.
 */
#include "protokolldatei.h"

#include "startliste.h"

#include <QFile>
#include <QSaveFile>

int WettkampfDatenLesen(QIODevice& datei, TWettkampfDaten& daten) {
    char abbild[Dateiformat::WettkampfDatenGroesse];
    // SatzLesen must deliver the whole record; on a short read the buffer is dropped and `daten`
    // keeps its old value.
    if (!SatzLesen(datei, abbild, Dateiformat::WettkampfDatenGroesse))
        return WettkampfDatenDatei::Unvollstaendig;
    daten = WettkampfDatenAusAbbild(abbild);
    return WettkampfDatenDatei::Gelesen;
}

int WettkampfDatenDateiLesen(const QString& dateiName, TWettkampfDaten& daten) {
    QFile datei(dateiName);
    if (!datei.open(QIODevice::ReadOnly))
        return WettkampfDatenDatei::NichtGeoeffnet;
    return WettkampfDatenLesen(datei, daten);
}

bool WettkampfDatenDateiSchreiben(const QString& dateiName, const TWettkampfDaten& daten, QString* fehler) {
    // Written beside the old file and renamed over it only when complete.
    QSaveFile datei(dateiName);
    const QByteArray abbild = WettkampfDatenAbbild(daten);
    // The checks short-circuit in order: a failed open skips the write, a short write skips
    // commit, and cancelWriting then discards the temporary so the old file stays.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(abbild) != abbild.size() || !datei.commit()) {
        if (fehler)
            *fehler = datei.errorString();
        datei.cancelWriting();
        return false;
    }
    return true;
}
