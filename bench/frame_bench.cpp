// One headless frame of a level with balls in flight, against a bare Box2D
// world that holds the same bodies and shapes, stepped once, and against the
// floor: the same balls' overlap tests with the ring's areas alone.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "bench/level_setup.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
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
  engine::PhysicsWorld& physics = *world.world().findPhysics<engine::PhysicsWorld>();
  bare->bodies = copyBodies(physics, bare->world);
  bare->start = placesOf(physics.box2d());
  flightFrame(world, at + 1, kOneStepTicks);
  // Asked again: the engine places a carried body's Box2D transform when it
  // is read.
  bare->motion = motionBetween(bare->start, placesOf(physics.box2d()));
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

// The floor: the overlap tests a step of the flight needs and nothing else.
// At the fullest moment of the level's flight, every ball in the air is
// tested against every area carried by an object tree (the ring's rim, pins
// and stuck balls), in the frame of the tree's root, where those areas stand
// still: each step moves the roots (the ring turning) and the balls as the
// game moved them, finds the areas whose boxes meet a ball's in a tree of
// root-local boxes, and runs Box2D's sensor test (`b2TestOverlap`) on those
// shapes. No engine, no components, no Box2D world.
struct FloorLevel {
  struct Area {
    const b2Shape* shape;
    int32 child;
    b2Transform inRoot;
  };
  struct Root {
    b2Transform start;
    BodyMotion motion;
    b2DynamicTree tree;
    std::vector<Area> areas;
  };
  struct Flying {
    const b2Shape* shape;
    b2Transform start;
    BodyMotion motion;
  };
  b2BlockAllocator shapes;
  std::vector<b2Shape*> owned;
  std::vector<std::unique_ptr<Root>> roots;
  std::vector<Flying> balls;

  FloorLevel() = default;
  FloorLevel(const FloorLevel&) = delete;
  FloorLevel& operator=(const FloorLevel&) = delete;
  ~FloorLevel() {
    for (b2Shape* shape : owned) shape->~b2Shape();
  }
  const b2Shape* keep(const b2Shape& shape) {
    owned.push_back(shape.Clone(&shapes));
    return owned.back();
  }
};

b2Transform placed(const BodyPlace& p) {
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(p.angle));
}

BodyPlace placeOf(const engine::Transform& t) {
  const engine::Vec3 at = t.position();
  return {at.x, at.y, engine::degToRad(t.rotation())};
}

// The flight frame with the most balls in the air (then the most fixtures),
// among those after which the bodies stay the same.
int32_t busiestFrame(int32_t level) {
  test::LevelWorld world(shippedContent());
  world.traceOff();
  loadAndSettle(world, level, settleFor(level));
  engine::PhysicsWorld& physics = *world.world().findPhysics<engine::PhysicsWorld>();
  std::vector<std::array<int32_t, 3>> seen;  // balls, fixtures, bodies
  for (int32_t i = 0; i < kFlightFrames; ++i) {
    flightFrame(world, i, kOneStepTicks);
    int32_t flying = 0;
    for (b2Body* b = physics.box2d().GetBodyList(); b; b = b->GetNext()) {
      flying += b->GetType() == b2_dynamicBody && physics.inPlay(*b);
    }
    seen.push_back({flying, fixtureCount(physics.box2d()), physics.box2d().GetBodyCount()});
  }
  int32_t best = 0;
  for (int32_t i = 0; i + 1 < kFlightFrames; ++i) {
    if (seen[i][2] != seen[i + 1][2]) continue;
    if (seen[i][0] > seen[best][0] || (seen[i][0] == seen[best][0] && seen[i][1] > seen[best][1])) {
      best = i;
    }
  }
  return best;
}

