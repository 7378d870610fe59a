#pragma once

#include <cstdint>
#include <string>

namespace rs::game {

// "F0" and "F1": fixed point with no or one decimal, halves away from zero.
std::string formatFixed(float value, int decimals);
// What formatFixed shows of a value depends on this alone: the value times
// `scale` (10 to the decimals), rounded half away from zero, never -0. NaN
// stays NaN, so it never equals an earlier one.
double roundedFixed(float value, double scale);
// Appends formatFixed's characters for a value already rounded by
// roundedFixed with the same scale: a text shown every frame is written into
// the room it already has.
void appendFixed(std::string& out, double rounded, int decimals, double scale);
// A float in its shortest form that reads back to the same value ("3.5", "10000").
std::string formatFloat(float value);
// Rounds to the nearest integer, a half to the even neighbour.
int32_t roundHalfEven(float value);

}  // namespace rs::game
