#pragma once

// The protocol data file (".wkd"): one image of the 28 protocol texts, 7168
// bytes laid out as in a start list file, without any header.

#include "datensaetze.h"

#include <QString>

class QIODevice;

// Result codes of WettkampfDatenDateiLesen.
namespace WettkampfDatenDatei {
constexpr int Gelesen = 0;
constexpr int NichtGeoeffnet = 1;
constexpr int Unvollstaendig = 2; // shorter than one record, or reading failed
} // namespace WettkampfDatenDatei

// Reads the first record of the device; longer files are fine, only their
// first 7168 bytes count. `daten` is changed only on Gelesen; NichtGeoeffnet
// is never returned here.
int WettkampfDatenLesen(QIODevice& datei, TWettkampfDaten& daten);

// The same for a file by name.
int WettkampfDatenDateiLesen(const QString& dateiName, TWettkampfDaten& daten);

// Writes the record as the whole file. The file is replaced atomically, so a
// failure never leaves a torn file and the previous one survives it. False
// when the file could not be written, with the reason in `fehler` when one
// is given.
bool WettkampfDatenDateiSchreiben(const QString& dateiName, const TWettkampfDaten& daten,
                                  QString* fehler = nullptr);
