// The local game service: completions on the pump, reports that need a
// signed-in player, and the state file beside the save file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/errors.h"
#include "engine/settings/settings.h"
#include "game/session/catalog.h"
#include "platform/gameservice/local_game_service.h"
#include "tests/kit/files.h"
#include "tests/kit/trace_log.h"

namespace rs::platform::gameservice {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Holds the trace and the warnings that a service reports to, while the test owns the service
// itself. Declare the fixture before the service: locals are destroyed in reverse order, and the
// service's warning callback still points into the fixture.
struct Fixture {
  test::TraceLog log;  // outlives the trace it listens to
  engine::Trace trace;
  std::vector<std::string> warnings;

  Fixture() { log.listenTo(trace); }
  std::unique_ptr<LocalGameService> service(LocalGameServiceConfig config = {}) {
    return std::make_unique<LocalGameService>(
        trace, std::move(config), [this](const std::string& m) { warnings.push_back(m); });
  }
  const std::vector<Json>& events() const { return log.all(); }
};

// Leaves the player signed in, provided the configuration lets sign-in succeed. The pump is part
// of it, because authenticate only asks and the player counts as signed in once the pump has run.
void signIn(LocalGameService& s) {
  s.localPlayer().authenticate(nullptr);
  s.pump();
}

TEST(LocalGameService, CompletionsWaitForThePump) {
  Fixture f;
  auto s = f.service();
  std::vector<bool> results;
  s->localPlayer().authenticate([&](bool ok) { results.push_back(ok); });
  // Both the callback and the authenticated flag must wait; a flag set early would let reports
  // through before the sign-in has completed.
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(s->localPlayer().authenticated());
  s->pump();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(s->localPlayer().authenticated());
  const auto events = f.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["call"], "authenticate");
  EXPECT_EQ(events[0]["player"], "Player");
  EXPECT_EQ(events[1]["signal"], "authenticated");
  EXPECT_EQ(events[1]["success"], true);
}

TEST(LocalGameService, ReportsBeforeSignInFail) {
  Fixture f;
  auto s = f.service();
  std::vector<bool> results;
  // The values are acceptable in themselves, so the missing sign-in is the only reason to fail.
  // Both callbacks still get an answer, and the state stays empty.
  s->reportProgress("a", 100.0, [&](bool ok) { results.push_back(ok); });
  s->reportScore(5, "b", [&](bool ok) { results.push_back(ok); });
  s->pump();
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_TRUE(s->state().achievements.empty());
  EXPECT_TRUE(s->state().bestScores.empty());
  for (const auto& e : f.events()) {
    if (e.contains("signal")) {
      EXPECT_EQ(e["reason"], "not_signed_in");
    }
  }
}

TEST(LocalGameService, ARefusedSignInFailsEveryReport) {
  Fixture f;
  auto s = f.service({.signInSucceeds = false});
  // Starts as true so that the first false can only have come from the callback.
  bool answer = true;
  s->localPlayer().authenticate([&](bool ok) { answer = ok; });
  s->pump();
  EXPECT_FALSE(answer);
  s->reportScore(5, "b", [&](bool ok) { answer = ok; });
  s->pump();
  EXPECT_FALSE(answer);
}

TEST(LocalGameService, ProgressNeverGoesBackAndScoresKeepTheBest) {
  Fixture f;
  auto s = f.service();
  signIn(*s);
  // Progress 40 then 20 stays at 40, and 250 is cut to 100. Of the scores 300 and 100 the board
  // keeps 300, while -4 is kept as the first score of its own board: having no score yet must not
  // count as a best of 0.
  s->reportProgress("a", 40.0, nullptr);
  s->reportProgress("a", 20.0, nullptr);
  s->reportProgress("b", 250.0, nullptr);
  s->reportScore(300, "board", nullptr);
  s->reportScore(100, "board", nullptr);
  s->reportScore(-4, "other", nullptr);
  s->pump();
  EXPECT_EQ(s->state().achievements, (std::map<std::string, double>{{"a", 40.0}, {"b", 100.0}}));
  EXPECT_EQ(s->state().bestScores, (std::map<std::string, int64_t>{{"board", 300}, {"other", -4}}));
}

