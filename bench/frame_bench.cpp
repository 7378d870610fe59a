// One headless frame of a level with balls in flight, against a bare Box2D
// world that holds the same bodies and shapes, stepped once.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "bench/level_setup.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/time/clock.h"

namespace rs::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameBudget120Hz = 1.0 / 120.0;

int32_t settleFor(int32_t level) {
  static std::map<int32_t, int32_t> known;
  auto it = known.find(level);
  if (it == known.end()) it = known.emplace(level, cleanSettleFrames(level)).first;
  return it->second;
}

void setSize(benchmark::State& state, const LevelSize& size) {
  state.counters["objects"] = size.objects;
  state.counters["bodies"] = size.bodies;
  state.counters["fixtures"] = size.fixtures;
}

// Each iteration is a whole flight, timed frame by frame with the level's
// load left out; the time reported is that of one frame. The frame holds
// one fixed step (arg 1 = 6 ticks), or is the headless default of 1/60 s
// (arg 1 = 5 ticks: five frames in six hold a step).
void BM_LevelFrame(benchmark::State& state) {
  const auto level = static_cast<int32_t>(state.range(0));
  const int64_t ticks = state.range(1);
  const int32_t settle = settleFor(level);
  test::LevelWorld world(shippedContent());
  world.traceOff();
  LevelSize peak;
  double shares = 0.0;
  for (auto _ : state) {
    loadAndSettle(world, level, settle);
    Clock::duration spent{};
    for (int32_t i = 0; i < kFlightFrames; ++i) {
      const auto start = Clock::now();
      flightFrame(world, i, ticks);
      spent += Clock::now() - start;
      const LevelSize now = measureLevel(world);
      if (now.fixtures > peak.fixtures) peak = now;
    }
    const double frameSeconds = std::chrono::duration<double>(spent).count() / kFlightFrames;
    state.SetIterationTime(frameSeconds);
    shares += frameSeconds / kFrameBudget120Hz;
  }
  setSize(state, peak);
  state.counters["share_of_120Hz"] = benchmark::Counter(shares, benchmark::Counter::kAvgIterations);
}

// The flight frame at which the level holds the most fixtures, among those
// after which the bodies stay the same (so that their motion can be replayed).
int32_t fullestFrame(int32_t level) {
  test::LevelWorld world(shippedContent());
  world.traceOff();
  loadAndSettle(world, level, settleFor(level));
  std::vector<int32_t> fixtures;
  std::vector<int32_t> bodies;
  for (int32_t i = 0; i < kFlightFrames; ++i) {
    flightFrame(world, i, kOneStepTicks);
    fixtures.push_back(fixtureCount(world.world().findPhysics<engine::PhysicsWorld>()->box2d()));
    bodies.push_back(world.world().findPhysics<engine::PhysicsWorld>()->box2d().GetBodyCount());
  }
  int32_t best = 0;
  for (int32_t i = 0; i + 1 < kFlightFrames; ++i) {
    if (bodies[i] == bodies[i + 1] && fixtures[i] > fixtures[best]) best = i;
  }
  return best;
}

// The level's bodies and fixtures at the fullest moment of its flight, copied
// into a Box2D world of their own and stepped as the engine steps.
struct BareLevel {
  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<b2Body*> bodies;
  std::vector<BodyPlace> start;
  std::vector<BodyMotion> motion;  // per fixed step, as the game moved them
};

std::unique_ptr<BareLevel> bareLevel(int32_t level) {
  const int32_t at = fullestFrame(level);
  test::LevelWorld world(shippedContent());
  world.traceOff();
  loadAndSettle(world, level, settleFor(level));
  for (int32_t i = 0; i <= at; ++i) flightFrame(world, i, kOneStepTicks);
  auto bare = std::make_unique<BareLevel>();
  b2World& engineWorld = world.world().findPhysics<engine::PhysicsWorld>()->box2d();
  bare->bodies = copyBodies(engineWorld, bare->world);
  bare->start = placesOf(engineWorld);
  flightFrame(world, at + 1, kOneStepTicks);
  bare->motion = motionBetween(bare->start, placesOf(engineWorld));
  return bare;
}

void reportBare(benchmark::State& state, BareLevel& bare) {
  state.counters["bodies"] = bare.world.GetBodyCount();
  state.counters["fixtures"] = fixtureCount(bare.world);
  state.counters["contacts"] = bare.world.GetContactCount();
}

// Standing still: the bodies where the game had them, stepped.
void BM_BareBox2DStep(benchmark::State& state) {
  auto bare = bareLevel(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    bare->world.Step(engine::kPhysicsStepSeconds, 1, 1);
    benchmark::ClobberMemory();
  }
  reportBare(state, *bare);
}

// Moving as the game moves them: each step places every body as the engine
// does (turning ones keep turning; flying ones go back and forth over eight
// steps of their flight, so that they stay among the others), then steps.
void BM_BareBox2DMovingStep(benchmark::State& state) {
  auto bare = bareLevel(static_cast<int32_t>(state.range(0)));
  constexpr int32_t kLeg = 8;
  int64_t step = 0;
  for (auto _ : state) {
    ++step;
    const auto leg = static_cast<float>(step % (2 * kLeg));
    const float along = leg < kLeg ? leg : 2.0f * kLeg - leg;
    for (size_t i = 0; i < bare->bodies.size(); ++i) {
      const BodyMotion& m = bare->motion[i];
      if (m.dx == 0.0f && m.dy == 0.0f && m.dAngle == 0.0f) continue;
      const BodyPlace& p = bare->start[i];
      bare->bodies[i]->SetTransform(b2Vec2(p.x + m.dx * along, p.y + m.dy * along),
                                    p.angle + m.dAngle * static_cast<float>(step));
    }
    bare->world.Step(engine::kPhysicsStepSeconds, 1, 1);
    benchmark::ClobberMemory();
  }
  reportBare(state, *bare);
}

void levels(benchmark::internal::Benchmark* b) {
  b->ArgName("level");
  for (const int32_t level : benchLevels()) b->Arg(level);
}
void levelsAndTicks(benchmark::internal::Benchmark* b) {
  for (const int32_t level : benchLevels()) {
    b->Args({level, kOneStepTicks});
    b->Args({level, 5});
  }
}

// The clock counts only the flight's frames while every iteration also loads
// and settles the level: a short minimum keeps the run to seconds.
BENCHMARK(BM_LevelFrame)
    ->Apply(levelsAndTicks)
    ->ArgNames({"level", "ticks"})
    ->UseManualTime()
    ->MinTime(0.03)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep)->Apply(levels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DMovingStep)->Apply(levels)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rs::bench
