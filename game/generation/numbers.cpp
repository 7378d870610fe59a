#include "game/generation/numbers.h"

#include <charconv>
#include <string>

namespace rs::game::generation {

double roundTo(double x, int32_t digits) {
  // Through decimal text: to_chars rounds the exact binary value, which is
  // what the content files were made with.
  char buf[400];
  const auto made = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, digits);
  double out = 0;
  std::from_chars(buf, made.ptr, out);
  return out;
}

Json times(const Json& a, int64_t k) {
  if (a.is_number_integer()) return a.get<int64_t>() * k;
  return a.get<double>() * static_cast<double>(k);
}

double radians(const Json& degrees) {
  constexpr double kDegreeInRadians = 3.141592653589793 / 180.0;
  return number(degrees) * kDegreeInRadians;
}

}  // namespace rs::game::generation
