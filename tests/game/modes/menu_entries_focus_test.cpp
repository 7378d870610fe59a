// The menu's Daily and Endless entries as a keyboard or a gamepad reaches them: the window's
// focus ring moves between them and onto them from the level field below.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/text.h"
#include "render/focus_order.h"
#include "render/view.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

std::string nameOf(const render::FocusTarget& t) {
  return t.control ? t.control->gameObject().name : "(window)";
}

TEST(MenuEntries, TheFocusRingReachesDailyAndEndlessWithTheArrows) {
  TestSession run(contentRun(std::string(RS_SOURCE_DIR) + "/content"));
  run.load(0);
  run.frames(2);
  // How to play is closed first, as the player would.
  engine::GameObject* close = run.world().findByName("Close");
  ASSERT_NE(close, nullptr);
  close->requireComponent<engine::Button>().click();
  run.frames(1);

  const render::View view = render::viewOf(run.world(), 540, 960);
  const std::vector<render::FocusTarget> targets = render::focusTargets(run.world(), view, false);
  std::vector<engine::PixelRect> rects;
  auto at = [&](const std::string& name) {
    for (size_t i = 0; i < targets.size(); ++i) {
      if (nameOf(targets[i]) == name) return static_cast<int>(i);
    }
    return -1;
  };
  for (const render::FocusTarget& t : targets) rects.push_back(t.rect);
  const int daily = at("Daily");
  const int endless = at("Endless");
  const int field = at("LevelField");
  ASSERT_GE(daily, 0);
  ASSERT_GE(endless, 0);
  ASSERT_GE(field, 0);
  EXPECT_EQ(render::moveFocus(rects, daily, render::FocusMove::Right), endless);
  EXPECT_EQ(render::moveFocus(rects, endless, render::FocusMove::Left), daily);
  const int up = render::moveFocus(rects, field, render::FocusMove::Up);
  EXPECT_TRUE(up == daily || up == endless) << nameOf(targets[static_cast<size_t>(up)]);
  // Tab goes through them in screen order, Daily first.
  EXPECT_EQ(render::moveFocus(rects, daily, render::FocusMove::Next), endless);
}

}  // namespace
}  // namespace rs::test
