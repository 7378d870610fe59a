// Level select in this process: the access codes as settings, and opening a
// level with the sign-in request, with and without a game service.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/settings/settings.h"
#include "game/menus/menu_controller.h"
#include "platform/gameservice/game_service.h"
#include "tests/game/menus/menu_run.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

namespace gs = platform::gameservice;

// A game service whose player is never signed in and that answers when the
// test says so.
class HeldGameService final : public gs::GameService, private gs::LocalPlayer {
 public:
  // Completions in the order of the requests. Nothing answers them until a test calls one, as
  // asked[0](true).
  std::vector<gs::Completion> asked;

  // The service is its own player; the private base keeps the player's calls behind this method.
  gs::LocalPlayer& localPlayer() override { return *this; }
  void reportProgress(const std::string&, double, gs::Completion) override {}
  void reportScore(int64_t, const std::string&, gs::Completion) override {}
  void showAchievementsUI() override {}
  void showLeaderboardsUI() override {}
  void pump() override {}

 private:
  std::string name() const override { return "Tester"; }
  // Stays false even after a completion is called with true, so each level opened asks again: two
  // bolum_ac calls leave two entries in asked.
  bool authenticated() const override { return false; }
  void authenticate(gs::Completion done) override { asked.push_back(std::move(done)); }
};

class LevelSelectTest : public ::testing::Test {
 protected:
  // A limit of 0 is not stored, which leaves "yuklulevel" absent. The store is filled before
  // load(0) so that the menu finds the limit when it starts.
  void start(int32_t storedLimit) {
    if (storedLimit != 0) menu.store().setInt("yuklulevel", storedLimit);
    menu.load(0);
    menu.frames(1);
  }
  // Looked up anew at each call, because opening a level replaces the scene and the controller in
  // it. Do not hold the reference across frames that load a scene.
  game::nextlevel& controller() { return menu.find<game::nextlevel>(); }
  std::vector<std::string> logs() const {
    std::vector<std::string> out;
    for (const auto& e : menu.events("log")) out.push_back(e["message"]);
    return out;
  }
  size_t logCount(const std::string& line) const {
    const auto all = logs();
    return static_cast<size_t>(std::count(all.begin(), all.end(), line));
  }
  LevelWorld menu{menuFixture()};
};

TEST_F(LevelSelectTest, TheRestoreCodeBringsBackTheStoredLimit) {
  start(12);
  controller().LevelSelect("480372093");
  EXPECT_EQ(controller().levelyukle, 100);
  // Both codes are also numbers above the limit, so each shows the message. This one is held
  // against 100, and only then does the limit drop to 12.
  controller().LevelSelect("730486154");
  EXPECT_EQ(controller().levelyukle, 12);
  // The code itself is refused with the limit it found.
  const auto texts = menu.events("text", "object", "ClosedLevelText");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1]["text"], "You can play level  100  or less");
}

TEST_F(LevelSelectTest, TheCodesAreSettings) {
  menu.world().service<engine::Settings>()->set("levelselect.unlockAllCode", "777");
  start(12);
  // With another code set, the usual one is just a number above 12 and leaves the limit alone.
  controller().LevelSelect("480372093");
  EXPECT_EQ(controller().levelyukle, 12);
  controller().LevelSelect("777");
  EXPECT_EQ(controller().levelyukle, 100);
}

