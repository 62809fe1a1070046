#pragma once

// What the live results page shows, as one JSON object built from the race
// document with the program's own ranking routines: the competition, the run,
// the competitor on course, the last finishers and, per scoring and class,
// the rankings of run 1, run 2 and the total. Times are texts as every other
// window shows them (display accuracy and decimal separator included) and
// milliseconds for those who compute with them. Of a federation race the
// runs not started or not finished read "n.a.S." and "n.i.Z.", and each
// ranking lists those competitors after its disqualified ones ("ausfall").

#include "model/racedocument.h"

#include <QByteArray>
#include <QJsonObject>

#include <cstdint>

// The data for run `lauf` (1 or 2), without the change counter.
QJsonObject LiveDaten(const RaceDocument& dokument, int lauf);

// The object with its change counter `stand`, compact, on one line.
QByteArray LiveDatenJson(QJsonObject daten, std::uint64_t stand);

// A time behind as the page shows it: "" for none, "+1,50" within the minute,
// "+1:02,30" beyond.
QString LiveRueckstandText(std::int32_t ms);
