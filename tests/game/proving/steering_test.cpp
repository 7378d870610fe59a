// An endless request steering a level by the speed of its ring: the aim of each step, and a
// steered level that is the one proven, as it is offered, inside what the generator makes.
#include "game/proving/steering.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/generation/generator.h"
#include "game/proving/level_run.h"
#include "game/proving/prover.h"

namespace rs::test {
namespace {

namespace proving = game::proving;
namespace generation = game::generation;

const std::filesystem::path kContent = std::filesystem::path(RS_SOURCE_DIR) / "content";
constexpr double kFrame = 1.0 / 60.0;
constexpr double kHair = 1e-9;

// Under the sanitizers a proof of a hard level takes minutes: the two levels turned faster and
// slower are proven in the release suite, and the endless proof's first steps steer under the
// checks there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHardProofsSkipped = true;
#else
constexpr bool kHardProofsSkipped = false;
#endif

proving::ProofOptions byFrames() {
  proving::ProofOptions o;
  o.budgetSeconds = 1e9;
  return o;
}

// The aim of a step lies inside its bounds: the generator's curve where they allow it, else
// just under the last window, and never nearer the floor of the bounds than halfway.
TEST(SteerAim, TheCurveInsideTheBoundsElseJustUnderTheLast) {
  struct Case {
    double lowest, highest, wanted;
    double target;  // what the aim should be
  };
  const Case cases[] = {
      {0.400, 0.800, 0.600, 0.600},                          // the curve's
      {0.150, 0.300, 0.400, 0.300 - kFrame / 4},             // the last is under the curve
      {0.150, 0.300, 0.100, 0.225},                          // the curve under halfway
      {0.060, 7 * kFrame, 0.110, 0.110},                     //
      {0.060, 4 * kFrame, 0.110, (0.060 + 4 * kFrame) / 2},  // at the floor: halfway
  };
  for (const Case& c : cases) {
    const proving::SteerAim aim = proving::steerAim(c.lowest, c.highest, c.wanted, kFrame);
    const std::string what =
        "bounds " + std::to_string(c.lowest) + " .. " + std::to_string(c.highest);
    EXPECT_NEAR(aim.target, c.target, 1e-9) << what;
    EXPECT_GE(aim.target, c.lowest) << what;
    EXPECT_LE(aim.target, c.highest) << what;
    EXPECT_LT(aim.near, aim.target) << what;
  }
  // The curve the aim follows falls from difficulty to difficulty and stays at the top's.
  for (int32_t d = 1; d <= generation::kTopDifficulty + 2; ++d) {
    EXPECT_LE(generation::curveWindow(d), generation::curveWindow(d - 1)) << d;
    EXPECT_GE(generation::curveWindow(d), 0.9 * generation::curveWindow(d - 1)) << d;
  }
  EXPECT_NEAR(generation::curveWindow(0), 0.800, 1e-9);
  EXPECT_NEAR(generation::curveWindow(generation::kTopDifficulty + 5), 0.110, 1e-9);
}

// Levels of the generator drawn and proven at the floor, each request's bounds low enough to
// prove from the floor too (under 120 ms), so that a level's proof does not depend on them.
class Steering : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { levels_ = std::make_unique<proving::Levels>(kContent); }
  static void TearDownTestSuite() { levels_.reset(); }

  struct Drawn {
    generation::GeneratedLevel level;
    proving::Proof proof;
  };
  static generation::LevelLabel label() { return {"15", generation::LevelMode::endless}; }
  static std::optional<Drawn> draw(uint64_t seed, int32_t difficulty) {
    auto level = generation::generateLevel(seed, difficulty, label());
    auto proof = proving::prove(*levels_, level.scene, byFrames());
    if (!proof) return std::nullopt;
    return Drawn{std::move(level), std::move(*proof)};
  }

  // The endless run's request for the seed's level after one of `last` seconds.
  static proving::ProvingRequest after(uint64_t seed, int32_t difficulty, double last) {
    proving::ProvingRequest r;
    r.firstSeed = seed;
    r.difficulty = difficulty;
    r.label = label();
    r.minWindowSeconds = std::max(0.060, last / 2.0);
    r.maxWindowSeconds = last;
    r.maxSeeds = 1;
    r.widenAfter = 0;
    r.steer = true;
    return r;
  }

  // The steered level is the drawn one at its new speed, inside the generator's speeds for
  // the difficulty, and proving it as offered gives the proof it came with.
  static void expectProvenAsOffered(const proving::ProvenLevel& answer, const Drawn& drawn) {
    const int64_t speed = generation::ringSpeedOf(answer.level);
    const generation::RingSpeeds speeds = generation::ringSpeeds(drawn.level.difficulty);
    EXPECT_LE(std::llabs(speed), speeds.fastest);
    EXPECT_GE(std::llabs(speed), speeds.slowest);
    const auto again = generation::withRingSpeed(drawn.level, speed, label());
    EXPECT_TRUE(again.scene == answer.level.scene);
    EXPECT_TRUE(again.row == answer.level.row);
    const auto proof = proving::prove(*levels_, answer.level.scene, byFrames());
    ASSERT_TRUE(proof.has_value()) << "the offered scene has no proof of its own";
    EXPECT_EQ(proof->taps, answer.proof.taps);
    EXPECT_EQ(proof->winFrame, answer.proof.winFrame);
    EXPECT_EQ(proof->narrowestWindowSeconds, answer.proof.narrowestWindowSeconds);
  }

