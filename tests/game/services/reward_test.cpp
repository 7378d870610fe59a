// `reward`: its own label and button in the immediate-mode layer, and a
// class-level reward that continues by way of scene 1.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/gui.h"
#include "game/services/reward.h"
#include "tests/game/services/continue_world.h"
#include "tests/kit/content_copy.h"

namespace rs::test {
namespace {

using engine::Gui;

// A world in code with one `reward` and the fake advertising.
struct GuiWorld {
  FakeAdService ads;
  engine::World world{engine::WorldOptions{.logToStderr = false}};

  GuiWorld() {
    world.provide<ads::AdService>(&ads);
    world.createObject("Reward").addComponent<game::reward>();
    world.frame(5);
  }
  const Gui::Item& item(Gui::Item::Kind kind) {
    for (const auto& i : world.gui().items()) {
      if (i.kind == kind) return i;
    }
    throw std::runtime_error("nothing of that kind drawn");
  }
};

TEST(RewardGui, TheLabelReadsNoGoldForTheComponentsWholeLife) {
  GuiWorld w;
  for (int frame = 0; frame < 3; ++frame) {
    const auto& label = w.item(Gui::Item::Kind::Label);
    EXPECT_EQ(label.text, "0 altının var!");
    EXPECT_EQ(label.rect.x, 0.0f);
    EXPECT_EQ(label.rect.width, 500.0f);
    EXPECT_EQ(label.rect.height, 150.0f);
    EXPECT_TRUE(label.enabled);
    w.ads.video->loaded = frame % 2 == 0;
    w.world.frame(5);
  }
}

TEST(RewardGui, TheButtonWorksOnlyWhileAVideoIsLoaded) {
  GuiWorld w;
  EXPECT_FALSE(w.item(Gui::Item::Kind::Button).enabled);
  w.world.gui().pressCaption("Reklamı Göster");
  w.world.frame(5);
  EXPECT_EQ(w.ads.video->shows, 0);
  EXPECT_TRUE(w.world.gui().enabled) << "the controls are enabled again after the button";

  w.ads.video->loaded = true;
  w.world.frame(5);
  EXPECT_TRUE(w.item(Gui::Item::Kind::Button).enabled);
  w.world.gui().pressCaption("Reklamı Göster");
  w.world.frame(5);
  EXPECT_EQ(w.ads.video->shows, 1);
}

struct SpanCase {
  int screenWidth;
  float pressX;
  bool shows;
};

void PrintTo(const SpanCase& c, std::ostream* os) {
  *os << "width " << c.screenWidth << ", press at " << c.pressX << (c.shows ? ": shows" : ": no");
}

class RewardButtonSpan : public ::testing::TestWithParam<SpanCase> {};

// Halving the width drops the half pixel of an odd one.
TEST_P(RewardButtonSpan, SpansThreeHundredPixelsFromHalfTheWidthLessOneHundredAndFifty) {
  GuiWorld w;
  w.ads.video->loaded = true;
  w.world.gui().screenWidth = GetParam().screenWidth;
  w.world.frame(5);
  const auto& button = w.item(Gui::Item::Kind::Button);
  EXPECT_EQ(button.text, "Reklamı Göster");
  EXPECT_EQ(button.rect.x, 390.0f);
  EXPECT_EQ(button.rect.x + button.rect.width, 690.0f);
  EXPECT_EQ(button.rect.y, 0.0f);
  EXPECT_EQ(button.rect.height, 300.0f);
  w.world.gui().pressAt(GetParam().pressX, 10.0f);
  w.world.frame(5);
  EXPECT_EQ(w.ads.video->shows, GetParam().shows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, RewardButtonSpan,
                         ::testing::Values(SpanCase{1080, 389.5f, false},
                                           SpanCase{1080, 390.0f, true},
                                           SpanCase{1081, 689.5f, true},
                                           SpanCase{1081, 690.0f, false}));

const std::string& content() {
  static const std::string dir = [] {
    ContentCopy c("reward");
    // The shipped continue would answer the same reward with its own load.
    c.removeAutoloadedComponent("reklamdeneme");
    c.removeAutoloadedComponent("reklamodulzamanli");
    c.addRoot(2, objectWith("Reward", {"reward"}));
    c.save();
    return c.dir().string();
  }();
  return dir;
}

// Level 2 failed; the reward goes to scene 1, whose controller opens level 2.
TEST(RewardContinue, GoesByWayOfSceneOneAndStaysRegisteredAfterItsSceneIsGone) {
  ContinueWorld w(content());
  w.level().store().setInt("devamet", 2);
  w.level().store().setInt("skore", 2);
  w.level().load(2);
  w.frames(2);
  EXPECT_FALSE(w.level().find<game::reward>().gameObject().survivesLoads());
  w.rewardedNextFrame({"gold", 0.0});
  w.frames(3);
  ASSERT_EQ(w.writes("devammi").size(), 1u);
  EXPECT_EQ(w.writes("devamskor").at(0)["value"], 2);
  std::vector<int> loads;
  for (const auto& e : w.level().events("scene_load")) loads.push_back(e["index"]);
  EXPECT_EQ(loads, (std::vector<int>{2, 1, 2}));
  const auto lines = w.logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Ödül türü: gold"), lines.end());

  // Level 2 made a second copy when it loaded again; in the menu none is left,
  // but both class-level handlers still continue.
  w.world().loadScene(0);
  w.frames(2);
  ASSERT_EQ(w.world().tryFindObjectOfType<game::reward>(), nullptr);
  w.rewardedNextFrame();
  w.frames(1);
  EXPECT_EQ(w.writes("devammi").size(), 3u);
  EXPECT_EQ(w.level().events("scene_load").back()["index"], 1);
}

}  // namespace
}  // namespace rs::test
