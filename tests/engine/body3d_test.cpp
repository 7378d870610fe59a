// The small 3D body: pushes act through one physics step in proportion to the
// mass, and boxes report only the step in which they begin to overlap, to both
// objects, never within one object tree and never between two bodiless boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/physics3d/body3d.h"
#include "engine/scene/content.h"
#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

class Collisions3D final : public Component {
  RS_COMPONENT(Collisions3D)
 public:
  std::vector<std::string> seen;
  void onCollisionStart3D(GameObject& other) override { seen.push_back(other.name); }
};

GameObject& boxObject(World& world, const std::string& name, Vec3 at, bool body) {
  GameObject& o = world.createObject(name);
  o.transform.localPosition = at;
  o.addComponent<BoxCollider3D>();
  if (body) o.addComponent<Rigidbody3D>();
  o.addComponent<Collisions3D>();
  return o;
}

std::vector<std::string>& seen(GameObject& o) {
  return o.requireComponent<Collisions3D>().seen;
}

TEST(Body3D, PushActsThroughOneStepAndScalesWithMass) {
  TestWorld w;
  GameObject& o = w.world.createObject("Body");
  Rigidbody3D& body = o.addComponent<Rigidbody3D>();
  body.mass = 2.0f;
  w.frames(1);  // created; 5 ticks: no physics step yet

  // Two pushes before one step add up; the step uses them up.
  body.addForce({3.0f, 0.0f, 0.0f});
  body.addForce({1.0f, 0.0f, -2.0f});
  w.frames(1);  // ticks 5..10: one step of 0.02 s
  EXPECT_NEAR(body.velocity.x, 4.0f * 0.02f / 2.0f, 1e-6);
  EXPECT_NEAR(body.velocity.z, -2.0f * 0.02f / 2.0f, 1e-6);
  EXPECT_NEAR(o.transform.position().x, 0.04f * 0.02f, 1e-7);
  EXPECT_EQ(body.pendingForce(), (Vec3{}));

  // No further push: it keeps its velocity and goes on moving.
  const float x = o.transform.position().x;
  w.frames(1);
  EXPECT_NEAR(body.velocity.x, 0.04f, 1e-6);
  EXPECT_NEAR(o.transform.position().x, x + 0.04f * 0.02f, 1e-6);
  EXPECT_EQ(o.transform.position().y, 0.0f);
}

TEST(Body3D, OverlapStartsOnceOnBothSidesAndAgainAfterParting) {
  TestWorld w;
  GameObject& mover = boxObject(w.world, "Mover", {0.5f, 0.0f, 0.0f}, true);
  GameObject& wall = boxObject(w.world, "Wall", {0.0f, 0.0f, 0.0f}, false);
  w.frames(6);
  EXPECT_EQ(seen(mover), std::vector<std::string>{"Wall"});
  EXPECT_EQ(seen(wall), std::vector<std::string>{"Mover"});

  mover.transform.localPosition = {5.0f, 0.0f, 0.0f};
  w.frames(3);
  mover.transform.localPosition = {0.0f, 0.9f, 0.0f};
  w.frames(3);
  EXPECT_EQ(seen(mover), (std::vector<std::string>{"Wall", "Wall"}));
  EXPECT_EQ(seen(wall), (std::vector<std::string>{"Mover", "Mover"}));
}

TEST(Body3D, NoStartForFacesTreesBodilessPairsOrInactiveObjects) {
  TestWorld w;
  // Unit boxes whose faces meet do not overlap.
  GameObject& touching = boxObject(w.world, "Touching", {1.0f, 0.0f, 0.0f}, true);
  boxObject(w.world, "Face", {0.0f, 0.0f, 0.0f}, false);
  // Two boxes without a body never report, even when they overlap.
  GameObject& still = boxObject(w.world, "Still", {10.0f, 0.0f, 0.0f}, false);
  boxObject(w.world, "Still2", {10.2f, 0.0f, 0.0f}, false);
  // A child never touches its parent.
  GameObject& parent = boxObject(w.world, "Parent", {20.0f, 0.0f, 0.0f}, true);
  GameObject& child = boxObject(w.world, "Child", {0.0f, 0.0f, 0.0f}, false);
  child.transform.setParent(&parent.transform, false);
  // Switched off: no report until it is on again.
  GameObject& off = boxObject(w.world, "Off", {30.0f, 0.0f, 0.0f}, true);
  boxObject(w.world, "Target", {30.3f, 0.0f, 0.0f}, false);
  off.setActive(false);
  w.frames(6);
  EXPECT_TRUE(seen(touching).empty());
  EXPECT_TRUE(seen(still).empty());
  EXPECT_TRUE(seen(parent).empty());
  EXPECT_TRUE(seen(off).empty());

  off.setActive(true);
  w.frames(3);
  EXPECT_EQ(seen(off), std::vector<std::string>{"Target"});
}

TEST(Body3D, BoxFollowsOffsetAndScale) {
  TestWorld w;
  GameObject& mover = boxObject(w.world, "Mover", {0.0f, 0.0f, 0.0f}, true);
  GameObject& far = boxObject(w.world, "Far", {3.0f, 0.0f, 0.0f}, false);
  w.frames(3);
  EXPECT_TRUE(seen(mover).empty());
  // Offset 1 scaled by 2: the box is centred at x = 2 with half-size 1, so it
  // reaches the far box's edge at 2.5.
  mover.requireComponent<BoxCollider3D>().offset = {1.0f, 0.0f, 0.0f};
  mover.transform.localScale = {2.0f, 2.0f, 2.0f};
  w.frames(3);
  EXPECT_EQ(seen(far), std::vector<std::string>{"Mover"});
}

TEST(Body3D, SceneGivesMassAndRefusesOneOfZero) {
  auto content = openFixture("engine/body3d");
  const auto objects = content->buildScene(0);
  ASSERT_FALSE(objects.empty());
  EXPECT_EQ(objects[0]->requireComponent<Rigidbody3D>().mass, 1.0f);
  EXPECT_EQ(objects[1]->requireComponent<BoxCollider3D>().size, (Vec3{1.0f, 1.0f, 1.0f}));
  try {
    content->buildScene(1);
    FAIL() << "a mass of 0 loaded";
  } catch (const LoadError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("bad_mass.json"), std::string::npos) << what;
    EXPECT_NE(what.find("Tester"), std::string::npos) << what;
    EXPECT_NE(what.find("mass must be above 0"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace rs::engine::testing
