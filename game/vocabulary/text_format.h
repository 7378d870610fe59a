#pragma once

#include <cstdint>
#include <string>

namespace rs::game {

// "F0" and "F1": fixed point with no or one decimal, halves away from zero.
std::string formatFixed(float value, int decimals);
// A float in its shortest form that reads back to the same value ("3.5", "10000").
std::string formatFloat(float value);
// Rounds to the nearest integer, a half to the even neighbour.
int32_t roundHalfEven(float value);

}  // namespace rs::game
