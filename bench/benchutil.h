#pragma once

// Tiny timing harness of the benchmarks: runs a piece of work repeatedly and
// prints the median and the fastest time per run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

template <typename Arbeit> void messen(const char* name, int wiederholungen, Arbeit&& arbeit) {
    std::vector<double> zeiten;
    zeiten.reserve(static_cast<std::size_t>(wiederholungen));
    for (int i = 0; i < wiederholungen; ++i) {
        const auto start = std::chrono::steady_clock::now();
        arbeit();
        const auto ende = std::chrono::steady_clock::now();
        zeiten.push_back(std::chrono::duration<double, std::micro>(ende - start).count());
    }
    std::sort(zeiten.begin(), zeiten.end());
    std::printf("%-62s median %10.2f us   min %10.2f us   (%d runs)\n", name, zeiten[zeiten.size() / 2],
                zeiten.front(), wiederholungen);
    std::fflush(stdout);
}

// Median and 99th percentile (nearest rank) of times in milliseconds.
inline void medianUndP99Ausgeben(const char* name, std::vector<double> ms) {
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const std::size_t p99 = std::min(ms.size() - 1, (ms.size() * 99 + 99) / 100 - 1);
    std::printf("%-62s median %8.2f ms   p99 %8.2f ms   (%zu runs)\n", name, ms[ms.size() / 2], ms[p99],
                ms.size());
    std::fflush(stdout);
}

// Median and 99th percentile of a piece of work, in milliseconds.
template <typename Arbeit> void messenP99(const char* name, int wiederholungen, Arbeit&& arbeit) {
    std::vector<double> zeiten;
    zeiten.reserve(static_cast<std::size_t>(wiederholungen));
    for (int i = 0; i < wiederholungen; ++i) {
        const auto start = std::chrono::steady_clock::now();
        arbeit();
        const auto ende = std::chrono::steady_clock::now();
        zeiten.push_back(std::chrono::duration<double, std::milli>(ende - start).count());
    }
    medianUndP99Ausgeben(name, std::move(zeiten));
}
