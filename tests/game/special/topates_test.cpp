// The tapped body: one step up, of speed × frame time, in each frame in which
// the pointer button goes down, and none while it is only held.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/colliders.h"
#include "game/field/press_stepper.h"
#include "tests/game/special/special_world.h"

namespace rs::test::special {
namespace {

struct Step {
  bool press;
  int64_t ticks;
  float y;  // the body's position after the frame, counting a move not yet stepped
};

TEST(Topates, MovesOnlyInFramesWherePointerWentDown) {
  SpecialWorld w;
  engine::GameObject& bodyObject = w.world.createObject("Body");
  bodyObject.transform.localPosition = {1.0f, -2.0f, 0.0f};
  bodyObject.addComponent<engine::CircleCollider2D>().radius = 0.3f;
  auto& body = bodyObject.addComponent<engine::Rigidbody2D>();
  auto& tapper = w.world.createObject("Tapper").addComponent<game::Topates>();
  tapper.rigid = std::dynamic_pointer_cast<engine::Rigidbody2D>(body.shared_from_this());
  tapper.speed = 6.0f;

  const std::vector<Step> steps = {
      {false, 5, -2.0f},  // created
      {true, 5, -1.9f},   // 6 × 1/60
      {false, 5, -1.9f},  {false, 5, -1.9f},
      {true, 5, -1.8f},   {true, 5, -1.7f},  // pressed again in the next frame: a second step
      {true, 10, -1.5f},                     // a frame of 1/30 s: 6 × 1/30
      {false, 10, -1.5f},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    // Held the whole time: only the presses count.
    w.world.input().keysHeld.insert("mouse0");
    w.world.input().pointerPressed[0] = steps[i].press;
    w.world.frame(steps[i].ticks);
    EXPECT_NEAR(body.position().y, steps[i].y, 1e-5) << "frame " << i;
    EXPECT_EQ(body.position().x, 1.0f);
  }
  w.frames(2);
  EXPECT_NEAR(bodyObject.transform.position().y, -1.5f, 1e-5);
  // Another pointer button is not the primary one.
  w.world.input().pointerPressed[1] = true;
  w.frames(2);
  EXPECT_NEAR(bodyObject.transform.position().y, -1.5f, 1e-5);
}

}  // namespace
}  // namespace rs::test::special
