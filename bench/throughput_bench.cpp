// Headless throughput: seconds of play simulated per second of CPU, with the
// trace off and with the trace formatted into a stream that drops it.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/level_setup.h"
#include "engine/core/world.h"
#include "engine/time/clock.h"

namespace rs::bench {
namespace {

constexpr int64_t kFrameTicks = 5;  // the headless default: 1/60 s
constexpr int32_t kPlayFrames = 20 * 60;

// Twenty seconds of a level from its load, with a tap every 0.3 to 1.2 s:
// balls stick, some meet pins, the level is won or lost and goes on to the
// next scene, as a player's session would.
void BM_HeadlessPlay(benchmark::State& state) {
  const auto level = static_cast<int32_t>(state.range(0));
  const bool traced = state.range(1) != 0;
  NullStream sink;
  double simulated = 0.0;
  std::unique_ptr<test::LevelWorld> world;
  for (auto _ : state) {
    // The previous world goes, and this one loads, off the clock.
    state.PauseTiming();
    world = std::make_unique<test::LevelWorld>(shippedContent());
    world->traceOff();
    if (traced) world->world().trace().open(&sink);
    world->load(level);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int32_t> gap(18, 72);
    int32_t nextTap = gap(rng);
    state.ResumeTiming();
    for (int32_t i = 0; i < kPlayFrames; ++i) {
      if (i == nextTap) {
        world->world().input().usePressed = true;
        nextTap += gap(rng);
      }
      world->world().frame(kFrameTicks);
    }
    simulated += engine::ticksToSeconds(kPlayFrames * kFrameTicks);
  }
  // Process CPU time is the benchmark's clock: the rate is per CPU second.
  state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void levelsTraceOffOn(benchmark::internal::Benchmark* b) {
  for (const int32_t level : benchLevels()) {
    b->Args({level, 0});
    b->Args({level, 1});
  }
}

BENCHMARK(BM_HeadlessPlay)
    ->Apply(levelsTraceOffOn)
    ->ArgNames({"level", "trace"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rs::bench
