#pragma once

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/trace/null_stream.h"
#include "tests/kit/test_session.h"

class b2Body;
class b2World;

namespace rs::engine {
class PhysicsWorld;
}

namespace rs::bench {

using engine::NullStream;

std::string shippedContent();

// Level scenes of the shipped content are 1 .. levelCount().
int32_t levelCount();
// The levels a run measures: RS_BENCH_LEVELS=all, or a list ("3,17,42");
// by default level 1 and every tenth level. (Chosen when the benchmarks are
// registered, before the game's settings exist: no level is played for it.)
std::vector<int32_t> benchLevels();

// What the level holds once its scene is built: the level with the most
// physics shapes is the heaviest to step.
struct LevelSize {
  int32_t objects = 0;
  int32_t bodies = 0;
  int32_t fixtures = 0;
};
LevelSize measureLevel(test::LevelWorld& level);

// Loads the level and lets it run `settleFrames` frames before the first tap.
void loadAndSettle(test::LevelWorld& level, int32_t index, int32_t settleFrames);
// The first wait before the taps (in frames, from 30 up) that lets a whole
// flight go by without a failure: the ring's pins turn, and some starting
// angles put a pin in the first ball's way.
int32_t cleanSettleFrames(int32_t index);

// A flight: two taps a quarter of a second apart, so that two balls are in
// the air together for most of its frames and the first one sticks in it.
constexpr int32_t kFlightFrames = 36;
constexpr int32_t kSecondTapFrame = 15;
// One frame of a flight, `frameIndex` counted from the first tap.
void flightFrame(test::LevelWorld& level, int32_t frameIndex, int64_t ticks);
// Frames that hold exactly one fixed physics step (0.02 s).
constexpr int64_t kOneStepTicks = 6;

// A copy of every body and fixture of `from`, as bare Box2D: same types,
// places, flags and shapes, every body that takes part in contacts enabled
// (the engine keeps its kinematic ones out of Box2D's broad phase). Returns
// the copies in the order of `from`'s list.
std::vector<b2Body*> copyBodies(engine::PhysicsWorld& from, b2World& to);
int32_t fixtureCount(b2World& world);

// How each body of a world moved in one frame, in the order of its list.
struct BodyMotion {
  float dx = 0.0f;
  float dy = 0.0f;
  float dAngle = 0.0f;
};
struct BodyPlace {
  float x = 0.0f;
  float y = 0.0f;
  float angle = 0.0f;
};
std::vector<BodyPlace> placesOf(b2World& world);
std::vector<BodyMotion> motionBetween(const std::vector<BodyPlace>& before,
                                      const std::vector<BodyPlace>& after);

}  // namespace rs::bench
