#pragma once

// Every position and size on the display board is a share of the drawing
// surface: W is its width and H its height in pixels. A share is written in
// thousandths, so that 10 / 100 of H is Anteil(H, 100) and 0.015 of W is
// Anteil(W, 15), and rounded to the nearest whole pixel with halves to even
// (what the layouts call R(x)). Integer division ("div") truncates toward zero.

// x × tausendstel / 1000, rounded to the nearest integer with halves to even.
// Exact, so that 0.1, 0.015 and 10 / 100 mean what they say.
int Anteil(int x, int tausendstel);
