// The kick-back motion at 60 frames per second: a straight push over 0.023 s,
// then a quadratic ease-out over 0.35 s back to rest; two hits run side by side.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/scene/registry.h"
#include "game/field/pushing_spawner.h"
#include "tests/game/special/special_world.h"
#include "tests/kit/classes.h"

namespace rs::test::special {
namespace {

using engine::Vec3;

constexpr Vec3 kRest{2.0f, 3.0f, 0.5f};
constexpr float kFrame = SpecialWorld::kFrame;

struct Spawner {
  explicit Spawner(SpecialWorld& w) : world(w) {
    object = &w.world.createObject("Spawner");
    object->transform.localPosition = kRest;
    spawner = &object->addComponent<game::PushingSpawner>();
    w.frame();  // created: its rest is where it stands now
  }
  // A hit as a scene binds it: the operation by name, from a frame step.
  void hit() {
    const auto* op = rs::test::gameClasses()->require("PushingSpawner").operation("gotHit");
    ASSERT_NE(op, nullptr);
    world.frameCalling([&] { op->call(*spawner, ""); });
  }
  float drop() const { return object->transform.position().y - kRest.y; }

  SpecialWorld& world;
  engine::GameObject* object = nullptr;
  game::PushingSpawner* spawner = nullptr;
};

// How far below rest one motion holds the object `frames` frames after the
// frame of the hit.
float expectedDrop(int frames) {
  if (frames == 0) return 0.0f;
  if (frames == 1) return -1.5f * kFrame / 0.023f;
  const float s = static_cast<float>(frames - 2) * kFrame / 0.35f;
  if (s >= 1.0f) return 0.0f;
  return -1.5f * (1.0f - s) * (1.0f - s);
}

TEST(PushingSpawner, KickBackFollowsPushAndEaseOut) {
  SpecialWorld w;
  Spawner s(w);
  s.hit();
  EXPECT_NEAR(s.drop(), 0.0f, 1e-6) << "the frame of the hit leaves it at rest";
  const auto started = w.events("routine");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["name"], "Pushing");
  EXPECT_EQ(started[0]["object"], "Spawner");

  w.frame();
  EXPECT_NEAR(s.drop(), -1.09f, 0.01f);
  w.frame();
  EXPECT_NEAR(s.drop(), -1.5f, 1e-5);
  for (int f = 3; f <= 23; ++f) {
    w.frame();
    EXPECT_NEAR(s.drop(), expectedDrop(f), 1e-4) << "frame " << f << " after the hit";
    EXPECT_EQ(s.object->transform.position().x, kRest.x);
    EXPECT_EQ(s.object->transform.position().z, kRest.z);
  }
  // 0.35 s of return after the full push: at rest, and the motion is over.
  w.frame();
  EXPECT_EQ(s.object->transform.position(), kRest);
  EXPECT_EQ(w.world.routineCount(), 0u);
}

TEST(PushingSpawner, TwoHitsRunTwoMotionsAndEndAtRest) {
  SpecialWorld w;
  Spawner s(w);
  s.hit();
  w.frames(9);
  s.hit();  // 10 frames (0.17 s) after the first, while it still returns
  EXPECT_EQ(w.world.routineCount(), 2u);
  w.frame();
  // Both motions write every frame; the later one writes last here.
  EXPECT_NEAR(s.drop(), expectedDrop(1), 1e-4);
  w.frames(14);  // 25 frames after the first hit: it has ended
  EXPECT_EQ(w.world.routineCount(), 1u);
  EXPECT_NEAR(s.drop(), expectedDrop(15), 1e-4);
  EXPECT_LT(s.drop(), -0.01f);
  w.frames(10);
  EXPECT_EQ(w.world.routineCount(), 0u);
  EXPECT_EQ(s.object->transform.position(), kRest);
}

}  // namespace
}  // namespace rs::test::special
