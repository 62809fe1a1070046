// A start list file (also the backup copy) as it may come from a disk: read,
// written back, read again, and exported as `pistora export` does.

#include "fuzzziel.h"

#include "model/startfolge.h"
#include "model/startliste.h"
#include "reports/ranglistenexport.h"

#include <QBuffer>
#include <QDateTime>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    QByteArray bytes = fuzz::alsBytes(daten, groesse);
    QBuffer datei(&bytes);
    datei.open(QIODevice::ReadOnly);
    TWettkampf wettkampf;
    TStartListe liste;
    if (StartListeLesen(datei, wettkampf, liste) != 0)
        return 0;

    // What was read survives the backup copy unchanged.
    QByteArray abbild = StartListeAbbild(wettkampf, liste);
    QBuffer kopie(&abbild);
    kopie.open(QIODevice::ReadOnly);
    TWettkampf wettkampf2;
    TStartListe liste2;
    fuzz::pruefen(StartListeLesen(kopie, wettkampf2, liste2) == 0, "the written start list reads");
    fuzz::pruefen(wettkampf2 == wettkampf, "the competition survives writing");
    fuzz::pruefen(liste2 == liste, "the starters survive writing");

    const QDateTime erstellt(QDate(2026, 1, 17), QTime(12, 30));
    for (const int lauf : {1, 2})
        RanglistenExportAbbild(lauf, wettkampf, liste, erstellt);
    StartfolgeZweiterLauf(liste, wettkampf.RanglistenModus);
    return 0;
}
