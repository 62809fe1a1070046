#pragma once

// What the ALGE Timer S4's pairing does to the race, without any window: a
// net time stored for a competitor, a d.n.s. or d.n.f. recorded for the run,
// a start order read from a file, the marks of a crashed run taken back from
// the device log. Each change goes through the race document's one road.

#include "s4zeitnahme.h"

#include "model/racedocument.h"
#include "timing/decoder/zeitnahmeprotokoll.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Stores the net time in the competitor's record of the run with a new start
// index and tells the followers. False when the number is not in the start
// list: nothing is stored then.
bool S4LaufzeitSpeichern(RaceDocument& dokument, const S4Uebernahme& uebernahme, int lauf);

// Records that the competitor did not start (`nichtAngetreten`) or did not
// finish the run, for the ranking lists, the result files and the boards.
// Nothing is recorded for a number not in the start list or one that has a
// time in the run: the time is what counts.
bool S4AusfallVermerken(RaceDocument& dokument, std::int32_t startNummer, int lauf, bool nichtAngetreten);

// The start order of a text file (one number per line from `spalte`, from
// line `zeile` on); empty when the file cannot be read.
std::optional<S4StartfolgeImport> S4StartfolgeDateiLesen(const QString& dateiName, int zeile, int spalte);

// The message tail for numbers the start order could not take; empty for none.
QString S4VerworfenText(int verworfen);

// The marks of a crashed run: those of its last entry of the marks, with the
// impulses logged after that entry (a crash between the line and its entry of
// the marks) on top, added to `basis`. Nothing is taken over by itself.
struct S4ZurueckgeholteMarken {
    S4Zeitnahme zeitnahme;
    std::size_t startMarken = 0; // added to the marks on course
    std::size_t zielMarken = 0;  // added to the finish marks
};
S4ZurueckgeholteMarken S4MarkenAusProtokoll(const S4Zeitnahme& basis,
                                            const std::vector<ProtokollEintrag>& eintraege,
                                            const QDateTime& jetzt);
