/*
 * Turns free text into an identifier of letters and digits.
 */
#include "tests/kit/case_names.h"

#include <cctype>

namespace rs::test {

std::string caseName(std::string_view text, size_t index) {
  std::string out;
  bool wordStart = false;
  for (const char c : text) {
    // std::isalnum is undefined for negative values, which a plain char above 127 can be.
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = !out.empty();
      continue;
    }
    out.push_back(wordStart ? static_cast<char>(std::toupper(u)) : c);
    wordStart = false;
  }
  return out.empty() ? "Case" + std::to_string(index) : out;
}

}  // namespace rs::test
