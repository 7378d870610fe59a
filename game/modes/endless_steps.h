#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "game/proving/prover.h"

namespace rs::game::modes {

// The narrowest window a level of a mode may have: the numbered levels' floor.
inline constexpr double kNarrowestWindow = 0.060;
// Seeds one request of a mode tries before it is given up.
inline constexpr int32_t kSeedsPerRequest = 50;
// Seeds an endless request tries for a level near its aim, no wider than the one before; after
// them it takes the widest it proved inside the bounds, else the narrowest wider. Steered,
// most requests are answered by their first seed or two, and a level the fastest ring of its
// difficulty cannot bring inside is rare: six seeds left none wider in the benchmark, where
// four left two in a hundred (docs/performance.md).
inline constexpr int32_t kNarrowingSeeds = 6;
// Levels of an endless run proven beyond the one playing. A request depends only on the
// proof before it, so the worker proves on while the player plays, and banks the time of
// quick requests for the slow ones; fewer than this left slow requests late in the
// benchmark, and a run left early drops what it still has on the worker.
inline constexpr int32_t kProvenAhead = 8;

// A seed mixed into another, the same on every machine.
uint64_t mixSeed(uint64_t x);

// The seed of the level-th level (0 the first) of an endless run.
uint64_t endlessLevelSeed(uint64_t runSeed, int32_t level);

// What an endless run asks for its level-th level, given the proof of the level before it
// (none for the first): a step harder, its narrowest window no wider than the one before and
// never narrower by more than half, and never under the floor; its levels steered toward the
// generator's curve for the difficulty. `dropped`, once set, stops it
// (the run was left for another).
proving::ProvingRequest endlessRequest(uint64_t runSeed, int32_t level,
                                       const proving::Proof* before,
                                       std::shared_ptr<const std::atomic<bool>> dropped = {});

}  // namespace rs::game::modes