TEST(LocalGameService, ACompletionThatThrowsIsReportedAndTheOthersRun) {
  Fixture f;
  auto s = f.service();
  bool second = false;
  // The exception must be caught around each callback, not around the whole pump, or the second
  // callback would be lost with the first.
  s->localPlayer().authenticate([](bool) { throw std::runtime_error("boom"); });
  s->localPlayer().authenticate([&](bool) { second = true; });
  s->pump();
  EXPECT_TRUE(second);
  size_t errors = 0;
  // The comparison adds 1 for each error event and 0 for the others.
  for (const auto& e : f.events()) errors += e["event"] == "error";
  EXPECT_EQ(errors, 1u);
}

TEST(LocalGameService, TheStateOutlivesTheRunInItsOwnFile) {
  Fixture f;
  const fs::path file = test::freshDir("gameservice-file") / "save.gameservice.json";
  {
    // The block ends the first service before the file is read. No pump follows the reports, so
    // they must reach the file without one.
    auto s = f.service({.stateFile = file});
    signIn(*s);
    s->reportProgress("CgkIp8rT2mVsEAIQAQ", 100.0, nullptr);
    s->reportScore(1234, "CgkIp8rT2mVsEAIQIg", nullptr);
  }
  ASSERT_TRUE(fs::exists(file));
  auto again = f.service({.stateFile = file});
  EXPECT_EQ(again->state().achievements.at("CgkIp8rT2mVsEAIQAQ"), 100.0);
  EXPECT_EQ(again->state().bestScores.at("CgkIp8rT2mVsEAIQIg"), 1234);
  EXPECT_TRUE(f.warnings.empty());
  // Achievements and scores come back from the file, but the sign-in does not.
  EXPECT_FALSE(again->localPlayer().authenticated()) << "every run signs in again";
}

TEST(LocalGameService, ADamagedFileIsKeptAsideAndNamed) {
  // In order: text that is not JSON, JSON that is not an object, progress above 100, a fractional
  // number under "scores", and an unknown key. Text that parses is therefore not enough; its
  // content is checked too.
  const char* bad[] = {"{not json", "[1, 2]", R"({"achievements": {"a": 140}})",
                       R"({"scores": {"b": 1.5}})", R"({"extra": 1})"};
  for (const char* text : bad) {
    // A new fixture for each text starts the warnings at none, so the count of one below belongs
    // to this text alone.
    Fixture f;
    const fs::path dir = test::freshDir("gameservice-damaged");
    const fs::path file = dir / "save.gameservice.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service reads it.
    std::ofstream(file) << text;
    auto s = f.service({.stateFile = file});
    EXPECT_TRUE(s->state().achievements.empty()) << text;
    ASSERT_EQ(f.warnings.size(), 1u) << text;
    EXPECT_NE(f.warnings[0].find(file.string()), std::string::npos) << f.warnings[0];
    EXPECT_NE(f.warnings[0].find("kept as"), std::string::npos) << f.warnings[0];
    EXPECT_EQ(test::readFile(dir / "save.gameservice.json.damaged"), text) << "nothing is lost";
  }
}

TEST(LocalGameService, APlayerNameOutOfBoundsIsASettingFault) {
  for (const std::string& name : {std::string(), std::string(65, 'p')}) {
    engine::Settings settings(game::allSettings());
    // Stands outside EXPECT_THROW on purpose: set() takes the name as it is, and the error has to
    // come from fromSettings().
    settings.set("gameservice.playerName", name);
    EXPECT_THROW(LocalGameServiceConfig::fromSettings(settings), engine::LoadError);
  }
}

}  // namespace
}  // namespace rs::platform::gameservice
