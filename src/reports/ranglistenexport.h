#pragma once

// The ranking export: the rankings of one run as a tab-separated text file for
// a spreadsheet or the club's website. Windows-1252, every line ends in CR LF;
// one section for the overall ranking and one per enabled special scoring 1
// to 4, in each a block per rating class of the start list (in order of first
// appearance) with its name, a header line and one TAB-terminated line per
// ranked competitor. Times are written as the display shows them, in the
// display accuracy in force.

#include "model/datensaetze.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// "Ranglisten Lauf " + run + " " + competition name: the first line of the
// file and the proposed file name.
QString RanglistenExportTitel(int lauf, const TWettkampf& wettkampf);

// The bytes of the file, with `erstellt` as the moment of the "Erstellt am " line.
QByteArray RanglistenExportAbbild(int lauf, const TWettkampf& wettkampf, const TStartListe& liste,
                                  const QDateTime& erstellt);

// Writes the file, replacing it atomically: a failure leaves a previous file
// as it was. Result 0 written, 1 failed (the reason in `fehler` when given).
int RanglistenExportSchreiben(const QString& dateiName, int lauf, const TWettkampf& wettkampf,
                              const TStartListe& liste, QString* fehler = nullptr);

// `pistora export`: the words after the command's name; writes the export of
// a start list file. Exit status 0 done, 1 a file could not be read or
// written (or the start list is empty), 2 bad arguments. Messages go to
// standard error, --help to standard output.
int RanglistenExportBefehl(const QStringList& argumente);
