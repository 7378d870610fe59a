// A request with an upper bound, as the endless run asks: the level inside the bounds is the
// one the seeds give one by one, a wider one is taken only when the request says so, and a
// request dropped by its asker stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "game/generation/generator.h"
#include "game/proving/level_run.h"
#include "game/proving/prover.h"

namespace rs::test {
namespace {

namespace proving = game::proving;
namespace generation = game::generation;

const std::filesystem::path kContent = std::filesystem::path(RS_SOURCE_DIR) / "content";
constexpr uint64_t kFirstSeed = 4242;
// A sanitizer's build proves tens of times slower: fewer seeds there still take every path.
#if defined(__SANITIZE_ADDRESS__)
constexpr int32_t kSeeds = 3;
#else
constexpr int32_t kSeeds = 5;
#endif

proving::ProofOptions byFrames() {
  proving::ProofOptions o;
  o.budgetSeconds = 1e9;
  return o;
}

proving::ProvingRequest request(int32_t seeds) {
  proving::ProvingRequest r;
  r.firstSeed = kFirstSeed;
  r.difficulty = 2;
  r.label = {"3", generation::LevelMode::endless};
  r.maxSeeds = seeds;
  return r;
}

// Each seed's level proven on its own, without an upper bound: nullopt where none is.
class RequestBounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    levels_ = std::make_unique<proving::Levels>(kContent);
    for (int32_t k = 0; k < kSeeds; ++k) {
      proving::ProvingRequest one = request(1);
      one.firstSeed += static_cast<uint64_t>(k);
      const proving::ProvenLevel answer = proving::proveRequest(*levels_, one, byFrames());
      alone_.push_back(answer.found ? std::optional(answer) : std::nullopt);
    }
  }
  static void TearDownTestSuite() { levels_.reset(); }

  // The first seed whose window is at most `most`, from the seeds alone.
  static std::optional<int32_t> firstAtMost(double most) {
    for (int32_t k = 0; k < kSeeds; ++k) {
      const auto& a = alone_[static_cast<size_t>(k)];
      if (a && a->proof.narrowestWindowSeconds <= most + 1e-9) return k;
    }
    return std::nullopt;
  }
  static std::optional<int32_t> firstFound() { return firstAtMost(1e9); }

  static std::unique_ptr<proving::Levels> levels_;
  static std::vector<std::optional<proving::ProvenLevel>> alone_;
};

std::unique_ptr<proving::Levels> RequestBounds::levels_;
std::vector<std::optional<proving::ProvenLevel>> RequestBounds::alone_;

// The windows of a level wider than the bound are not measured whole, and still the level
// inside it is the same, with the same proof, as the seeds give one by one.
TEST_F(RequestBounds, TheLevelInsideTheBoundIsTheOneTheSeedsGiveAlone) {
  ASSERT_TRUE(firstFound().has_value()) << "no seed of the fixture is proven";
  std::set<double> windows;
  for (const auto& a : alone_) {
    if (a) windows.insert(a->proof.narrowestWindowSeconds);
  }
  for (const double most : windows) {
    proving::ProvingRequest r = request(kSeeds);
    r.maxWindowSeconds = most;
    const proving::ProvenLevel answer = proving::proveRequest(*levels_, r, byFrames());
    const std::optional<int32_t> k = firstAtMost(most);
    ASSERT_TRUE(answer.found) << "bound " << most;
    ASSERT_TRUE(k.has_value());
    const proving::ProvenLevel& expected = *alone_[static_cast<size_t>(*k)];
    EXPECT_FALSE(answer.widened);
    EXPECT_EQ(answer.seedsTried, *k + 1) << "bound " << most;
    EXPECT_EQ(answer.level.seed, expected.level.seed) << "bound " << most;
    EXPECT_EQ(answer.proof.taps, expected.proof.taps) << "bound " << most;
    EXPECT_EQ(answer.proof.narrowestWindowSeconds, expected.proof.narrowestWindowSeconds);
  }
}

// Under every window of the seeds: nothing inside, and once the request allows a wider level
// the narrowest proven of the seeds tried is the answer (the first of equals), its windows
// as the seed gives them alone.
TEST_F(RequestBounds, AWiderLevelIsTakenOnlyAfterTheSeedsTheRequestSays) {
  const std::optional<int32_t> first = firstFound();
  ASSERT_TRUE(first.has_value()) << "no seed of the fixture is proven";
  // The narrowest of the first n seeds, from the seeds alone.
  const auto narrowestOf = [](int32_t n) {
    std::optional<int32_t> best;
    for (int32_t k = 0; k < n; ++k) {
      const auto& a = alone_[static_cast<size_t>(k)];
      if (!a) continue;
      if (!best || a->proof.narrowestWindowSeconds <
                       alone_[static_cast<size_t>(*best)]->proof.narrowestWindowSeconds) {
        best = k;
      }
    }
    return best;
  };
  for (const int32_t widenAfter : {-1, 0, kSeeds + 5}) {
    proving::ProvingRequest r = request(kSeeds);
    r.maxWindowSeconds = 0.001;
    r.widenAfter = widenAfter;
    const proving::ProvenLevel answer = proving::proveRequest(*levels_, r, byFrames());
    const std::string what = "widen after " + std::to_string(widenAfter);
    if (widenAfter < 0) {
      EXPECT_FALSE(answer.found) << what;
      EXPECT_EQ(answer.seedsTried, kSeeds) << what;
      continue;
    }
    const int32_t tried = std::min(std::max(widenAfter, *first + 1), kSeeds);
    const proving::ProvenLevel& expected = *alone_[static_cast<size_t>(*narrowestOf(tried))];
    ASSERT_TRUE(answer.found) << what;
    EXPECT_EQ(answer.seedsTried, tried) << what;
    EXPECT_TRUE(answer.widened) << what;
    EXPECT_EQ(answer.level.seed, expected.level.seed) << what;
    EXPECT_EQ(answer.level.scene, expected.level.scene) << what;
    EXPECT_EQ(answer.proof.taps, expected.proof.taps) << what;
    EXPECT_EQ(answer.proof.narrowestWindowSeconds, expected.proof.narrowestWindowSeconds) << what;
  }
}

TEST_F(RequestBounds, ARequestDroppedByItsAskerStops) {
  auto dropped = std::make_shared<std::atomic<bool>>(true);
  proving::ProvingRequest r = request(kSeeds);
  r.dropped = dropped;
  const proving::ProvenLevel answer = proving::proveRequest(*levels_, r, byFrames());
  EXPECT_FALSE(answer.found);
  EXPECT_EQ(answer.seedsTried, 0);
}

}  // namespace
}  // namespace rs::test
