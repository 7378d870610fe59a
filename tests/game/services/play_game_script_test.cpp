// The game-services component on the local game service, in a world built in
// code: sign-in at creation, and the class-level reports.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "engine/core/world.h"
#include "engine/settings/settings.h"
#include "game/services/play_game_script.h"
#include "game/session/catalog.h"
#include "platform/gameservice/local_game_service.h"
#include "tests/kit/trace_log.h"

namespace rs::test {
namespace {

using game::playGameScript;
using Json = nlohmann::json;

struct ServiceWorld {
  test::TraceLog log;  // outlives the world, which traces while it goes
  engine::World world{engine::WorldOptions{.logToStderr = false}};
  // Declared after the world because its constructor writes to the world's trace.
  platform::gameservice::LocalGameService service{world.trace(), {}, nullptr};

  ServiceWorld() {
    log.listenTo(world.trace());
    world.provide<platform::gameservice::GameService>(&service);
    // Nothing else here pumps the service, so a test has to run frames between a request and the
    // signals that answer it.
    world.onInput = [this] { service.pump(); };
  }
  void addComponent() { world.createObject("Services").addComponent<playGameScript>(); }
  std::vector<Json> events(const std::string& field, const std::string& value) const {
    return log.events("gameservice", field, value);
  }
  size_t serviceEvents() const { return static_cast<size_t>(log.count("gameservice")); }
};

// Two copies must give two requests and two answers: a component that skipped its request because
// another had already signed in would fail here.
TEST(PlayGameScript, EachCopySendsItsOwnSignInRequest) {
  ServiceWorld w;
  w.addComponent();
  w.addComponent();
  w.world.frame(5);
  w.world.frame(5);
  EXPECT_EQ(w.events("call", "authenticate").size(), 2u);
  ASSERT_EQ(w.events("signal", "authenticated").size(), 2u);
  EXPECT_TRUE(w.service.localPlayer().authenticated());
}

TEST(PlayGameScript, IncrementAchievementSendsNothing) {
  ServiceWorld w;
  w.addComponent();
  w.world.frame(5);
  w.world.frame(5);
  // The two frames before this let the sign-in finish, so its late signals cannot be taken for an
  // effect of the calls below. The count covers every game-service event, whatever its kind.
  const size_t before = w.serviceEvents();
  playGameScript::IncrementAchievement(&w.service, "rsgs-p8rT2mVs-0002", 5);
  // An empty identifier with a negative step must be ignored as quietly as the well-formed call
  // above.
  playGameScript::IncrementAchievement(&w.service, "", -3);
  w.world.frame(5);
  EXPECT_EQ(w.serviceEvents(), before);
}

struct ScoreCase {
  const char* name;
  // With no value the key is never written, which differs from a stored zero: the test also checks
  // that the key stays absent.
  std::optional<int32_t> highscore;
  int64_t reported;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name in its messages.
void PrintTo(const ScoreCase& c, std::ostream* os) {
  *os << c.name;
}

class LeaderboardReport : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(LeaderboardReport, SendsTheStoredHighScoreToTheScoreLeaderboard) {
  ServiceWorld w;
  if (GetParam().highscore) w.world.prefs().store().setInt("highscore", *GetParam().highscore);
  w.addComponent();
  w.world.frame(5);
  w.world.frame(5);
  // The last two arguments match no expected value. In the "Written" case the store holds 48213,
  // so a report of 999 would show that the argument was sent in place of the stored score.
  playGameScript::AddScoreToLeaderboard(&w.service, engine::Settings(game::allSettings()),
                                        game::Store(w.world.prefs()), "ignored", 999);
  w.world.frame(5);
  const auto calls = w.events("call", "report_score");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["score"], GetParam().reported);
  const engine::Settings defaults(game::allSettings());
  // The board comes from the setting, so "ignored" must not turn up here either.
  EXPECT_EQ(calls[0]["leaderboard"], defaults.getText(playGameScript::kLeaderboardSetting));
  ASSERT_EQ(w.events("signal", "score_reported").size(), 1u);
  EXPECT_EQ(w.events("signal", "score_reported")[0]["success"], true);
  // Reading the missing score reports 0 but must not write that 0 back to the store.
  if (!GetParam().highscore) {
    EXPECT_FALSE(w.world.prefs().has("highscore")) << "no key added";
  }
}

INSTANTIATE_TEST_SUITE_P(Stored, LeaderboardReport,
                         ::testing::Values(ScoreCase{"Absent", std::nullopt, 0},
                                           ScoreCase{"Written", 48213, 48213},
                                           ScoreCase{"Negative", -7, -7}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(PlayGameScript, UnlockReportsAHundredPerCentAndTheScreensShow) {
  ServiceWorld w;
  w.addComponent();
  w.world.frame(5);
  w.world.frame(5);
  playGameScript::UnlockAchievement(&w.service, "rsgs-p8rT2mVs-0002");
  playGameScript::ShowAchievementsUI(&w.service);
  playGameScript::ShowLeaderboardsUI(&w.service);
  w.world.frame(5);
  const auto progress = w.events("call", "report_progress");
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0]["achievement"], "rsgs-p8rT2mVs-0002");
  // Checked apart from the value, because the JSON comparison below would also accept the integer
  // 100.
  EXPECT_TRUE(progress[0]["percent"].is_number_float());
  EXPECT_EQ(progress[0]["percent"], 100.0);
  EXPECT_EQ(w.events("signal", "progress_reported").at(0)["unlocked"], true);
  EXPECT_EQ(w.events("call", "show_achievements").at(0)["result"], "shown");
  EXPECT_EQ(w.events("call", "show_leaderboards").at(0)["result"], "shown");
}

// No service is provided to the world, so the component has to come through its creation without a
// hook error, and the class-level calls have to return on a null service.
TEST(PlayGameScript, WithoutAGameServiceNothingHappens) {
  engine::World world{engine::WorldOptions{.logToStderr = false}};
  world.createObject("Services").addComponent<playGameScript>();
  world.frame(5);
  playGameScript::UnlockAchievement(nullptr, "x");
  playGameScript::AddScoreToLeaderboard(nullptr, engine::Settings(game::allSettings()),
                                        game::Store(world.prefs()), "x", 1);
  playGameScript::ShowAchievementsUI(nullptr);
  EXPECT_EQ(world.hookErrorCount(), 0);
}

}  // namespace
}  // namespace rs::test
