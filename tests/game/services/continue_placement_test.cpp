// The shipped placement of the continue: one continue object that the run
// creates once at its start and that lives for the whole run, and in every
// level a relay on the continue button. However many loads follow, one reward
// continues once.
#include <gtest/gtest.h>

#include <ostream>

#include "game/field/launchers.h"
#include "game/levels/game_manager.h"
#include "game/levels/game_manager2.h"
#include "game/services/rewarded_continue.h"
#include "game/services/rewarded_timed_continue.h"
#include "tests/game/services/continue_world.h"
#include "tests/kit/content_copy.h"
#include "tests/kit/game_run.h"

namespace rs::test {
namespace {

const char* kUnit = "local-unit-1234567890123456/1234567890";

// The shipped content holds both continue components (the timed one carries
// the countdown over) in its once-per-run services; the copy keeps reklamdeneme
// alone there.
std::string content(bool both) {
  static const std::string shipped = levelFixtures().string();
  static const std::string one = [] {
    ContentCopy c("continue-placement-one");
    c.removeAutoloadedComponent("reklamodulzamanli");
    c.save();
    return c.dir().string();
  }();
  return both ? shipped : one;
}

// The shipped levels with their relays, and nothing made at the run's start.
const std::string& withoutServices() {
  static const std::string dir = [] {
    ContentCopy c("continue-placement-none");
    c.dropAutoloads();
    c.save();
    return c.dir().string();
  }();
  return dir;
}

engine::Button& continueButton(engine::World& world) {
  for (engine::Transform* child : world.findByName("EndScreen")->transform.children()) {
    if (child->gameObject().name == "ContinueButton") {
      return child->gameObject().requireComponent<engine::Button>();
    }
  }
  throw std::runtime_error("no continue button");
}

struct Placement {
  const char* name;
  bool both;
  int32_t lastLevel;  // classic 1 to 3, timed 4 and 5
};

void PrintTo(const Placement& c, std::ostream* os) {
  *os << c.name;
}

class ContinuePlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(ContinuePlacement, ManyLoadsThenOneRewardContinuesOnce) {
  const Placement& p = GetParam();
  ContinueWorld w(content(p.both));
  w.level().store().setInt("death", 1);
  w.level().load(0);  // and the run's own objects, once
  w.frames(2);
  constexpr int kLoads = 300;
  for (int i = 0; i < kLoads; ++i) {
    w.world().loadScene(1 + i % 5);
    w.frames(2);
  }
  w.world().loadScene(p.lastLevel);
  w.frames(2);
  const size_t components = p.both ? 2 : 1;
  EXPECT_EQ(w.world().findObjectsOfType<game::reklamdeneme>().size(), 1u);
  EXPECT_EQ(w.world().findObjectsOfType<game::reklamodulzamanli>().size(), components - 1);
  EXPECT_EQ(std::count(w.video().loads.begin(), w.video().loads.end(), kUnit),
            static_cast<std::ptrdiff_t>(components))
      << "one first request from each component, at the start of the run";

  w.level().store().setInt("skore", 3);
  if (auto* classic = w.world().tryFindObjectOfType<game::GameManager>()) classic->EndGame();
  if (auto* timed = w.world().tryFindObjectOfType<game::GameManager2>()) timed->EndGame();
  ASSERT_TRUE(continueButton(w.world()).click());
  EXPECT_EQ(w.video().shows, 1);

  const size_t loadsBefore = w.level().events("scene_load").size();
  w.rewardedNextFrame();
  w.frames(2);
  // Each component continues once: with both, the same values twice.
  for (const char* key : {"devammi", "devamskor"}) {
    const auto writes = w.writes(key);
    ASSERT_EQ(writes.size(), components) << key;
    for (const auto& e : writes) EXPECT_EQ(e["value"], writes[0]["value"]) << key;
  }
  EXPECT_EQ(w.writes("devammi")[0]["value"], 1);
  EXPECT_EQ(w.writes("devamskor")[0]["value"], 3);
  EXPECT_EQ(w.writes("zamanmi").size(), components - 1);
  const auto loads = w.level().events("scene_load");
  ASSERT_EQ(loads.size(), loadsBefore + 1) << "the level is loaded once";
  EXPECT_EQ(loads.back()["index"], p.lastLevel);
  EXPECT_EQ(w.level().find<game::SpawnTop>().skor, 3);
  EXPECT_EQ(w.level().events("error").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SceneZero, ContinuePlacement,
                         ::testing::Values(Placement{"ClassicContinueOnly", false, 2},
                                           Placement{"BothContinuesClassicLevel", true, 3},
                                           Placement{"BothContinuesTimedLevel", true, 5}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ContinueRelay, WithoutAContinueObjectThePressIsReportedAndDoesNothing) {
  ContinueWorld w(withoutServices());
  w.level().store().setInt("death", 1);
  w.level().load(1);
  w.frames(2);
  w.level().find<game::GameManager>().EndGame();
  continueButton(w.world()).click();
  EXPECT_EQ(w.video().shows, 0);
  ASSERT_EQ(w.level().events("error").size(), 1u);
  EXPECT_EQ(w.level().events("error")[0]["component"], "ContinueRelay");
}

}  // namespace
}  // namespace rs::test
