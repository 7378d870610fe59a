// The continue components' handlers in process, on the shipped levels with a
// continue object added in place of the shipped one, driven by a fake shared rewarded video.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/media/text.h"
#include "game/field/launchers.h"
#include "game/levels/game_manager.h"
#include "game/levels/game_manager2.h"
#include "game/services/continue_ad.h"
#include "game/services/rewarded_continue.h"
#include "game/vocabulary/text_format.h"
#include "tests/game/services/continue_world.h"
#include "tests/kit/content_copy.h"

namespace rs::test {
namespace {

// Levels 4 and 5 both run under GameManager2. Level 5 is given the classic component all the same,
// so that component is tested with either manager.
constexpr int32_t kClassic = 1;
constexpr int32_t kTimed = 4;
constexpr int32_t kTimedWithClassicContinue = 5;
const char* kUnit = "local-unit-1234567890123456/1234567890";

// Levels 1 and 5 hold a reklamdeneme, level 4 a reklamodulzamanli; each end
// screen's continue button presses its own. The shipped continue made once per
// run is left out, so the components under test are the only ones.
const std::string& content() {
  // Built on the first call and shared by every test here, so a test must not change the files in
  // it; per-test state goes into the store of its own ContinueWorld.
  static const std::string dir = [] {
    ContentCopy c("continue-handlers");
    c.removeAutoloadedComponent("reklamdeneme");
    c.removeAutoloadedComponent("reklamodulzamanli");
    for (int32_t scene : {kClassic, kTimedWithClassicContinue}) {
      c.addRoot(scene, objectWith("Continue", {"reklamdeneme"}));
      // The target path is the bare name of the root object added just above; the two strings must
      // stay equal.
      c.bindContinueButton(scene, "Continue", "reklamdeneme");
    }
    c.addRoot(kTimed, objectWith("Continue", {"reklamodulzamanli"}));
    c.bindContinueButton(kTimed, "Continue", "reklamodulzamanli");
    c.save();
    return c.dir().string();
  }();
  return dir;
}

// Searches the direct children of EndScreen, which must exist in the loaded level. Fetch the
// button again after a load, since the reference belongs to the level it was found in.
engine::Button& continueButton(engine::World& world) {
  engine::GameObject* end = world.findByName("EndScreen");
  for (engine::Transform* child : end->transform.children()) {
    if (child->gameObject().name == "ContinueButton") {
      return child->gameObject().requireComponent<engine::Button>();
    }
  }
  throw std::runtime_error("no continue button");
}

// Compares whole lines, so a log line with anything before or after the expected text does not
// count.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct RewardCase {
  const char* name;
  platform::ads::Reward reward;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const RewardCase& c, std::ostream* os) {
  *os << c.name;
}

class ClassicReward : public ::testing::TestWithParam<RewardCase> {};

// The two counts differ on purpose: the store says 3 and the failed level's launcher says 2. The
// continue must write 3 to devamskor and the reloaded launcher must start at 3, which shows that
// the stored count is the one carried over.
TEST_P(ClassicReward, ReloadsTheLevelWithTheLastLaunchCountAndTheFailureTime) {
  ContinueWorld w(content());
  // One failure is already stored, so the EndGame() below is the second, the one that shows the
  // button.
  w.level().store().setInt("death", 1);
  w.level().store().setInt("skore", 3);
  w.level().load(kClassic);
  w.frames(90);
  auto& gm = w.level().find<game::GameManager>();
  gm.spawntop->skor = 2;  // the failing ball was counted after its launch
  gm.EndGame();
  // Read before the reward, as the expected value for both the log line and the score text of the
  // reloaded level.
  const float failedAt = w.level().store().getFloat("kaldiginyerden");
  ASSERT_GT(failedAt, 100.0f);
  ASSERT_TRUE(continueButton(w.world()).click()) << "the second failure shows the button";
  EXPECT_EQ(w.video().shows, 1);
  EXPECT_TRUE(w.writes("devammi").empty()) << "nothing continues before the reward";

  // The reward is only queued here; the next frame delivers it, and the writes and the reload are
  // both visible after that frame.
  w.rewardedNextFrame(GetParam().reward);
  w.frames(1);
  ASSERT_EQ(w.writes("devammi").size(), 1u);
  EXPECT_EQ(w.writes("devammi")[0]["value"], 1);
  ASSERT_EQ(w.writes("devamskor").size(), 1u);
  EXPECT_EQ(w.writes("devamskor")[0]["value"], 3);
  const auto loads = w.level().events("scene_load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1]["index"], kClassic);
  const auto lines = w.logLines();
  EXPECT_TRUE(contains(lines, std::string("Ödül türü: ") + GetParam().reward.type));
  EXPECT_TRUE(contains(lines, "devam ediyormu zaman" + game::formatFloat(failedAt)));
  EXPECT_TRUE(contains(lines, "skore player prefs:3"));
  EXPECT_TRUE(contains(lines, "skore spawn :2")) << "the failed level's launcher";

  // One more frame lets the reloaded level take up the stored values and write its score text.
  w.frames(1);
  EXPECT_EQ(w.level().find<game::SpawnTop>().skor, 3);
  const auto scores = w.level().events("text", "object", "ScoreText");
  ASSERT_FALSE(scores.empty());
  EXPECT_EQ(scores.back()["text"], "Elapsed Time : " + game::formatFixed(failedAt, 0));
}

// The second reward has an empty type and a zero amount and must continue just the same: what the
// reward holds is logged, not used as a condition.
INSTANTIATE_TEST_SUITE_P(AnyReward, ClassicReward,
                         ::testing::Values(RewardCase{"coins", {"coins", 10.0}},
                                           RewardCase{"nothing", {"", 0.0}}),
                         [](const auto& c) { return std::string(c.param.name); });

// A missing skore reads as 0, and that 0 is still written to devamskor once rather than skipped.
// The reward is delivered without pressing the button, so no stored death is needed.
TEST(ContinueReward, WithSkoreNeverWrittenTheCountRestoresToZero) {
  ContinueWorld w(content());
  w.level().load(kClassic);
  w.frames(2);
  w.level().find<game::GameManager>().EndGame();
  w.rewardedNextFrame();
  w.frames(2);
  ASSERT_EQ(w.writes("devamskor").size(), 1u);
  EXPECT_EQ(w.writes("devamskor")[0]["value"], 0);
  EXPECT_EQ(w.level().find<game::SpawnTop>().skor, 0);
}

// The countdown left at the failure is stored under zaman, copied to zamanmi on the reward, and
// shown with five seconds added after the reload: 8 seconds left would come back as 13.
TEST(ContinueReward, TimedContinueCarriesTheCountdownOverWithFiveSecondsMore) {
  ContinueWorld w(content());
  w.level().store().setInt("skore", 2);
  w.level().load(kTimed);
  w.frames(120);
  auto& gm = w.level().find<game::GameManager2>();
  gm.EndGame();
  const float left = w.level().store().getFloat("zaman");
  ASSERT_GT(left, 7.0f);
  ASSERT_LT(left, 9.0f);
  w.rewardedNextFrame();
  w.frames(1);
  ASSERT_EQ(w.writes("zamanmi").size(), 1u);
  EXPECT_FLOAT_EQ(w.writes("zamanmi")[0]["value"].get<float>(), left);
  EXPECT_EQ(w.writes("devammi").size(), 1u);
  EXPECT_EQ(w.writes("devamskor").at(0)["value"], 2);
  const auto lines = w.logLines();
  EXPECT_TRUE(contains(lines, "devammi player prefs:1"));
  EXPECT_TRUE(contains(lines, "skore player prefs:2"));
  EXPECT_TRUE(contains(lines, "zaman player prefs:" + game::formatFloat(left)));
  // Unlike the classic component, the timed one logs no reward type, so its lines must not contain
  // that label.
  for (const auto& line : lines) EXPECT_EQ(line.find("Ödül"), std::string::npos) << line;
  w.frames(1);
  auto& again = w.level().find<game::GameManager2>();
  EXPECT_NE(&again, &gm);
  EXPECT_EQ(again.spawntop->skor, 2);
  const auto times = w.level().events("text", "object", "TimeText");
  ASSERT_FALSE(times.empty());
  EXPECT_EQ(times.back()["text"], "Time Left = " + game::formatFixed(left + 5.0f, 1));
}

// A scene that holds a continue object adds a copy each time it is loaded:
// both copies' handlers run for one reward.
TEST(ContinueReward, TwoCopiesAliveBothContinue) {
  ContinueWorld w(content());
  w.level().load(kClassic);
  w.frames(2);
  // The first copy survives this load and the scene brings another. Three loads are expected by
  // the end: the first, this one, and a single one for both rewards.
  w.world().loadScene(kClassic);
  w.frames(2);
  ASSERT_EQ(w.world().findObjectsOfType<game::reklamdeneme>().size(), 2u);
  w.level().find<game::GameManager>().EndGame();
  w.rewardedNextFrame();
  w.frames(1);
  EXPECT_EQ(w.writes("devammi").size(), 2u);
  EXPECT_EQ(w.writes("devamskor").size(), 2u);
  size_t rewards = 0;
  // rfind with position 0 matches only at the start of the line, and the bool adds 0 or 1.
  for (const auto& line : w.logLines()) rewards += line.rfind("Ödül türü: ", 0) == 0;
  EXPECT_EQ(rewards, 2u);
  // Both asked for the level; a frame has one load.
  EXPECT_EQ(w.level().events("scene_load").size(), 3u);
}

TEST(ContinueReward, EveryClosedVideoIsFollowedByANewRequestFromEachCopy) {
  ContinueWorld w(content());
  w.level().load(kClassic);
  w.frames(2);
  // Counts requests for this unit alone, so a request for another unit would not disturb the
  // totals.
  auto continueLoads = [&] {
    return std::count(w.video().loads.begin(), w.video().loads.end(), kUnit);
  };
  EXPECT_EQ(continueLoads(), 1) << "the first video, at creation";
  for (const auto& r : w.video().requests) EXPECT_FALSE(r.test) << "plain requests";
  w.closedNextFrame();
  w.frames(1);
  EXPECT_EQ(continueLoads(), 2);
  w.world().loadScene(kClassic);
  w.frames(2);
  EXPECT_EQ(continueLoads(), 3) << "the second copy's first video";
  // Both copies hear this close and each asks again, which takes the count from 3 to 5.
  w.closedNextFrame();
  w.frames(1);
  EXPECT_EQ(continueLoads(), 5);
  EXPECT_TRUE(w.writes("devammi").empty()) << "a closed video continues nothing";
}

// The stored field is the key under which that level's manager saves its failure time; the two
// managers use different keys.
struct ButtonCase {
  const char* name;
  int32_t scene;
  const char* stored;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.name;
}

// The instantiated cases run under the BothModes prefix, so the plain tests of the same suite name
// further down stay a separate suite.
class ContinueButtonPress : public ::testing::TestWithParam<ButtonCase> {};

// Pressed on the end screen, the button shows the video and puts back the
// elapsed time of the failure at once, whatever the player then does.
TEST_P(ContinueButtonPress, ShowsTheVideoAndPutsBackTheFailureTime) {
  ContinueWorld w(content());
  w.level().store().setInt("death", 1);
  w.level().load(GetParam().scene);
  w.frames(30);
  // The level holds one of the two managers; the base pointer lets the rest of the test treat them
  // alike.
  game::LevelController* gm = nullptr;
  if (auto* c = w.world().tryFindObjectOfType<game::GameManager>()) gm = c;
  if (auto* t = w.world().tryFindObjectOfType<game::GameManager2>()) gm = t;
  ASSERT_NE(gm, nullptr);
  gm->EndGame();
  const float stored = w.level().store().getFloat(GetParam().stored);
  w.frames(30);
  // A value the level would not reach by itself in this time, so equality with the stored time
  // afterwards can come only from the press.
  gm->frameCount = 4321.0f;
  ASSERT_TRUE(continueButton(w.world()).click());
  EXPECT_EQ(w.video().shows, 1);
  EXPECT_EQ(gm->frameCount, stored);
}

INSTANTIATE_TEST_SUITE_P(BothModes, ContinueButtonPress,
                         ::testing::Values(ButtonCase{"classic", kClassic, "kaldiginyerden"},
                                           ButtonCase{"timed", kTimedWithClassicContinue,
                                                      "kaldiginyerden2"}),
                         [](const auto& c) { return std::string(c.param.name); });

// The stored 77 and the current 4321 are told apart: after a win the handler must leave 4321 in
// place. It is called directly, not through the end screen's button.
TEST(ContinueButtonPress, AfterAWinItOnlyShowsTheVideo) {
  ContinueWorld w(content());
  w.level().load(kClassic);
  w.frames(2);
  auto& gm = w.level().find<game::GameManager>();
  w.level().store().setFloat("kaldiginyerden", 77.0f);
  gm.wingame();
  gm.frameCount = 4321.0f;
  w.level().find<game::reklamdeneme>().odulbutonu();
  EXPECT_EQ(w.video().shows, 1);
  EXPECT_EQ(gm.frameCount, 4321.0f);
}

// The counterpart of the classic press: with the timed component the elapsed time stays at 4321
// and is not replaced by a stored one.
TEST(ContinueButtonPress, TheTimedContinuesButtonOnlyShowsTheVideo) {
  ContinueWorld w(content());
  w.level().store().setInt("death", 1);
  w.level().load(kTimed);
  w.frames(2);
  auto& gm = w.level().find<game::GameManager2>();
  gm.EndGame();
  gm.frameCount = 4321.0f;
  ASSERT_TRUE(continueButton(w.world()).click());
  EXPECT_EQ(w.video().shows, 1);
  EXPECT_EQ(gm.frameCount, 4321.0f);
}

TEST(ContinueComponent, SurvivesLoadsTaggedForAdvertising) {
  ContinueWorld w(content());
  w.level().load(kClassic);
  w.frames(1);
  engine::GameObject& holder = w.level().find<game::reklamdeneme>().gameObject();
  EXPECT_EQ(holder.tag, "reklam");
  EXPECT_TRUE(holder.survivesLoads());
  // Level 4 holds no reklamdeneme of its own, so the one found after this load must be the
  // survivor from level 1.
  w.world().loadScene(kTimed);
  w.frames(2);
  EXPECT_EQ(w.world().findObjectsOfType<game::reklamdeneme>().size(), 1u);
}

}  // namespace
}  // namespace rs::test
