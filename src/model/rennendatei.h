#pragma once

// A race on disk: the start list file and, beside it, the companion file of
// its federation additions, written and read in one turn.

#include "verbandsdaten.h"

#include "datensaetze.h"

#include <QString>

// Result codes of RennenLesen.
namespace RennenDatei {
constexpr int Gelesen = 0;
constexpr int NichtGelesen = 1;       // the start list could not be read; nothing changed
constexpr int BegleitdateiDefekt = 2; // the start list was read, its companion could not be
} // namespace RennenDatei

// Reads the companion of a start list. A missing companion is a race without
// additions: `daten` becomes empty and the result is true. False (with the
// reason in `fehler`) when it exists but cannot be read; `daten` is then
// unchanged.
bool BegleitdateiLesen(const QString& startlistenDatei, TVerbandsdaten& daten, QString* fehler = nullptr);

// Writes the companion crash-safe. A race without additions gets no companion
// unless one exists already (which is then brought up to date).
bool BegleitdateiSchreiben(const QString& startlistenDatei, const TVerbandsdaten& daten,
                           QString* fehler = nullptr);

// Writes the start list (byte for byte as StartListeSchreiben does) and then
// its companion, each crash-safe. Result 0 written, 1 failed (the reason in
// `fehler`). The start list goes first: its times are what must never be lost.
int RennenSchreiben(const QString& startlistenDatei, const TWettkampf& wettkampf, const TStartListe& liste,
                    const TVerbandsdaten& daten, QString* fehler = nullptr);

// Reads a start list and its companion. On NichtGelesen nothing is changed;
// on BegleitdateiDefekt the start list was read, `daten` is empty and
// `fehler` names the reason, so that the caller can warn before the
// companion is written over.
int RennenLesen(const QString& startlistenDatei, TWettkampf& wettkampf, TStartListe& liste,
                TVerbandsdaten& daten, QString* fehler = nullptr);
