/*
 * Derives an endless level's seed and proving request from the run's seed, the level and the proof
 * before it, keeping no state, so equal inputs give equal seeds and bounds.
 */
#include "game/modes/endless_steps.h"

#include <algorithm>
#include <string>

namespace rs::game::modes {

uint64_t mixSeed(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

uint64_t endlessLevelSeed(uint64_t runSeed, int32_t level) {
  // The level is mixed before the xor, so neighbouring levels differ from the run's seed in more
  // than a few low bits.
  return mixSeed(runSeed ^ mixSeed(static_cast<uint64_t>(level)));
}

proving::ProvingRequest endlessRequest(uint64_t runSeed, int32_t level,
                                       const proving::Proof* before,
                                       std::shared_ptr<const std::atomic<bool>> dropped) {
  proving::ProvingRequest request;
  request.firstSeed = endlessLevelSeed(runSeed, level);
  request.difficulty = level;
  request.label = {std::to_string(level + 1), generation::LevelMode::endless};
  request.minWindowSeconds = kNarrowestWindow;
  request.maxSeeds = kSeedsPerRequest;
  request.dropped = dropped;
  if (before) {
    const double last = before->narrowestWindowSeconds;
    // After a window of 0.200 s the bounds are 0.100 to 0.200; after 0.100 s they are 0.060 to
    // 0.100, since half would fall under the floor.
    request.minWindowSeconds = std::max(kNarrowestWindow, last / 2.0);
    request.maxWindowSeconds = last;
    request.widenAfter = kNarrowingSeeds;
    request.steer = true;
  }
  return request;
}

}  // namespace rs::game::modes