std::unique_ptr<FloorLevel> floorLevel(int32_t level) {
  const int32_t at = busiestFrame(level);
  test::LevelWorld world(shippedContent());
  world.traceOff();
  loadAndSettle(world, level, settleFor(level));
  for (int32_t i = 0; i <= at; ++i) flightFrame(world, i, kOneStepTicks);
  engine::PhysicsWorld& physics = *world.world().findPhysics<engine::PhysicsWorld>();
  auto floor = std::make_unique<FloorLevel>();
  struct Seen {
    engine::GameObject* object;
    BodyPlace before;
    size_t index;  // into balls or roots
  };
  std::vector<Seen> balls;
  std::map<engine::Transform*, Seen> roots;
  for (b2Body* b = physics.box2d().GetBodyList(); b; b = b->GetNext()) {
    if (!physics.inPlay(*b) || !b->GetFixtureList()) continue;
    auto* object =
        reinterpret_cast<engine::GameObject*>(b->GetFixtureList()->GetUserData().pointer);
    if (b->GetType() == b2_dynamicBody) {
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        floor->balls.push_back({floor->keep(*f->GetShape()), b->GetTransform(), {}});
      }
      balls.push_back({object, placeOf(object->transform), floor->balls.size() - 1});
      continue;
    }
    engine::Transform& root = object->transform.root();
    auto it = roots.find(&root);
    if (it == roots.end()) {
      floor->roots.push_back(std::make_unique<FloorLevel::Root>());
      floor->roots.back()->start = placed(placeOf(root));
      it = roots.emplace(&root, Seen{&root.gameObject(), placeOf(root), floor->roots.size() - 1})
               .first;
    }
    FloorLevel::Root& r = *floor->roots[it->second.index];
    const b2Transform inRoot = b2MulT(r.start, b->GetTransform());
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        r.areas.push_back({floor->keep(*f->GetShape()), child, inRoot});
      }
    }
  }
  for (auto& r : floor->roots) {
    for (FloorLevel::Area& a : r->areas) {
      b2AABB box;
      a.shape->ComputeAABB(&box, a.inRoot, a.child);
      r->tree.CreateProxy(box, &a);
    }
  }
  flightFrame(world, at + 1, kOneStepTicks);
  auto motion = [](const BodyPlace& before, const BodyPlace& after) {
    return motionBetween({before}, {after}).front();
  };
  for (const Seen& b : balls) {
    floor->balls[b.index].motion = motion(b.before, placeOf(b.object->transform));
  }
  for (const auto& [root, seen] : roots) {
    floor->roots[seen.index]->motion = motion(seen.before, placeOf(*root));
  }
  return floor;
}

// With arg 1 = 0 every ball is tested against every carried area, boxes or
// not (the floor as first measured); with 1 only against those whose boxes
// meet its own.
void BM_RingFrameFloor(benchmark::State& state) {
  auto floor = floorLevel(static_cast<int32_t>(state.range(0)));
  const bool cull = state.range(1) != 0;
  constexpr int32_t kLeg = 8;
  int64_t step = 0;
  int64_t tests = 0;
  int64_t touching = 0;
  struct Found {
    const b2DynamicTree* tree;
    std::vector<const FloorLevel::Area*>* out;
    bool QueryCallback(int32 proxy) {
      out->push_back(static_cast<const FloorLevel::Area*>(tree->GetUserData(proxy)));
      return true;
    }
  };
  std::vector<const FloorLevel::Area*> found;
  for (auto _ : state) {
    ++step;
    const auto leg = static_cast<float>(step % (2 * kLeg));
    const float along = leg < kLeg ? leg : 2.0f * kLeg - leg;
    for (const auto& r : floor->roots) {
      const float s = static_cast<float>(step);
      const b2Transform rootXf(
          b2Vec2(r->start.p.x + r->motion.dx * s, r->start.p.y + r->motion.dy * s),
          b2Rot(r->start.q.GetAngle() + r->motion.dAngle * s));
      for (const FloorLevel::Flying& ball : floor->balls) {
        const b2Transform ballXf(b2Vec2(ball.start.p.x + ball.motion.dx * along,
                                        ball.start.p.y + ball.motion.dy * along),
                                 ball.start.q);
        const b2Transform local = b2MulT(rootXf, ballXf);
        b2AABB box;
        ball.shape->ComputeAABB(&box, local, 0);
        found.clear();
        if (cull) {
          Found visitor{&r->tree, &found};
          r->tree.Query(&visitor, box);
        } else {
          for (const FloorLevel::Area& a : r->areas) found.push_back(&a);
        }
        for (const FloorLevel::Area* a : found) {
          ++tests;
          touching += b2TestOverlap(a->shape, a->child, ball.shape, 0, a->inRoot, local);
        }
      }
    }
    benchmark::DoNotOptimize(touching);
  }
  size_t areas = 0;
  for (const auto& r : floor->roots) areas += r->areas.size();
  state.counters["balls"] = static_cast<double>(floor->balls.size());
  state.counters["areas"] = static_cast<double>(areas);
  state.counters["tests_per_step"] =
      benchmark::Counter(static_cast<double>(tests), benchmark::Counter::kAvgIterations);
}

void levels(benchmark::internal::Benchmark* b) {
  b->ArgName("level");
  for (const int32_t level : benchLevels()) b->Arg(level);
}
void levelsAndCulling(benchmark::internal::Benchmark* b) {
  b->ArgNames({"level", "cull"});
  for (const int32_t level : benchLevels()) {
    b->Args({level, 0});
    b->Args({level, 1});
  }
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
BENCHMARK(BM_RingFrameFloor)->Apply(levelsAndCulling)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rs::bench