TEST_F(LevelSelectTest, TheTextNamesTheSceneNotTheNumberReadFromIt) {
  start(12);
  // Read as a number, " 5" is 5 and passes the limit of 12. The load then uses the text with its
  // space, and no scene has that name.
  controller().LevelSelect(" 5");
  const auto failed = menu.events("scene_load_failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["name"], " 5");
}

TEST_F(LevelSelectTest, TheRunsGameServiceSignsThePlayerInOnce) {
  start(0);
  controller().bolum_ac("2");
  EXPECT_EQ(logCount("Login Sucess"), 0u) << "never answered inside the request";
  ASSERT_EQ(menu.events("store", "key", "devammi").size(), 1u);
  EXPECT_EQ(menu.events("store", "key", "devammi")[0]["value"], 0);
  menu.frames(2);
  EXPECT_EQ(menu.world().activeSceneIndex(), 2) << "no limit is tested";
  EXPECT_EQ(logCount("Login Sucess"), 1u);
  // Signed in now: the next level opened asks nothing.
  controller().bolum_ac("4");
  menu.frames(2);
  EXPECT_EQ(menu.world().activeSceneIndex(), 4);
  EXPECT_EQ(menu.events("gameservice", "call", "authenticate").size(), 1u);
  EXPECT_EQ(logCount("Login Sucess"), 1u);
}

TEST_F(LevelSelectTest, WithoutAGameServiceSignInFailsOnALaterFrame) {
  menu.world().provide<gs::GameService>(nullptr);
  start(0);
  controller().bolum_ac("3");
  EXPECT_EQ(logCount("Login failed"), 0u) << "never answered inside the request";
  menu.frames(3);
  EXPECT_EQ(menu.world().activeSceneIndex(), 3);
  EXPECT_EQ(logCount("Login failed"), 1u) << "the answer outlives the menu scene";
  // Whatever carried the answer across the scene load must be gone once it has answered.
  EXPECT_EQ(menu.world().findByName("(sign-in answer)"), nullptr);
}

TEST_F(LevelSelectTest, TheAnswerIsOnlyLoggedAndNamesNoSceneObject) {
  HeldGameService service;
  menu.world().provide<gs::GameService>(&service);
  start(0);
  controller().bolum_ac("2");
  // Both requests are made before a frame runs, so neither load has yet replaced the menu.
  controller().bolum_ac("4");
  ASSERT_EQ(service.asked.size(), 2u);
  menu.frames(1);  // the menu is gone before the service answers
  // Answers arriving now must not reach for the menu's controller, which went with its scene.
  service.asked[0](true);
  service.asked[1](false);
  EXPECT_EQ(logCount("Login Sucess"), 1u);
  EXPECT_EQ(logCount("Login failed"), 1u);
  EXPECT_EQ(menu.world().activeSceneIndex(), 4) << "the later request wins";
  EXPECT_TRUE(menu.events("error").empty());
}

// Each world keeps its own sign-in answer: two menus asking in turn hear
// their own answers, in their own traces, whichever world asked last.
TEST(LevelSelectWorlds, TwoWorldsEachHearTheirOwnSignInAnswer) {
  // Declared before the worlds and so destroyed after them, as each world is given a pointer to
  // its service.
  HeldGameService firstService;
  HeldGameService secondService;
  LevelWorld first{menuFixture()};
  LevelWorld second{menuFixture()};
  first.world().provide<gs::GameService>(&firstService);
  second.world().provide<gs::GameService>(&secondService);
  for (LevelWorld* w : {&first, &second}) {
    w->load(0);
    w->frames(1);
  }
  first.find<game::nextlevel>().bolum_ac("2");
  second.find<game::nextlevel>().bolum_ac("3");
  first.frames(1);
  second.frames(1);
  ASSERT_EQ(firstService.asked.size(), 1u);
  ASSERT_EQ(secondService.asked.size(), 1u);
  // The first world is answered after the second has asked. An answer kept in one shared place
  // would put this line in the second world's log.
  firstService.asked[0](true);
  secondService.asked[0](false);
  EXPECT_EQ(first.events("log", "message", "Login Sucess").size(), 1u);
  EXPECT_TRUE(first.events("log", "message", "Login failed").empty());
  EXPECT_EQ(second.events("log", "message", "Login failed").size(), 1u);
  EXPECT_TRUE(second.events("log", "message", "Login Sucess").empty());
}

}  // namespace
}  // namespace rs::test
