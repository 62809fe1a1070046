/*
 * Returns the installed test clock while one is set, otherwise a system clock built on first use.
 */
#include "clock.h"

namespace {
const Clock* installedClock = nullptr;
}

const Clock& Clock::current() {
    static const Clock systemClock;
    return installedClock ? *installedClock : systemClock;
}

void Clock::install(const Clock* clock) {
    installedClock = clock;
}
