#pragma once

// `pistora replay`: a capture of a timing device (the timer's printer or PC
// log, one frame per line) fed through the same decoder and assignment as the
// online window, into a start list file. Operators rebuild a race with it
// after a computer failure; the tests use it on real captures.

#include "model/racedocument.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

struct WiedergabeZaehler {
    int zeilen = 0;
    int gespeichert = 0;     // applied to a starter
    int nichtZugeordnet = 0; // finish times listed as unassigned
    int ohneZeit = 0;        // frames of the right length that carry no finish time
    int falscheLaenge = 0;   // frames that fit no layout of the instrument
};

// Cuts a capture into its lines (CR, LF or CR LF end a line; empty lines are
// skipped) and applies every finish time to run `lauf` of `liste`. Every
// stored time and every unassigned line is handed to `ausgabe` as text.
WiedergabeZaehler AufzeichnungEinspeisen(QByteArrayView aufzeichnung, int instrument, int lauf,
                                         TStartListe& liste,
                                         const std::function<void(const QString&)>& ausgabe = {});

// The frames of a device log (zeitnahmeprotokoll.h) that instrument
// `instrumentName` sent in run `lauf`, as a bare capture: complete frames
// only, each with its terminator; dropped partial frames, notes and frames
// taken back after a crash (already counted where they were first received)
// are left out.
QByteArray ProtokollAlsAufzeichnung(QByteArrayView protokoll, const QString& instrumentName, int lauf);

// The instrument named on the command line ("racetime2", "rei2", "tdc-display", "tdc-rs232").
std::optional<int> InstrumentAusName(const QString& name);

// The command: arguments after "replay". Exit status 0 done, 1 a file could
// not be read or written, 2 bad arguments. On 1 and 2 no file is changed.
int WiedergabeBefehl(const QStringList& argumente, QTextStream& ausgabe, QTextStream& fehler);
