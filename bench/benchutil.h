#pragma once

// Tiny timing harness of the benchmarks: runs a piece of work repeatedly and
// prints the median and the fastest time per run.

#include <algorithm>
#include <chrono>
#include <cstdio>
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
