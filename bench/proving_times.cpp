// rs_proving_times: how long the in-game solver takes on generated levels,
// on one core, against the time a player spends on a level, and whether an
// endless run's next level is ready in time.
//
// Endless runs are played out as the game asks for their levels (each
// request from the proof of the level before), every request timed on this
// core. The player is the quickest there can be: each level won at its
// proven win time, the next one started the moment it is ready. The worker
// proves from the run's start, levels in order, each as soon as the proof
// before it is done and the player has reached the level `depth` before it
// (depth 1: only the next level, asked once the current one plays). A level
// after the first is ready in time when its proof was done before the player
// won the level before it; the first is waited for ("Preparing..."). Every
// depth is worked out from the same proofs, once by the wall clock and once
// by the prover's processor time (a core of its own, as a player's device
// gives the worker, whatever else the shared machine runs). Run it pinned to
// one core:
//
//     taskset -c 3 build/release/bench/rs_proving_times --seeds 100
//
// Runs can be split over processes (--first-run, --runs) and their rows
// summed: the rows are all a summary needs.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "game/generation/generator.h"
#include "game/modes/endless_steps.h"
#include "game/proving/level_run.h"
#include "game/proving/prover.h"

namespace {

namespace proving = rs::game::proving;
namespace generation = rs::game::generation;
namespace modes = rs::game::modes;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// This thread's processor time: what a proof costs a core of its own, however busy the
// shared machine is.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

struct Step {
  double request = 0;  // seconds of its request, all its seeds
  double win = 0;      // its proven win, the soonest a player ends it
};

// Which levels after the first were ready in time with the worker `depth`
// levels ahead of the player (0: as far as it can).
std::vector<bool> inTime(const std::vector<Step>& run, int32_t depth) {
  const size_t n = run.size();
  std::vector<double> done(n), start(n);
  std::vector<bool> out;
  for (size_t k = 0; k < n; ++k) {
    double begin = k == 0 ? 0.0 : done[k - 1];
    const auto d = static_cast<size_t>(depth);
    if (depth > 0 && k > d) begin = std::max(begin, start[k - d]);
    done[k] = begin + run[k].request;
    if (k == 0) {
      start[k] = done[k];
      continue;
    }
    const double won = start[k - 1] + run[k - 1].win;
    out.push_back(done[k] <= won);
    start[k] = std::max(won, done[k]);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"rs_proving_times: the in-game solver's time on generated levels"};
  std::string content = RS_SOURCE_DIR "/content";
  int32_t seeds = 100;
  int32_t perRun = 20;
  int32_t firstRun = 0;
  int32_t runs = 0;
  int32_t widenAfter = modes::kNarrowingSeeds;
  uint64_t firstSeed = 1;
  bool solo = true;
  bool quiet = false;
  cli.add_option("--content", content, "content folder (default: the source tree's)");
  cli.add_option("--seeds", seeds, "levels after a run's first measured, in all (default 100)");
  cli.add_option("--levels", perRun, "levels after the first in each run (default 20)");
  cli.add_option("--first-run", firstRun, "the first run's number (default 0)");
  cli.add_option("--runs", runs, "runs measured (default: enough for --seeds)");
  cli.add_option("--first-seed", firstSeed, "the seed of run 0 (default 1)");
  cli.add_option("--widen-after", widenAfter,
                 "seeds a request tries inside its bounds before it takes a wider level "
                 "(default: the game's)");
  cli.add_flag("!--no-solo", solo, "skip proving each level's first seed alone");
  cli.add_flag("--quiet", quiet, "only the summary");
  CLI11_PARSE(cli, argc, argv);
  if (runs <= 0) runs = (seeds + perRun - 1) / perRun;

  proving::Levels levels(content);
  const proving::ProofOptions options;
  std::vector<double> proveSeconds, requestSeconds, winSeconds;
  std::vector<int32_t> depths = {1, 2, 3, 5, modes::kProvenAhead, 0};
  std::sort(depths.begin() + 1, depths.end() - 1);
  depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
  std::vector<int32_t> ready(depths.size(), 0), readyCpu(depths.size(), 0);
  std::vector<double> requestCpu;
  int32_t measured = 0, widened = 0, steered = 0, givenUp = 0, oneSeed = 0;
  if (!quiet) {
    std::printf(
        "run level difficulty window_ms widened steered seeds request_s request_cpu_s win_s");
    for (const int32_t d : depths) std::printf(" ready_d%d", d);
    for (const int32_t d : depths) std::printf(" cpu_ready_d%d", d);
    std::printf("\n");
  }
  for (int32_t r = firstRun; r < firstRun + runs; ++r) {
    const uint64_t runSeed = firstSeed + static_cast<uint64_t>(r) * 7919u;
    std::vector<Step> run, cpuRun;
    std::vector<proving::ProvenLevel> proven;
    std::vector<int32_t> tried;
    for (int32_t level = 0; level <= perRun; ++level) {
      proving::ProvingRequest request =
          modes::endlessRequest(runSeed, level, proven.empty() ? nullptr : &proven.back().proof);
      if (level > 0) request.widenAfter = widenAfter;
      if (solo) {
        // The request's first seed proven on its own: the solver's time per level.
        const auto one = generation::generateLevel(request.firstSeed, level, request.label);
        const auto t0 = Clock::now();
        (void)proving::prove(levels, one.scene, options);
        proveSeconds.push_back(since(t0));
      }
      const auto t1 = Clock::now();
      const double c1 = cpuSeconds();
      proving::ProvenLevel answer = proving::proveRequest(levels, request, options);
      const double took = since(t1);
      const double cpu = cpuSeconds() - c1;
      if (!answer.found) {
        ++givenUp;
        if (!quiet)
          std::printf("%d %d %d given up after %d seeds\n", r, level, level, answer.seedsTried);
        break;
      }
      run.push_back({took, answer.proof.winSeconds});
      cpuRun.push_back({cpu, answer.proof.winSeconds});
      tried.push_back(answer.seedsTried);
      proven.push_back(std::move(answer));
    }
    std::vector<std::vector<bool>> onTime, onCpuTime;
    for (const int32_t d : depths) onTime.push_back(inTime(run, d));
    for (const int32_t d : depths) onCpuTime.push_back(inTime(cpuRun, d));
    for (size_t k = 0; k < run.size(); ++k) {
      const proving::ProvenLevel& p = proven[k];
      if (k > 0) {
        ++measured;
        requestSeconds.push_back(run[k].request);
        requestCpu.push_back(cpuRun[k].request);
        winSeconds.push_back(run[k - 1].win);
        if (p.widened) ++widened;
        if (p.steered) ++steered;
        if (tried[k] == 1) ++oneSeed;
        for (size_t i = 0; i < depths.size(); ++i) {
          ready[i] += onTime[i][k - 1] ? 1 : 0;
          readyCpu[i] += onCpuTime[i][k - 1] ? 1 : 0;
        }
      }
      if (quiet) continue;
      std::printf("%d %zu %d %.1f %s %s %d %.2f %.2f %.2f", r, k, p.level.difficulty,
                  p.proof.narrowestWindowSeconds * 1000.0, p.widened ? "yes" : "no",
                  p.steered ? "yes" : "no", tried[k], run[k].request, cpuRun[k].request,
                  run[k].win);
      for (size_t i = 0; i < depths.size(); ++i) {
        std::printf(" %s", k == 0 ? "-" : onTime[i][k - 1] ? "yes" : "no");
      }
      for (size_t i = 0; i < depths.size(); ++i) {
        std::printf(" %s", k == 0 ? "-" : onCpuTime[i][k - 1] ? "yes" : "no");
      }
      std::printf("\n");
    }
    std::fflush(stdout);
  }
  if (solo) {
    std::printf(
        "\nlevels proven one by one: %zu; prove() median %.2f s, 90th %.2f s, worst %.2f s\n",
        proveSeconds.size(), percentile(proveSeconds, 0.5), percentile(proveSeconds, 0.9),
        percentile(proveSeconds, 1.0));
  }
  std::printf("level before's win: median %.2f s, shortest %.2f s\n", percentile(winSeconds, 0.5),
              percentile(winSeconds, 0.0));
  std::printf("a request (levels after the first): median %.2f s, 90th %.2f s, worst %.2f s\n",
              percentile(requestSeconds, 0.5), percentile(requestSeconds, 0.9),
              percentile(requestSeconds, 1.0));
  std::printf("a request's processor time: median %.2f s, 90th %.2f s, worst %.2f s\n",
              percentile(requestCpu, 0.5), percentile(requestCpu, 0.9),
              percentile(requestCpu, 1.0));
  std::printf(
      "answered by their first seed %d, steered %d, widened %d, given up %d (widen after %d "
      "seeds)\n",
      oneSeed, steered, widened, givenUp, widenAfter);
  for (size_t i = 0; i < depths.size(); ++i) {
    const std::string depth = depths[i] == 0 ? "unbounded" : std::to_string(depths[i]);
    std::printf(
        "ready in time, worker %s ahead: %d of %d (%.1f %%); by processor time %d (%.1f %%)\n",
        depth.c_str(), ready[i], measured, measured ? 100.0 * ready[i] / measured : 0.0,
        readyCpu[i], measured ? 100.0 * readyCpu[i] / measured : 0.0);
  }
  return 0;
}
