#pragma once

#include <QString>

#include <cstdint>

// The time behind the leader as the result display shows it: seconds with two
// decimals and the locale's separator, "+" before a value above zero.
QString RueckstandText(std::int32_t rueckstandMs);
