// The ring stopper and the contact marker.
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/scene/registry.h"
#include "game/field/ring_stopper.h"
#include "game/field/ring_touch.h"
#include "game/field/rings.h"
#include "tests/game/special/special_world.h"
#include "tests/kit/classes.h"

namespace rs::test::special {
namespace {

game::Rotator& ring(engine::World& world, const std::string& name, float speed) {
  game::Rotator& r = world.createObject(name).addComponent<game::Rotator>();
  r.speed = speed;
  return r;
}

// Looks the operation up by name in the class registry, as a scene's binding would, and calls it
// inside a frame step. A failed ASSERT_NE returns from this helper only, so the calling test would
// go on.
void callOperation(SpecialWorld& w, engine::Component& target, const std::string& cls,
                   const std::string& op) {
  const auto* binding = rs::test::gameClasses()->require(cls).operation(op);
  ASSERT_NE(binding, nullptr) << cls << "." << op;
  w.frameCalling([&] { binding->call(target, ""); });
}

TEST(Extralar, HalkadurdurStopsOnlyTheFirstRing) {
  SpecialWorld w;
  // Creation order matters here: this ring is made first and is the one expected to stop.
  game::Rotator& first = ring(w.world, "Ring", 100.0f);
  game::Rotator& second = ring(w.world, "Ring2", 50.0f);
  auto& stopper = w.world.createObject("Stopper").addComponent<game::Extralar>();
  w.frame();
  callOperation(w, stopper, "Extralar", "halkadurdur");
  EXPECT_EQ(first.speed, 0.0f);
  EXPECT_EQ(second.speed, 50.0f);
  // Angles are read after the stopping frame, so the three frames below are measured alone. The
  // second ring should gain 50 × 3 / 60 = 2.5.
  const float at = first.transform().rotation();
  const float secondAt = second.transform().rotation();
  w.frames(3);
  EXPECT_EQ(first.transform().rotation(), at);
  EXPECT_NEAR(second.transform().rotation(), secondAt + 50.0f * 3.0f / 60.0f, 1e-3);
}

TEST(Extralar, WithoutARingTheCallEndsInTheGuard) {
  SpecialWorld w;
  auto& stopper = w.world.createObject("Stopper").addComponent<game::Extralar>();
  w.frame();
  callOperation(w, stopper, "Extralar", "halkadurdur");
  // The call runs in a frame step, so its failure arrives as one traced error event rather than as
  // an exception in the test.
  const auto errors = w.events("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["message"], "no Rotator in the scene");
}

// The marker rides a moving body through a forbidden surface, then onto a rim.
TEST(Halkakodlari, DegdiOnceARimIsTouchedAndNeverCleared) {
  SpecialWorld w;
  engine::GameObject& marker = w.world.createObject("Marker");
  marker.addComponent<engine::CircleCollider2D>().radius = 0.2f;
  auto& body = marker.addComponent<engine::Rigidbody2D>();
  auto& flag = marker.addComponent<game::halkakodlari>();
  // The wall keeps the default position, the same as the marker's, so the two overlap from the
  // start. The rim is 5 away, well beyond the combined radius of 0.7.
  engine::GameObject& wall = w.world.createObject("Wall");
  wall.tag = "halka";
  wall.addComponent<engine::CircleCollider2D>().radius = 0.5f;
  engine::GameObject& rim = w.world.createObject("Rim");
  rim.tag = "kontrol";
  rim.transform.localPosition = {5.0f, 0.0f, 0.0f};
  rim.addComponent<engine::CircleCollider2D>().radius = 0.5f;

  w.frames(4);
  EXPECT_FALSE(flag.degdi);
  body.movePosition({5.0f, 0.0f});
  // A frame of 1/60 s may hold no 0.02 s physics step, but two in a row hold at least one, so the
  // move takes effect.
  w.frames(2);
  EXPECT_TRUE(flag.degdi);
  // Carries the marker away from the rim to show that the flag outlasts the contact.
  body.movePosition({-5.0f, 0.0f});
  w.frames(3);
  EXPECT_TRUE(flag.degdi);
}

}  // namespace
}  // namespace rs::test::special
