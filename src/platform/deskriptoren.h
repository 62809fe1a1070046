#pragma once

// File descriptors: the race's own files come first. Every open file, serial
// port and network connection of the process takes one descriptor, and the
// process may hold only so many at once (1,024 by default on a Debian
// desktop). The program raises that limit as far as the system allows when it
// starts, and the network side (the live results server) may take only what
// is left after a reserve: whatever the phones in the finish area do, the
// backup copy, the start list, the device logs, printing and the serial ports
// always find a descriptor.

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <dirent.h>

// Descriptors the network never takes. A race day has a handful of files open
// at once (the backup copy and its temporary twin, a start list being loaded or
// saved, a device log per instrument, a print job, two or three serial ports);
// the toolkit itself holds a few dozen more (display connection, fonts,
// event pipes). 256 is several times all of it.
constexpr long DeskriptorReserve = 256;

// The limit in force for this process now.
inline long DeskriptorGrenze() {
    rlimit grenze{};
    if (getrlimit(RLIMIT_NOFILE, &grenze) != 0)
        return 1024;
    return grenze.rlim_cur == RLIM_INFINITY ? long(INT_MAX)
                                            : long(std::min<rlim_t>(grenze.rlim_cur, INT_MAX));
}

// At program start: the soft limit up to the hard one. Returns the limit now in force.
inline long DeskriptorGrenzeAnheben() {
    rlimit grenze{};
    if (getrlimit(RLIMIT_NOFILE, &grenze) == 0 && grenze.rlim_cur < grenze.rlim_max) {
        grenze.rlim_cur = grenze.rlim_max;
        setrlimit(RLIMIT_NOFILE, &grenze);
    }
    return DeskriptorGrenze();
}

// Descriptors open in this process now; -1 where the system does not tell.
inline long OffeneDeskriptoren() {
    DIR* verzeichnis = opendir("/proc/self/fd");
    if (!verzeichnis)
        return -1;
    long anzahl = 0;
    while (const dirent* eintrag = readdir(verzeichnis))
        if (eintrag->d_name[0] != '.')
            ++anzahl;
    closedir(verzeichnis);
    return anzahl - 1; // the directory's own descriptor
}

// How many descriptors the network may still take: the limit less what is
// open and less the reserve, never below zero.
inline long DeskriptorenFuerNetz() {
    const long offen = std::max(0L, OffeneDeskriptoren());
    return std::max(0L, DeskriptorGrenze() - offen - DeskriptorReserve);
}
