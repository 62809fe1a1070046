#pragma once

// The running marker: a file "Pistora.laeuft" in the working directory that
// exists while the program runs and is removed when it ends cleanly. Finding it
// at start means the last run ended without a clean end (a crash, a power
// failure, a kill); it names that run, so its entries in the device log can be
// found (zeitnahmeprotokoll.h).

#include <QDateTime>
#include <QString>

#include <optional>

struct AbgebrochenerLauf {
    QString sitzung;  // the run's name in the device log
    QDateTime beginn; // when it began (its first day's log is the first to read)
};

class Laufmarke {
public:
    // Reads the marker a run before left, then writes the one of this run.
    Laufmarke(const QString& sitzung, const QDateTime& beginn, const QString& verzeichnis);
    // The clean end: the marker goes.
    ~Laufmarke();
    Laufmarke(const Laufmarke&) = delete;
    Laufmarke& operator=(const Laufmarke&) = delete;

    // The run that did not end cleanly, if the marker was there.
    const std::optional<AbgebrochenerLauf>& abgebrochen() const { return m_abgebrochen; }
    QString pfad() const { return m_pfad; }

    static constexpr const char* dateiName = "Pistora.laeuft";

private:
    QString m_pfad;
    std::optional<AbgebrochenerLauf> m_abgebrochen;
};
