#pragma once

#include <QDateTime>

// The time of day as the program reads it. Tests install a clock they set.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }

    static const Clock& current();
    // Installs a clock that outlives its use; nullptr goes back to the system clock.
    static void install(const Clock* clock);
};
