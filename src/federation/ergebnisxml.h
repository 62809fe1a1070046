#pragma once

// The result files for the associations:
//  - the DSV results XML ("DSV-Ergebnisliste XML-Schnittstelle" 1.0.2), file
//    <race id>.xml packed in <race id>.zip;
//  - the FIS results XML ("Fisresults"), file <nation><codex>.xml.
// Both are UTF-8. Run times are hundredths (thousandths cut off); the DSV
// writes them as MM:SS.HH, the FIS as SS.HH under a minute and M:SS.HH from
// one minute on; from an hour on the minutes go on counting (61:02.35).
// Race points are written without the penalty, which stands on its own.
//
// Where the federation data of the race leave a text or number empty, the
// protocol data of the start list fill it: race name, place, organiser,
// timing, data processing, course name, length, altitudes, gates and turning
// gates ("38/36"), start time and weather. Persons (jury, course setters,
// forerunners) come only from the federation data.

#include "model/verbandsdaten.h"
#include "rennpunkte.h"

#include "model/datensaetze.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The race's federation data with the empty fields filled from the protocol data.
TVerbandsRennen WirksamesRennen(const TVerbandsRennen& rennen, const TWettkampfDaten& protokoll);

// The season (end year, July to June) of a race date.
int SaisonFuerDatum(const QDate& datum);

// Times as the files write them, from hundredths.
QString DsvZeitText(std::int64_t hundertstel);
QString FisZeitText(std::int64_t hundertstel);

// Everything a file needs and the data do not give, as German sentences for
// the operator (one per missing item); empty when the file can be written.
QStringList DsvPruefen(const TWettkampf& wettkampf, const TStartListe& liste, const TVerbandsdaten& daten);
QStringList FisPruefen(const TWettkampf& wettkampf, const TStartListe& liste, const TVerbandsdaten& daten);

// The XML documents. Write only what DsvPruefen/FisPruefen accept.
QByteArray DsvErgebnisXml(const TWettkampf& wettkampf, const TStartListe& liste, const TVerbandsdaten& daten);
QByteArray FisErgebnisXml(const TWettkampf& wettkampf, const TStartListe& liste, const TVerbandsdaten& daten);

// File names: "8123MUSL.zip" (holding "8123MUSL.xml") and "GER9876.xml".
QString DsvDateiName(const TVerbandsdaten& daten);
QString FisDateiName(const TVerbandsdaten& daten);

// Checks and writes the file into `ordner`, crash-safe. True when written;
// `datei` gets its path. False with the problems (or the write error) in
// `probleme`; nothing is written then.
bool DsvErgebnisSchreiben(const QString& ordner, const TWettkampf& wettkampf, const TStartListe& liste,
                          const TVerbandsdaten& daten, const QDateTime& zeitpunkt, QString* datei,
                          QStringList* probleme);
bool FisErgebnisSchreiben(const QString& ordner, const TWettkampf& wettkampf, const TStartListe& liste,
                          const TVerbandsdaten& daten, QString* datei, QStringList* probleme);
