#pragma once

// What every fuzz target shares: the entry point libFuzzer calls, the input
// as Qt bytes, and a check that stops the run as a finding.

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);

namespace fuzz {

// The input without a copy; valid only during the call.
inline QByteArray alsBytes(const std::uint8_t* daten, std::size_t groesse) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(daten), qsizetype(groesse));
}

// A property that must hold for every input: a violation is a finding like a crash.
inline void pruefen(bool bedingung, const char* was) {
    if (bedingung)
        return;
    std::fprintf(stderr, "property violated: %s\n", was);
    std::abort();
}

} // namespace fuzz
