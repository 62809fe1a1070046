// The master data file: read, written back and read again, and searched.

#include "fuzzziel.h"

#include "model/stammdatendatei.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    QByteArray bytes = fuzz::alsBytes(daten, groesse);
    QBuffer datei(&bytes);
    datei.open(QIODevice::ReadOnly);
    const TStammdatenListe liste = StammdatenLesen(datei);
    // Integer division drops a trailing partial record, so three whole records plus a few stray
    // bytes must still yield exactly three persons.
    fuzz::pruefen(std::size_t(liste.size()) == groesse / Stammdatenformat::PersonGroesse,
                  "every whole record is a person");

    QByteArray abbild = StammdatenAbbild(liste);
    QBuffer kopie(&abbild);
    kopie.open(QIODevice::ReadOnly);
    fuzz::pruefen(StammdatenLesen(kopie) == liste, "the persons survive writing");

    TStammdatenListe treffer;
    // Each name's first three characters are searched in the whole list; the hits gather in one
    // list and are only exercised, never checked.
    for (const TPerson& person : liste)
        NamenSuchen(liste, person.Name.view().substr(0, 3), treffer);
    return 0;
}