  static std::unique_ptr<proving::Levels> levels_;
};

std::unique_ptr<proving::Levels> Steering::levels_;

// Drawn wider than the last level (a slow ring of wild balls): its ring turns faster, into
// the bounds, where the run without steering would have taken it wider.
TEST_F(Steering, ALevelTooWideTurnsFasterIntoTheBounds) {
  if (kHardProofsSkipped) GTEST_SKIP() << "proofs of difficulty 14 under the sanitizers";
  constexpr uint64_t kSeed = 4244;
  constexpr int32_t kDifficulty = 14;
  constexpr double kLast = 0.110;
  const auto drawn = draw(kSeed, kDifficulty);
  ASSERT_TRUE(drawn && drawn->proof.narrowestWindowSeconds > kLast) << "the fixture changed";
  const auto r = after(kSeed, kDifficulty, kLast);
  const proving::ProvenLevel answer = proving::proveRequest(*levels_, r, byFrames());
  ASSERT_TRUE(answer.found);
  ASSERT_TRUE(answer.steered) << "drawn " << drawn->proof.narrowestWindowSeconds << " s";
  EXPECT_FALSE(answer.widened) << answer.proof.narrowestWindowSeconds;
  EXPECT_LE(answer.proof.narrowestWindowSeconds, kLast + kHair);
  EXPECT_GE(answer.proof.narrowestWindowSeconds + kHair, r.minWindowSeconds);
  EXPECT_GT(std::llabs(generation::ringSpeedOf(answer.level)),
            std::llabs(generation::ringSpeedOf(drawn->level)));
  expectProvenAsOffered(answer, *drawn);

  // The same request unsteered takes the drawn level, wider than the last.
  proving::ProvingRequest plain = r;
  plain.steer = false;
  const proving::ProvenLevel unsteered = proving::proveRequest(*levels_, plain, byFrames());
  EXPECT_TRUE(unsteered.widened);
  EXPECT_TRUE(unsteered.level.scene == drawn->level.scene);
}

// Drawn inside the bounds but far under the aim: its ring turns slower, so that one narrow
// draw does not bind the levels after it; the window stays inside the bounds.
TEST_F(Steering, ALevelFarUnderTheAimTurnsSlowerInsideTheBounds) {
  if (kHardProofsSkipped) GTEST_SKIP() << "proofs of difficulty 16 under the sanitizers";
  constexpr uint64_t kSeed = 4246;
  constexpr int32_t kDifficulty = 16;
  constexpr double kLast = 0.115;
  const auto drawn = draw(kSeed, kDifficulty);
  ASSERT_TRUE(drawn && drawn->proof.narrowestWindowSeconds < kLast * 0.8) << "the fixture changed";
  const proving::ProvenLevel answer =
      proving::proveRequest(*levels_, after(kSeed, kDifficulty, kLast), byFrames());
  ASSERT_TRUE(answer.found);
  ASSERT_TRUE(answer.steered) << "drawn " << drawn->proof.narrowestWindowSeconds << " s";
  EXPECT_FALSE(answer.widened);
  EXPECT_LE(answer.proof.narrowestWindowSeconds, kLast + kHair);
  EXPECT_GT(answer.proof.narrowestWindowSeconds, drawn->proof.narrowestWindowSeconds);
  EXPECT_LT(std::llabs(generation::ringSpeedOf(answer.level)),
            std::llabs(generation::ringSpeedOf(drawn->level)));
  expectProvenAsOffered(answer, *drawn);
}

// A level near the aim is offered as drawn, and a request that does not steer (the daily
// level's) never changes its level.
TEST_F(Steering, ALevelNearTheAimOrARequestWithoutSteeringKeepsItsDraw) {
  constexpr uint64_t kSeed = 4245;
  constexpr int32_t kDifficulty = 16;
  const auto drawn = draw(kSeed, kDifficulty);
  ASSERT_TRUE(drawn.has_value()) << "the fixture changed";
  for (const bool steer : {true, false}) {
    proving::ProvingRequest r = after(kSeed, kDifficulty, drawn->proof.narrowestWindowSeconds);
    r.steer = steer;
    const proving::ProvenLevel answer = proving::proveRequest(*levels_, r, byFrames());
    ASSERT_TRUE(answer.found);
    EXPECT_FALSE(answer.steered);
    EXPECT_FALSE(answer.widened);
    EXPECT_TRUE(answer.level.scene == drawn->level.scene);
    EXPECT_EQ(answer.proof.taps, drawn->proof.taps);
  }
}

}  // namespace
}  // namespace rs::test
