#include "game/vocabulary/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rs::game {

std::string formatFixed(float value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // The float's exact value, scaled, rounded half away from zero.
  double scaled = std::round(static_cast<double>(value) * scale);
  if (scaled == 0.0) scaled = 0.0;  // no "-0"
  // Scores and countdowns change every frame: below 2^52 the digits of the
  // whole number, with the point put in, are what printf would print (the
  // quotient is nearer to them than half the last place), at a fraction of
  // its cost.
  if (decimals >= 0 && decimals <= 9 && std::fabs(scaled) < 1e15) {
    const auto whole = static_cast<int64_t>(scaled);
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, whole < 0 ? -whole : whole);
    std::string out(whole < 0 ? "-" : "");
    const auto count = static_cast<size_t>(end - digits);
    const auto places = static_cast<size_t>(decimals);
    if (count <= places) {
      out += "0.";
      out.append(places - count, '0');
      out.append(digits, count);
    } else {
      out.append(digits, count - places);
      if (places > 0) {
        out += '.';
        out.append(digits + count - places, places);
      }
    }
    return out;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, scaled / scale);
  return buf;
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
