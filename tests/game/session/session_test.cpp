// The game's session: one run assembled in the process. Two runs side by
// side keep to themselves, a listener hears a run from its first event, and
// the content's settings are read only when asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/session/session.h"
#include "tests/kit/files.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

// A level of the fixtures played by its solution, one frame at a time.
struct Play {
  // The solution script goes in before the level is loaded, so the run already holds it at the
  // level's first frame.
  explicit Play(int32_t level) : run(contentRun(levelFixtures().string())) {
    run.session().loadScript(levelFixtures() / "solutions" / (std::to_string(level) + ".txt"));
    run.load(level);
  }
  TestSession run;
};

// Each event becomes its JSON text, so two runs compare event by event and in order.
std::vector<std::string> lines(const TraceLog& log) {
  std::vector<std::string> out;
  for (const auto& e : log.all()) out.push_back(e.dump());
  return out;
}

TEST(Session, TwoRunsInterleavedGiveTheTracesOfTwoRunsAlone) {
  // Level 1's solution must win within this many frames, or the assertion on its "yuklulevel"
  // write below fails.
  constexpr int64_t kFrames = 420;
  std::vector<std::string> alone[2];
  for (int32_t i = 0; i < 2; ++i) {
    // Each reference run is destroyed before the next one starts, so neither has a neighbour.
    Play p(1 + i);
    p.run.frames(kFrames);
    alone[i] = lines(p.run.trace());
  }
  Play first(1);
  Play second(2);
  // Switching runs after every frame lets state shared in the process show up as a changed trace.
  for (int64_t f = 0; f < kFrames; ++f) {
    first.run.frames(1);
    second.run.frames(1);
  }
  ASSERT_FALSE(first.run.writes("yuklulevel").empty()) << "level 1 is won by its solution";
  EXPECT_EQ(lines(first.run.trace()), alone[0]);
  EXPECT_EQ(lines(second.run.trace()), alone[1]);
}

TEST(Session, TheListenerHearsTheRunFromItsFirstEventAndTheStreamGetsTheSame) {
  std::ostringstream text;
  std::vector<std::string> heard;
  game::SessionOptions options = contentRun(levelFixtures().string());
  options.trace = &text;
  options.listener = [&](const engine::TraceEvent& e) { heard.push_back(e.line().dump()); };
  {
    // The session ends with this block, so the outputs are compared after its teardown; the stream
    // and the list it writes to are declared outside and outlive it.
    game::Session session(std::move(options));
    session.load(1);
    session.frames(30);
  }
  std::string joined;
  for (const auto& h : heard) joined += h + '\n';
  // Two silent outputs would also compare equal below.
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(joined, text.str());
}

TEST(Session, TheContentsSettingsAreReadOnlyWhenAskedFor) {
  const auto dir = freshDir("session-settings");
  writeFile(dir / "build.json", R"({"scenes": ["scene.json"]})");
  writeFile(dir / "scene.json", R"({"objects": []})");
  writeFile(dir / "settings.json", R"({"headless.frameTime": 0.05})");
  // Without contentSettings the file's 0.05 is ignored: 300 ticks / 60 = 5. With it, 0.05 × 300 =
  // 15.
  game::SessionOptions plain;
  plain.contentDir = dir;
  EXPECT_EQ(game::Session(std::move(plain)).frameTicks(), 5) << "the default 1/60 s";
  game::SessionOptions read;
  read.contentDir = dir;
  read.contentSettings = true;
  EXPECT_EQ(game::Session(std::move(read)).frameTicks(), 15) << "0.05 s of 1/300 s ticks";

  writeFile(dir / "settings.json", R"({"headless.frameTime": "soon"})");
  game::SessionOptions bad;
  bad.contentDir = dir;
  bad.contentSettings = true;
  // Caught by hand because the message is checked too: it must name the settings file.
  try {
    game::Session session(std::move(bad));
    FAIL() << "a bad setting was taken";
  } catch (const engine::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find((dir / "settings.json").string()), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace rs::test
