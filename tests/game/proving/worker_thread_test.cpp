// The played world and the worker that proves the next level side by side:
// the played level's trace is the same with the worker busy as without it,
// and the worker's answer is the one proveRequest() gives. Run under
// ThreadSanitizer (docs/performance.md) it is the check that the two share
// nothing mutable.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "game/generation/generator.h"
#include "game/proving/level_run.h"
#include "game/proving/prover.h"
#include "game/session/session.h"

namespace rs::test {
namespace {

namespace proving = game::proving;
namespace generation = game::generation;

const std::filesystem::path kContent = std::filesystem::path(RS_SOURCE_DIR) / "content";

// The first shipped level played to its win with its solution, as
// `ringshot --headless --scene 1 --input content/solutions/1.txt --trace -`
// plays it; while it plays, `during` is called before every frame.
std::string playedTrace(const std::function<void()>& during) {
  std::ostringstream text;
  {
    game::SessionOptions options;
    options.contentDir = kContent;
    options.contentSettings = true;
    options.trace = &text;
    game::Session session(std::move(options));
    session.loadScript(kContent / "solutions" / "1.txt");
    session.load(1);
    for (int64_t i = 0; i < session.secondsToFrames(12.0); ++i) {
      if (during) during();
      session.frame();
    }
  }
  return text.str();
}

proving::ProvingRequest firstEndlessLevel() {
  proving::ProvingRequest request;
  request.firstSeed = 11;
  request.difficulty = 2;
  request.label = {"1", generation::LevelMode::endless};
  request.maxSeeds = 5;
  return request;
}

// Only the frame budget: the wall clock of a busy machine (or one under a
// sanitizer) would give up on a seed the other proves.
proving::ProofOptions byFramesAlone() {
  proving::ProofOptions o;
  o.budgetSeconds = 1e9;
  return o;
}

TEST(ProvingWorkerBesideAPlayedLevel, ThePlayedTraceIsTheSameAndTheAnswerTheSame) {
  const std::string alone = playedTrace(nullptr);
  ASSERT_NE(alone.find("\"yuklulevel\""), std::string::npos) << "the played level was not won";

  proving::ProvingWorker worker(kContent, byFramesAlone());
  worker.ask(firstEndlessLevel());
  std::optional<proving::ProvenLevel> answer;
  bool busyWhilePlaying = false;
  const std::string beside = playedTrace([&] {
    busyWhilePlaying = busyWhilePlaying || worker.busy();
    if (!answer) answer = worker.take();
  });
  EXPECT_TRUE(busyWhilePlaying);
  EXPECT_EQ(beside, alone);
  for (int32_t i = 0; i < 12000 && !answer; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    answer = worker.take();
  }
  ASSERT_TRUE(answer.has_value());

  proving::Levels levels(kContent);
  const auto here = proving::proveRequest(levels, firstEndlessLevel(), byFramesAlone());
  EXPECT_EQ(answer->found, here.found);
  EXPECT_EQ(answer->seedsTried, here.seedsTried);
  EXPECT_EQ(answer->proof.taps, here.proof.taps);
  EXPECT_EQ(answer->level.scene, here.level.scene);
}

}  // namespace
}  // namespace rs::test
