// The solver as the game runs it: a scene made in code proven in a world of
// its own, within its budget, and a worker thread that tries seeds in turn.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/errors.h"
#include "engine/scene/content.h"
#include "game/proving/level_run.h"
#include "game/proving/prover.h"
#include "tests/kit/content_copy.h"

namespace rs::test {
namespace {

namespace proving = game::proving;

// The menu and the first level: a scene made in code comes after them, where
// the numbered levels' tables still have a row for it.
const std::filesystem::path& content() {
  static const std::filesystem::path dir = copyShippedContent("prover", 2);
  return dir;
}

// The first shipped level with `balls` balls to stick, as a scene made in code.
nlohmann::json firstLevelWith(int32_t balls) {
  nlohmann::json scene = engine::readJsonFile(content() / "scenes" / "1.json");
  for (auto& o : scene["objects"]) {
    if (!o.contains("components")) continue;
    for (auto& c : o["components"]) {
      if (c.value("class", "") == "SpawnTop") c["skor"] = balls;
    }
  }
  return scene;
}

proving::ProofOptions quick() {
  proving::ProofOptions o;
  o.beamWidth = 1;
  o.branches = 1;
  return o;
}

TEST(Prove, ASceneMadeInCodeIsWonWithItsWindowsMeasured) {
  const auto proof = proving::prove(content(), firstLevelWith(2), quick());
  ASSERT_TRUE(proof.has_value());
  EXPECT_EQ(proof->taps.size(), 2u);
  EXPECT_GT(proof->winFrame, proof->taps.back());
  EXPECT_GE(proof->narrowestWindowSeconds, 0.060);
  EXPECT_NEAR(proof->winSeconds, static_cast<double>(proof->winFrame + 1) / 60.0, 1e-9);
}

TEST(Prove, NoProofOverTheBudgetOrUnderTheFloor) {
  auto none = quick();
  none.budgetSeconds = 0.0;
  EXPECT_FALSE(proving::prove(content(), firstLevelWith(2), none).has_value());
  auto brief = quick();
  brief.frameBudget = 100;
  EXPECT_FALSE(proving::prove(content(), firstLevelWith(2), brief).has_value());
  auto strict = quick();
  strict.minWindowSeconds = 10.0;
  EXPECT_FALSE(proving::prove(content(), firstLevelWith(2), strict).has_value());
}

TEST(Prove, AMalformedSceneIsALoadErrorNamingIt) {
  try {
    proving::prove(content(), nlohmann::json{{"objects", 3}}, quick());
    FAIL() << "no error";
  } catch (const engine::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("generated scene"), std::string::npos) << e.what();
  }
}

// Waits for the worker's next answer; the test's own limit, not the game's.
std::optional<proving::ProvenLevel> awaitAnswer(proving::ProvingWorker& worker) {
  for (int32_t i = 0; i < 6000; ++i) {
    if (auto answer = worker.take()) return answer;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

TEST(ProvingWorker, GivesARequestUpAfterItsSeedsAndGoesOnToTheNext) {
  proving::ProvingWorker worker(content(), quick());
  EXPECT_FALSE(worker.busy());
  EXPECT_FALSE(worker.take().has_value());
  proving::ProvingRequest hopeless;
  hopeless.minWindowSeconds = 100.0;  // no level has a window that wide
  hopeless.maxSeeds = 2;
  worker.ask(hopeless);
  hopeless.maxSeeds = 3;
  worker.ask(hopeless);
  for (const int32_t seeds : {2, 3}) {
    const auto answer = awaitAnswer(worker);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->found);
    EXPECT_EQ(answer->seedsTried, seeds);
  }
  EXPECT_FALSE(worker.busy());
}

TEST(ProvingWorker, StopsAtTheNextTryWhenItGoes) {
  auto worker = std::make_unique<proving::ProvingWorker>(content(), quick());
  proving::ProvingRequest endless;
  endless.minWindowSeconds = 100.0;
  endless.maxSeeds = 1 << 30;
  worker->ask(endless);
  EXPECT_TRUE(worker->busy());
  worker.reset();  // joins: the test would hang here if it did not stop
}

TEST(ProvingWorker, AFolderThatCannotBeOpenedGivesEveryRequestUp) {
  proving::ProvingWorker worker(std::filesystem::path(RS_SOURCE_DIR) / "no-such-folder", quick());
  proving::ProvingRequest request;
  request.maxSeeds = 2;
  worker.ask(request);
  const auto answer = awaitAnswer(worker);
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->found);
}

}  // namespace
}  // namespace rs::test
