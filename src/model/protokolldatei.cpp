#include "protokolldatei.h"

#include "dateisicherung.h"
#include "startliste.h"

#include <QFile>

int WettkampfDatenLesen(QIODevice& datei, TWettkampfDaten& daten) {
    char abbild[Dateiformat::WettkampfDatenGroesse];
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
    return DateiSicherSchreiben(dateiName, WettkampfDatenAbbild(daten), fehler);
}
