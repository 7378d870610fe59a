/*
 * Checks a table of texts against what parseLevelNumber must give: a signed 32-bit decimal, with
 * blanks around it and one sign allowed, or nullopt for anything else.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/progress/level_number.h"

namespace rs::game {
namespace {

struct Case {
  const char* text;
  std::optional<int32_t> value;
};

TEST(LevelNumber, ReadsAsThePlatformReadsA32BitInteger) {
  // The limits come in pairs: 2147483647 and -2147483648 are read, and one step past either gives
  // nullopt, not a wrapped or clamped value.
  const Case cases[] = {
      {"12", 12},
      {"0", 0},
      {"007", 7},
      {" \t12\r\n", 12},
      {"+5", 5},
      {"-3", -3},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"480372093", 480372093},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"+", std::nullopt},
      {"--3", std::nullopt},
      {"+-3", std::nullopt},
      {"1 2", std::nullopt},
      {"- 3", std::nullopt},
      {"12a", std::nullopt},
      {"0x10", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseLevelNumber(c.text), c.value) << "\"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace rs::game
