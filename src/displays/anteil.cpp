#include "anteil.h"

int Anteil(int x, int tausendstel) {
    const long long produkt = static_cast<long long>(x) * tausendstel;
    long long quotient = produkt / 1000;
    long long rest = produkt % 1000;
    if (rest < 0) { // floor division, so that the rest is always 0..999
        rest += 1000;
        --quotient;
    }
    if (rest > 500 || (rest == 500 && (quotient & 1) != 0))
        ++quotient;
    return static_cast<int>(quotient);
}
