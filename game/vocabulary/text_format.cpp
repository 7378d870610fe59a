#include "game/vocabulary/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rs::game {

std::string formatFixed(float value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  std::string out;
  appendFixed(out, roundedFixed(value, scale), decimals, scale);
  return out;
}

double roundedFixed(float value, double scale) {
  // The float's exact value, scaled, rounded half away from zero.
  const double rounded = std::round(static_cast<double>(value) * scale);
  return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
}

void appendFixed(std::string& out, double rounded, int decimals, double scale) {
  // Scores and countdowns change every frame: below 2^52 the digits of the
  // whole number, with the point put in, are what printf would print (the
  // quotient is nearer to them than half the last place), at a fraction of
  // its cost.
  if (decimals >= 0 && decimals <= 9 && std::fabs(rounded) < 1e15) {
    const bool negative = rounded < 0.0;
    auto whole = static_cast<uint64_t>(negative ? -rounded : rounded);
    // Written from the end back: the places after the point, the point, then
    // the digits before it, at least one; the text gets them in one append.
    char buf[32];
    char* first = buf + sizeof buf;
    if (decimals > 0) {
      for (int place = 0; place < decimals; ++place) {
        *--first = static_cast<char>('0' + whole % 10);
        whole /= 10;
      }
      *--first = '.';
    }
    do {
      *--first = static_cast<char>('0' + whole % 10);
      whole /= 10;
    } while (whole != 0);
    if (negative) *--first = '-';
    out.append(first, static_cast<size_t>(buf + sizeof buf - first));
    return;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded / scale);
  out += buf;
}

std::string formatFloat(float value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

int32_t roundHalfEven(float value) {
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(value)));
}

}  // namespace rs::game
