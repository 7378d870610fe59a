// A controller's number text: written as formatFixed writes it, and only
// when what it shows would change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/text.h"
#include "game/levels/number_text.h"
#include "tests/engine/engine_test_support.h"

namespace rs::game {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> written(const engine::testing::TestWorld& w) {
  std::vector<std::string> out;
  for (const auto& e : w.events("text")) out.push_back(e["text"].get<std::string>());
  return out;
}

TEST(NumberText, WritesWhenTheShownDigitsChangeOrTheTextWasOverwritten) {
  engine::testing::TestWorld w;
  engine::Text& text = w->createObject("Time").addComponent<engine::Text>();
  NumberText shown("Time Left = ", 1);
  for (const float v : {9.96f, 9.97f, 9.94f, 9.91f, -0.04f, 0.04f}) shown.show(text, v);
  EXPECT_THAT(written(w), ElementsAre("Time Left = 10.0", "Time Left = 9.9", "Time Left = 0.0"));
  EXPECT_EQ(text.text(), "Time Left = 0.0");
  // Another writer in between: the same value shows again.
  text.setText("Time's up");
  shown.show(text, 0.0f);
  EXPECT_EQ(text.text(), "Time Left = 0.0");
  EXPECT_EQ(written(w).size(), 5u);
}

}  // namespace
}  // namespace rs::game
