/*
 * Turns text into a 32-bit number in three steps: trim both ends, take one optional sign, then add
 * up the digits, giving nothing as soon as a step fails.
 */
#include "game/progress/level_number.h"

#include <limits>

namespace rs::game {

namespace {
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

std::optional<int32_t> parseLevelNumber(std::string_view text) {
  size_t from = 0;
  size_t to = text.size();
  while (from < to && isSpace(text[from])) ++from;
  while (to > from && isSpace(text[to - 1])) --to;
  bool negative = false;
  if (from < to && (text[from] == '+' || text[from] == '-')) {
    negative = text[from] == '-';
    ++from;
  }
  // Catches blank text and a lone sign, which the digit loop would let through as 0.
  if (from == to) return std::nullopt;
  // Accumulated as a magnitude so that the lowest value still fits.
  const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                 : std::numeric_limits<int32_t>::max();
  int64_t magnitude = 0;
  for (size_t i = from; i < to; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    // Tested after each digit, so the 64-bit total cannot overflow: "2147483648" stops here, while
    // "-2147483648" passes.
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace rs::game
