// rs_proving_times: how long the in-game solver takes on generated levels,
// on one core, against the time a player spends on a level. For each of N
// seeds an endless step is played out as the run asks for it: the current
// level (the seed's, at a difficulty that cycles through the generator's
// range) and then the next one, one step harder, within the run's bounds
// (no wider than the current level's narrowest window, at least half of it,
// relaxed to the lower bound alone when no seed of the request meets both).
// The next level is ready in time when proving it took less wall-clock time
// than the current level's proven win. Run it pinned to one core:
//
//     taskset -c 3 build/release/bench/rs_proving_times --seeds 100
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "game/generation/generator.h"
#include "game/generation/step_table.h"
#include "game/proving/level_run.h"
#include "game/proving/prover.h"

namespace {

namespace proving = rs::game::proving;
namespace generation = rs::game::generation;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"rs_proving_times: the in-game solver's time on generated levels"};
  std::string content = RS_SOURCE_DIR "/content";
  int32_t seeds = 100;
  int32_t maxSeeds = 50;
  uint64_t firstSeed = 1;
  bool quiet = false;
  cli.add_option("--content", content, "content folder (default: the source tree's)");
  cli.add_option("--seeds", seeds, "endless steps measured, one per seed (default 100)");
  cli.add_option("--first-seed", firstSeed, "the first seed (default 1)");
  cli.add_option("--max-seeds", maxSeeds, "seeds a request tries (default 50, as the run's)");
  cli.add_flag("--quiet", quiet, "only the summary");
  CLI11_PARSE(cli, argc, argv);

  proving::Levels levels(content);
  const proving::ProofOptions options;
  std::vector<double> proveSeconds;  // one prove() of one seed's level
  std::vector<double> winSeconds;    // the current level's proven win
  std::vector<double> readySeconds;  // the next level's request, all its seeds
  std::vector<double> ratio;         // ready / win
  int32_t ready = 0, measured = 0, relaxedSteps = 0, givenUp = 0;
  if (!quiet) std::printf("seed difficulty win_s next_ready_s seeds_tried relaxed ready\n");
  for (int32_t i = 0; i < seeds; ++i) {
    const uint64_t seed = firstSeed + static_cast<uint64_t>(i) * 7919u;
    const int32_t difficulty = i % generation::kTopDifficulty;
    // Each seed's level proven on its own: the solver's time per level.
    const auto level =
        generation::generateLevel(seed, difficulty, {"1", generation::LevelMode::endless});
    const auto t0 = Clock::now();
    const auto own = proving::prove(levels, level.scene, options);
    proveSeconds.push_back(since(t0));

    proving::ProvingRequest current;
    current.firstSeed = seed;
    current.difficulty = difficulty;
    current.label = {"1", generation::LevelMode::endless};
    current.maxSeeds = maxSeeds;
    const auto now = proving::proveRequest(levels, current, options);
    if (!now.found) continue;
    proving::ProvingRequest next = current;
    next.firstSeed = seed + 1000003u;
    next.difficulty = difficulty + 1;
    next.label = {"2", generation::LevelMode::endless};
    next.minWindowSeconds = std::max(0.060, now.proof.narrowestWindowSeconds / 2.0);
    next.maxWindowSeconds = now.proof.narrowestWindowSeconds;
    const auto t1 = Clock::now();
    auto after = proving::proveRequest(levels, next, options);
    bool relaxed = false;
    if (!after.found) {
      relaxed = true;
      next.maxWindowSeconds = 1e9;
      after = proving::proveRequest(levels, next, options);
    }
    const double took = since(t1);
    ++measured;
    if (relaxed) ++relaxedSteps;
    if (!after.found) ++givenUp;
    const bool inTime = after.found && took < now.proof.winSeconds;
    if (inTime) ++ready;
    winSeconds.push_back(now.proof.winSeconds);
    readySeconds.push_back(took);
    ratio.push_back(took / now.proof.winSeconds);
    if (!quiet) {
      std::printf("%llu %d %.2f %.2f %d %s %s\n", static_cast<unsigned long long>(seed), difficulty,
                  now.proof.winSeconds, took, after.seedsTried, relaxed ? "yes" : "no",
                  inTime ? "yes" : "no");
      std::fflush(stdout);
    }
    (void)own;
  }
  std::printf("\nlevels proven one by one: %zu; prove() median %.2f s, 90th %.2f s, worst %.2f s\n",
              proveSeconds.size(), percentile(proveSeconds, 0.5), percentile(proveSeconds, 0.9),
              percentile(proveSeconds, 1.0));
  std::printf("current level's win: median %.2f s, shortest %.2f s\n", percentile(winSeconds, 0.5),
              percentile(winSeconds, 0.0));
  std::printf(
      "next level ready after: median %.2f s, 90th %.2f s, worst %.2f s (of its win: median %.2fx, "
      "worst %.2fx)\n",
      percentile(readySeconds, 0.5), percentile(readySeconds, 0.9), percentile(readySeconds, 1.0),
      percentile(ratio, 0.5), percentile(ratio, 1.0));
  std::printf(
      "ready before the current level can be won: %d of %d (%.1f %%); relaxed %d, given up %d\n",
      ready, measured, measured ? 100.0 * ready / measured : 0.0, relaxedSteps, givenUp);
  return 0;
}
