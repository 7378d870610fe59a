// Rings: how a stuck ball changes the turning, and the two plain turners that
// nothing finds as a ring.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/registry.h"
#include "tests/game/field/field_world.h"
#include "tests/kit/classes.h"

namespace rs::test::field {
namespace {

// Measures how far a ring turns in a frame and how a ball's contact alters that. The table gives,
// for each ball class, the speed before and after one "kontrol" contact, and the test compares the
// turn of the next frame with the new speed times the frame length. The remaining tests cover the
// default speed, a switched-off ring, and the two plain turners, which turn like a ring but must
// get neither its speed changes nor its triggers.
struct SpeedCase {
  const char* ball;
  bool timed;
  float start;
  float after;
};

// Google Test finds this by argument-dependent lookup and shows it for a failing case instead of
// the struct's bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << c.ball << " at " << c.start;
}

class RingSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(RingSpeed, AStickChangesTheTurningFromTheNextFrame) {
  const SpeedCase& c = GetParam();
  // The GM2 ball classes are played with the timed controller, the others with the classic one.
  FieldWorld f({.classic = !c.timed, .timed = c.timed, .ringSpeed = c.start});
  f.addBall(c.ball);
  f.frame();
  EXPECT_NEAR(f.ring->transform.rotation(), c.start * FieldWorld::kFrame, 1e-4);
  f.contact("kontrol");
  // The contact changes the speed at once, before another frame runs. Whole numbers like these are
  // exact in a float, so no tolerance is needed.
  EXPECT_EQ(f.rotator->speed, c.after);
  // Measured from here because the first frame has already turned the ring at the old speed.
  const float before = f.ring->transform.rotation();
  f.frame();
  EXPECT_NEAR(f.ring->transform.rotation() - before, c.after * FieldWorld::kFrame, 1e-4);
  EXPECT_EQ(f.count("error"), 0) << f.run.trace().text();
}

// mantik1 adds 35 whatever the sign, which its two rows show: -150 slows to -115 while 100 rises
// to 135. KTDM1 takes 35 away, and mantik2 only reverses the sign.
INSTANTIATE_TEST_SUITE_P(Ring, RingSpeed,
                         ::testing::Values(SpeedCase{"mantik1", false, -150.0f, -115.0f},
                                           SpeedCase{"mantik1", false, 100.0f, 135.0f},
                                           SpeedCase{"mantik2", false, 120.0f, -120.0f},
                                           SpeedCase{"mantik3", false, 100.0f, -270.0f},
                                           SpeedCase{"KTDM1", false, 100.0f, 65.0f},
                                           SpeedCase{"mantik1GM2", true, -150.0f, -115.0f},
                                           SpeedCase{"mantik2GM2", true, 120.0f, -120.0f},
                                           SpeedCase{"mantik3GM2", true, 100.0f, -270.0f}),
                         [](const auto& p) {
                           const SpeedCase& c = p.param;
                           const auto n = [](float v) {
                             const int i = static_cast<int>(v);
                             // A minus sign is not allowed in a test name, so -150 becomes
                             // "minus150". Fractions are cut off, and two cases that differ only
                             // there would get the same name.
                             return (i < 0 ? "minus" : "") + std::to_string(i < 0 ? -i : i);
                           };
                           return std::string(c.ball) + "_" + n(c.start) + "_to_" + n(c.after);
                         });

TEST(Ring, TakesItsAnimatorAtCreationAndTurnsAtOneHundredByDefault) {
  // Never attached to an object or run, so the value is the class's own default and not the
  // scene's.
  game::Rotator plain;
  EXPECT_EQ(plain.speed, 100.0f);
  FieldWorld f;
  f.frame();
  EXPECT_EQ(f.rotator->anime.get(), f.ringAnimator);
  EXPECT_NEAR(f.ring->transform.rotation(), 100.0f * FieldWorld::kFrame, 1e-4);
}

TEST(Ring, ASwitchedOffRingStandsStill) {
  FieldWorld f;
  f.frame();
  f.rotator->setEnabled(false);
  const float before = f.ring->transform.rotation();
  f.frames(3);
  // Exact equality is right here, as a ring that stands still adds nothing that could be rounded.
  EXPECT_EQ(f.ring->transform.rotation(), before);
}

TEST(Ring, PlainTurnersHaveOnlyASpeed) {
  for (const char* name : {"rotator2", "rotatornegative"}) {
    const engine::ClassInfo* info = rs::test::gameClasses()->find(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_NE(info->field("speed"), nullptr) << name;
    EXPECT_EQ(info->field("anime"), nullptr) << name;
  }
  const engine::ClassInfo* rotator = rs::test::gameClasses()->find("Rotator");
  ASSERT_NE(rotator, nullptr);
  EXPECT_NE(rotator->field("speed"), nullptr);
  EXPECT_NE(rotator->field("anime"), nullptr);
}

// Each plain turner gets an object of its own with an animator, so that a
// trigger sent its way would show.
engine::GameObject& addTurner(FieldWorld& f, const std::string& className, float* speed = nullptr) {
  engine::GameObject& o = f.world.createObject(className + "Ring");
  o.addComponent<engine::Animator>();
  // Made through the registry by name, so the test runs the class that a scene naming it would
  // get.
  std::shared_ptr<engine::Component> made = rs::test::gameClasses()->require(className).make();
  o.addComponent(made);
  auto* turner = dynamic_cast<game::RingTurner*>(made.get());
  // Set before the object's first frame. A null speed keeps the class's default.
  if (turner && speed) turner->speed = *speed;
  return o;
}

TEST(Ring, PlainTurnersTurnLikeARotatorAtOneHundred) {
  FieldWorld f;
  engine::GameObject& two = addTurner(f, "rotator2");
  engine::GameObject& negative = addTurner(f, "rotatornegative");
  f.frames(7);
  const float expected = 7.0f * 100.0f * FieldWorld::kFrame;
  EXPECT_NEAR(f.ring->transform.rotation(), expected, 1e-3);
  // All three add the same step seven times and so round alike, which allows a tighter comparison
  // than the one with the computed angle above.
  EXPECT_FLOAT_EQ(two.transform.rotation(), f.ring->transform.rotation());
  EXPECT_FLOAT_EQ(negative.transform.rotation(), f.ring->transform.rotation());
}

TEST(Ring, NeitherPlainTurnerNegatesItsSpeed) {
  FieldWorld f;
  float speed = -50.0f;
  engine::GameObject& two = addTurner(f, "rotator2", &speed);
  engine::GameObject& negative = addTurner(f, "rotatornegative", &speed);
  f.frames(6);
  EXPECT_NEAR(two.transform.rotation(), -50.0f * 6.0f * FieldWorld::kFrame, 1e-4);
  EXPECT_NEAR(negative.transform.rotation(), -50.0f * 6.0f * FieldWorld::kFrame, 1e-4);
}

TEST(Ring, PlainTurnersReceiveNoSpeedChangeAndNoTrigger) {
  FieldWorld f;
  engine::GameObject& two = addTurner(f, "rotator2");
  engine::GameObject& negative = addTurner(f, "rotatornegative");
  f.addBall("mantik1");
  f.frame();
  f.contact("kucuk");  // the scene's ring speeds up
  f.contact("halka");  // the level fails: "halkabreak" on the ring
  f.frame();
  // The "kucuk" contact added 15 to the default 100, and the failing contact after it left the
  // speed alone.
  EXPECT_EQ(f.rotator->speed, 115.0f);
  for (engine::GameObject* o : {&two, &negative}) {
    EXPECT_EQ(o->getComponent<game::RingTurner>()->speed, 100.0f) << o->name;
    for (const auto& e : f.events("trigger")) EXPECT_NE(e["object"], o->name);
  }
  // Shows that the trigger really was sent, without which its absence on the plain turners would
  // prove nothing.
  bool ringBroke = false;
  for (const auto& e : f.events("trigger")) {
    if (e["object"] == "Ring" && e["trigger"] == "halkabreak") ringBroke = true;
  }
  EXPECT_TRUE(ringBroke);
}

}  // namespace
}  // namespace rs::test::field
