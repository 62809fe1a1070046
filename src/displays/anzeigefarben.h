/*
 * Named RGB colours of the display board, as QColor constants; being inline variables, each one
 * has a single definition shared by all files that include the header.
 */
#pragma once

// The colours of the display board.

#include <QColor>

namespace AnzeigeFarbe {
inline const QColor Blau{0, 0, 255};
inline const QColor Weiss{255, 255, 255};
inline const QColor Schwarz{0, 0, 0};
inline const QColor Gruenflaeche{0, 204, 102};
inline const QColor Gelb{255, 255, 0};
inline const QColor Rot{255, 0, 0};
inline const QColor Fuchsia{255, 0, 255};
inline const QColor Aqua{0, 255, 255};
inline const QColor Limette{0, 255, 0};
inline const QColor Dunkelgruen{0, 128, 0};
inline const QColor Silber{192, 192, 192};
} // namespace AnzeigeFarbe
