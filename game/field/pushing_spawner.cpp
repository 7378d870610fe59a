#include "game/field/pushing_spawner.h"

#include <algorithm>

#include "engine/scene/class_builder.h"
#include "game/field/field_classes.h"
#include "game/vocabulary/names.h"

namespace rs::game {

namespace {

constexpr float kPushSeconds = 0.023f;
constexpr float kReturnSeconds = 0.35f;
constexpr engine::Vec3 kPush{0.0f, -1.5f, 0.0f};

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void PushingSpawner::onCreate() {
  initialPos = transform().position();
}

void PushingSpawner::gotHit() {
  startRoutine(Pushing(), routine::kPushing);
}

engine::Routine PushingSpawner::Pushing() {
  // "Now" is the game clock, one value for the whole frame, so a motion's
  // steps fall on frame times and not on when in the frame it runs.
  float startTime = time();
  float duration = kPushSeconds;
  const engine::Vec3 upPos = initialPos + kPush;
  for (;;) {
    const float now = time();
    if (now >= startTime + duration) {
      startTime = now;
      duration = kReturnSeconds;
      break;
    }
    transform().setPosition(initialPos +
                            (upPos - initialPos) * clamp01((now - startTime) / duration));
    co_await engine::nextFrame();
  }
  for (;;) {
    const float now = time();
    if (now >= startTime + duration) break;
    // Quadratic ease-out: fast off the bottom, slow into rest.
    const float s = (now - startTime) / duration;
    const float k = clamp01(1.0f - (s - 1.0f) * (s - 1.0f));
    transform().setPosition(upPos + (initialPos - upPos) * k);
    co_await engine::nextFrame();
  }
  transform().setPosition(initialPos);
}

void registerPushingSpawner(engine::Registry& registry) {
  engine::registerClass<PushingSpawner>(
      registry, [](auto& b) { b.operation("gotHit", &PushingSpawner::gotHit); });
}

}  // namespace rs::game
