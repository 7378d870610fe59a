// A ball reports to the controller of its own kind of level and to no other:
// in a level with only the other kind, its report fails and names the
// controller it looked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/game/field/field_world.h"

namespace rs::test::field {
namespace {

struct LookupCase {
  const char* ball;
  FieldOptions level;
  const char* error;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << c.ball << ": " << c.error;
}

class ControllerLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ControllerLookup, AForbiddenSurfaceNamesTheMissingController) {
  const LookupCase& c = GetParam();
  FieldWorld f(c.level);
  f.addBall(c.ball);
  f.frame();
  const Words words = f.contact("halka");
  const std::string expected = std::string("error ") + c.error;
  EXPECT_NE(std::find(words.begin(), words.end(), expected), words.end())
      << testing::PrintToString(words);
  EXPECT_EQ(std::find(words.begin(), words.end(), "EndGame"), words.end());
  EXPECT_EQ(std::find(words.begin(), words.end(), "EndGame2"), words.end());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ControllerLookup,
                         ::testing::Values(LookupCase{"mantik1",
                                                      {.classic = false, .timed = true},
                                                      "no GameManager in the scene"},
                                           LookupCase{"mantik1GM2",
                                                      {.classic = true, .timed = false},
                                                      "no GameManager2 in the scene"}),
                         [](const auto& param) { return std::string(param.param.ball); });

}  // namespace
}  // namespace rs::test::field
