#pragma once

// Frames as the timing devices send them, built from a start number and a
// time: the simulator writes them to a port, tests feed them to the windows.
// Every frame comes with its terminator. Times are whole milliseconds; a
// device that shows fewer decimals cuts the rest off, as the devices do.

#include <QByteArray>
#include <QTime>

#include <cstdint>

namespace GeraeteRahmen {

// Microgate RACETIME 2 online: 22 bytes + CR. Finish: number, "  255", time M:SS.fff.
QByteArray raceTime2Ziel(int startNummer, std::int32_t ms);
// Running time of a racer on course: number, ".    ", time M:SS.t.
QByteArray raceTime2Laufend(int startNummer, std::int32_t ms);

// Microgate REI 2 online: 31 bytes + CR LF. Finish "a" with MMSShh, running "A" with MMSSt.
QByteArray rei2Ziel(int startNummer, std::int32_t ms);
QByteArray rei2Laufend(int startNummer, std::int32_t ms);

// ALGE TDC/Timy display board output: finish 22 bytes + CR ("C", M:SS.hh),
// running time 20 bytes + CR (".", M:SS.t).
QByteArray tdcAnzeigeZiel(int startNummer, std::int32_t ms);
QByteArray tdcAnzeigeLaufend(int startNummer, std::int32_t ms);

// ALGE TDC/Timy printer (RS232) output, 26 bytes + CR.
// A run time line "RT" with HH:MM:SS.ff; `kennung` is " " (new), "c" (clear),
// "d" (disqualified) or "i" (entered on the keypad).
QByteArray tdcRs232Laufzeit(int startNummer, std::int32_t ms, char kennung = ' ');
// An impulse line with the time of day HH:MM:SS.ffff; `kanal` "C0" start, "C1" finish.
QByteArray tdcRs232Impuls(int startNummer, const char* kanal, QTime uhrzeit);
// The "next bib" line "n0012".
QByteArray tdcRs232Naechster(int startNummer);

// ALGE Timer S4: 21 bytes + CR: impulse counter, channel ("SZ " start, "K01"
// finish), time of day HH:MM:SS.fff.
QByteArray s4Impuls(int zaehler, const char* kanal, QTime uhrzeit);

// RACETIME 2 download dump: a 12-byte header (STX ... CR), records of 30 bytes
// (index, number, run, "255", flag "1", time in ms, CR), and ETX at the end.
QByteArray raceTime2DownloadKopf();
QByteArray raceTime2DownloadSatz(int index, int startNummer, int lauf, std::int32_t ms);
QByteArray raceTime2DownloadEnde();

} // namespace GeraeteRahmen
