// The modes as the executable starts them: --daily and --endless, headless, on a real save
// file that the next run reads back; and what the command line says to a bad date or seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "game/modes/day.h"
#include "game/vocabulary/stored_keys.h"
#include "tests/kit/files.h"
#include "tests/kit/process.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;
using Record = engine::KeyValueStore::Record;

struct Played {
  int code = -1;
  std::string err;
  std::vector<nlohmann::json> trace;

  std::vector<nlohmann::json> mode(const std::string& step) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : trace) {
      if (e.value("event", "") == "mode" && e.value("step", "") == step) out.push_back(e);
    }
    return out;
  }
};

Played play(const fs::path& dir, const std::vector<std::string>& args, const std::string& input,
            const std::string& name) {
  const fs::path trace = dir / (name + ".jsonl");
  const fs::path script = dir / (name + ".txt");
  writeFile(script, input);
  std::vector<std::string> argv{RS_RINGSHOT_EXE, "--headless", "--trace",
                                trace.string(),  "--input",    script.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  const ProcessResult p = runProcess(argv);
  return {p.exited ? p.code : -1, p.err, readJsonLines(trace)};
}

// The proof of the level the run played, as "use" lines on the world's frames: the level's
// first frame is the one after its load.
std::string proofScript(const Played& probe) {
  int64_t start = 0;
  for (const auto& e : probe.trace) {
    if (e.value("event", "") == "scene_load") start = e["frame"].get<int64_t>() + 1;
  }
  const nlohmann::json ready = probe.mode("ready").at(0);
  std::string script;
  for (const auto& f : ready["taps"]) {
    script += "@" + std::to_string(start + f.get<int64_t>()) + " use\n";
  }
  return script;
}

std::string loseScript() {
  std::string script;
  for (int k = 0; k < 12; ++k) script += "@" + std::to_string(70 + 4 * k) + " use\n";
  return script;
}

TEST(ModesFromTheCommandLine, ResultsAreWrittenAndReadBackAfterARestart) {
  const fs::path dir = freshDir("modes-command-line");
  const std::string save = (dir / "save.db").string();

  // A day whose first seed is proven (a sanitizer's build proves slowly). The first run only
  // looks at the day's proof: its play is the day's first try.
  const Played probe =
      play(dir, {"--daily", "2026-12-24", "--frames", "2", "--store", save}, "", "probe");
  ASSERT_EQ(probe.code, 0) << probe.err;
  ASSERT_EQ(probe.mode("ready").size(), 1u);

  // A game started anew reads what the first left: its play of the day is the second try.
  const Played won = play(dir, {"--daily", "2026-12-24", "--seconds", "20", "--store", save},
                          proofScript(probe), "won");
  ASSERT_EQ(won.code, 0) << won.err;
  EXPECT_EQ(won.mode("ready").at(0)["seed"], probe.mode("ready").at(0)["seed"])
      << "the same date gives the same level in every process";
  ASSERT_EQ(won.mode("won").size(), 1u);
  const int64_t time = won.mode("won")[0]["time"].get<int64_t>();

  const Played lost =
      play(dir, {"--endless", "7", "--seconds", "8", "--store", save}, loseScript(), "lost");
  ASSERT_EQ(lost.code, 0) << lost.err;
  ASSERT_EQ(lost.mode("failed").size(), 1u);

  const auto store = engine::KeyValueStore::open(save, engine::Durability::Normal, {});
  const Record day = store->record(game::record::kDaily, "2026-12-24");
  EXPECT_EQ(day.at(game::record::kTries), 2);
  EXPECT_EQ(day.at(game::record::kWins), 1);
  EXPECT_EQ(day.at(game::record::kBestTime), time);
  EXPECT_EQ(store->record(game::record::kEndless, game::record::kBest).at(game::record::kRuns), 1);
  // The numbered levels' progress was never written.
  for (const char* k : {game::key::kNextLevel, game::key::kDeath, game::key::kFailedLevel,
                        game::key::kContinuePending, game::key::kLaunchCount}) {
    EXPECT_FALSE(store->has(k)) << k;
  }
  fs::remove_all(dir);
}

struct BadArgument {
  std::vector<std::string> args;
  const char* message;
};

TEST(ModesFromTheCommandLine, ABadDateOrSeedIsOneMessageAndExitTwo) {
  const BadArgument cases[] = {
      {{"--daily", "2026-02-30"}, "--daily: \"2026-02-30\": 2026-02 has no day 30 (it has 28)"},
      {{"--daily", "2026-13-01"}, "--daily: \"2026-13-01\" has no month 13"},
      {{"--daily", "0000-06-01"}, "has no year 0000"},
      {{"--daily", "Christmas"}, "\"Christmas\" is not a date in the form YYYY-MM-DD"},
      {{"--daily", "2026-1-05"}, "is not a date in the form YYYY-MM-DD"},
      {{"--endless", "-5"}, "--endless: \"-5\" is not a seed (a whole number from 0 to"},
      {{"--endless", "seven"}, "\"seven\" is not a seed"},
      {{"--endless", "9223372036854775808"},
       "is too large for a seed (at most 9223372036854775807)"},
      {{"--daily", "2026-12-24", "--endless", "1"}, "excludes"},
      {{"--endless", "1", "--scene", "3"}, "excludes"},
  };
  for (const BadArgument& c : cases) {
    std::vector<std::string> argv{RS_RINGSHOT_EXE, "--headless"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args.back());
    const ProcessResult p = runProcess(argv);
    ASSERT_TRUE(p.exited);
    EXPECT_EQ(p.code, 2);
    EXPECT_NE(p.err.find(c.message), std::string::npos) << p.err;
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
  }
}

// What the two options take, read as the command line reads them (a run of each would first
// prove its level).
TEST(ModesFromTheCommandLine, TheLargestSeedAndALeapDayAreTaken) {
  std::string why;
  EXPECT_EQ(game::modes::parseSeed("9223372036854775807", why), game::modes::kMaxSeed) << why;
  EXPECT_EQ(game::modes::parseSeed("0", why), 0u) << why;
  EXPECT_EQ(game::modes::parseDay("2028-02-29", why), (game::modes::Day{2028, 2, 29})) << why;
  EXPECT_EQ(game::modes::parseDay("0001-01-01", why), (game::modes::Day{1, 1, 1})) << why;
  EXPECT_FALSE(game::modes::parseDay("2100-02-29", why));
  EXPECT_NE(why.find("has no day 29 (it has 28)"), std::string::npos) << why;
}

}  // namespace
}  // namespace rs::test
