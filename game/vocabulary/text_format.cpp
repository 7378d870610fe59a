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
