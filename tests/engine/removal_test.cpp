// Removal is deferred to the end of the frame: the caller runs on, the object
// stays readable, and a delayed removal lands in the first frame whose game
// time reaches it.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Matches the label with a space on both sides, so "a" does not pick up "1 leaf frame". Entries
// that mention the label further on are matched too: "1 a after destroy b marked" is returned for
// "b" as well as for "a".
std::vector<std::string> entriesOf(const std::string& label) {
  std::vector<std::string> out;
  for (const auto& e : journal()) {
    if (e.find(" " + label + " ") != std::string::npos) out.push_back(e);
  }
  return out;
}

// Compares addresses and never reads through o, so it can be asked about an object that has
// already been removed.
bool present(World& world, const GameObject* o) {
  for (const auto& x : world.objects()) {
    if (x.get() == o) return true;
  }
  return false;
}

TEST(Removal, DestroyInAHookTakesEffectAfterTheFrame) {
  TestWorld w;
  GameObject& doomed = w->createObject("Doomed");
  TestProbe& a = doomed.addComponent<TestProbe>();
  a.label = "a";
  GameObject& leaf = w->createObject("Leaf");
  leaf.transform.setParent(&doomed.transform);
  leaf.addComponent<TestProbe>().label = "leaf";
  TestProbe& b = w->createObject("Witness").addComponent<TestProbe>();
  b.label = "b";
  // Held by the test across the removal without keeping the object alive: afterwards it tests as
  // false, and require() throws instead of handing out null.
  Ref<GameObject> ref(doomed.shared_from_this());

  a.whenFrame = [](TestProbe& self) {
    if (self.frameCount() != 1) return;
    self.destroy(self.gameObject());
    // The caller goes on, and the object and its fields are still there.
    self.note("after destroy " + self.gameObject().name + " " + self.label +
              (self.gameObject().isDestroyed() ? " marked" : " unmarked"));
  };
  b.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() != 1) return;
    GameObject* seen = self.findByName("Doomed");
    self.note(std::string("sees ") + (seen && ref ? ref->name : "nothing"));
  };

  // This call runs frame 0, in which both hooks return early. The next one runs frame 1, where the
  // destroy happens, which is why the expected entries start with 1.
  w.frames(1);
  w.frames(1);
  EXPECT_THAT(journal(), Contains("1 a after destroy Doomed a marked"));
  EXPECT_THAT(journal(), Contains("1 b sees Doomed"));
  EXPECT_FALSE(present(*w, ref.get()));
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref.require(), LookupError);
  EXPECT_EQ(Ref<const GameObject>(ref).get(), nullptr) << "a copy made after the removal";
  EXPECT_EQ(w->findByName("Leaf"), nullptr) << "children go with their parent";
  // Frames 2 and 3 run so that a missing entry means something: the witness still logs in frame 3,
  // so the silence of "a" and "leaf" comes from their removal and not from a stopped world.
  w.frames(2);
  EXPECT_THAT(entriesOf("a"), Not(Contains("2 a frame")));
  EXPECT_THAT(entriesOf("leaf"), Not(Contains("2 leaf frame")));
  EXPECT_THAT(entriesOf("b"), Contains("3 b frame"));
}

struct DelayCase {
  float seconds;
  int64_t removedInFrame;  // the frame at whose end the object goes
};

void PrintTo(const DelayCase& c, std::ostream* os) {
  *os << c.seconds << " s, removed in frame " << c.removedInFrame;
}

class DelayedRemoval : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedRemoval, GoesInTheFirstFrameWhoseTimeReachesTheDelay) {
  const DelayCase c = GetParam();
  TestWorld w;
  GameObject& doomed = w->createObject("Doomed");
  TestProbe& a = doomed.addComponent<TestProbe>();
  a.label = "a";
  a.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() == 0) self.destroy(self.gameObject(), c.seconds);
  };
  // Weak, so that the test does not become an owner. Expiry then proves that the world and
  // everything else have let go of the object.
  std::weak_ptr<GameObject> weak = doomed.weak_from_this();
  // Runs the frames before the due one, with the object alive and unmarked after each; for a case
  // due in frame 0 the loop is skipped. Example: 0.02 s is 6 ticks, so a destroy at tick 5 is due
  // at tick 11. Frame 1 ends at tick 10, too early, and frame 2 at tick 15, so the object goes in
  // frame 2.
  for (int64_t f = 0; f < c.removedInFrame; ++f) {
    w.frames(1);
    ASSERT_FALSE(weak.expired()) << "gone too early, after frame " << f;
    ASSERT_FALSE(weak.lock()->isDestroyed()) << "a delayed removal is not marked before it is due";
  }
  w.frames(1);
  EXPECT_TRUE(weak.expired()) << "still there after frame " << c.removedInFrame;
  // The object still gets its frame hook in the very frame that removes it, so that frame's entry
  // is its last.
  EXPECT_EQ(entriesOf("a").back(), std::to_string(c.removedInFrame) + " a frame");
}

// Frames are 5 ticks of 1/300 s; destroy() is called in frame 0, at tick 5.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedRemoval,
                         ::testing::Values(DelayCase{0.0f, 0}, DelayCase{0.01f, 1},
                                           DelayCase{0.02f, 2}, DelayCase{0.1f, 6},
                                           DelayCase{1.0f, 60}, DelayCase{1.5f, 90}));

TEST(Removal, DestroyedComponentGoesAfterTheFrameAndItsObjectStays) {
  TestWorld w;
  GameObject& o = w->createObject("Holder");
  TestProbe& a = o.addComponent<TestProbe>();
  a.label = "a";
  TestProbe& b = o.addComponent<TestProbe>();
  b.label = "b";
  a.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() != 1) return;
    self.destroy(b);
    self.note("after destroy " + b.label + (b.isDestroyed() ? " marked" : " unmarked"));
  };
  w.frames(3);
  EXPECT_THAT(journal(), Contains("1 a after destroy b marked"));
  // Only b has left the list. The component found is the same a as before, at the same address, so
  // references to the remaining sibling stay valid.
  EXPECT_EQ(o.components().size(), 1u);
  EXPECT_EQ(o.getComponent<TestProbe>(), &a);
  EXPECT_THAT(entriesOf("b"), Not(Contains("2 b frame")));
  EXPECT_THAT(entriesOf("a"), Contains("2 a frame"));
}

// Finds a body through its fixtures, whose user data holds the address of the owning GameObject. A
// body without fixtures is therefore not found, and null means that the object has no collider
// area in the physics world. The world must already have a PhysicsWorld, as the result of
// findPhysics is used unchecked.
b2Body* bodyOf(World& world, const GameObject& o) {
  for (b2Body* body = world.findPhysics<PhysicsWorld>()->box2d().GetBodyList(); body;
       body = body->GetNext()) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      if (f->GetUserData().pointer == reinterpret_cast<uintptr_t>(&o)) return body;
    }
  }
  return nullptr;
}

TEST(Removal, DestroyedRigidbodyLeavesAKinematicBodyWithItsTriggerArea) {
  TestWorld w;
  GameObject& ball = w->createObject("Ball");
  ball.addComponent<CircleCollider2D>().radius = 0.1f;
  Rigidbody2D& rb = ball.addComponent<Rigidbody2D>();
  TestProbe& probe = ball.addComponent<TestProbe>();
  probe.label = "ball";
  GameObject& ring = w->createObject("Ring");
  ring.addComponent<CircleCollider2D>().radius = 0.5f;
  // A second moving body that crosses the ball's area after the ball has stopped being one.
  GameObject& visitor = w->createObject("Visitor");
  visitor.transform.localPosition = {5.0f, 0.0f, 0.0f};
  visitor.addComponent<CircleCollider2D>().radius = 0.1f;
  Rigidbody2D& visitorBody = visitor.addComponent<Rigidbody2D>();

  // Frames 0 to 2 set the baseline: the ball is dynamic and overlaps the ring, so a stay entry is
  // logged. Without it, the later absence of Ring entries would prove nothing.
  w.frames(3);
  ASSERT_EQ(bodyOf(*w, ball)->GetType(), b2_dynamicBody);
  ASSERT_THAT(journal(), Contains("2 ball stay Ring"));

  probe.whenFrame = [&](TestProbe& self) {
    if (self.frameCount() == 3) self.destroy(rb);
  };
  // Frame 3 makes the request and carries it out at its end, so contacts with the ring may still
  // be logged in it. The journal is cleared afterwards, leaving only what the six frames without a
  // Rigidbody2D produce.
  w.frames(1);
  journal().clear();
  w.frames(6);
  b2Body* body = bodyOf(*w, ball);
  ASSERT_NE(body, nullptr) << "the trigger area stays";
  EXPECT_EQ(body->GetType(), b2_kinematicBody);
  EXPECT_NE(body->GetFixtureList(), nullptr);
  EXPECT_EQ(ball.getComponent<Rigidbody2D>(), nullptr);
  EXPECT_THAT(journal(), Not(Contains(::testing::HasSubstr("Ring"))))
      << "two kinematic areas do not touch";

  // Box2D makes contacts only where at least one body is dynamic. The visitor still has its
  // Rigidbody2D, so moving it from x = 5 onto the ball must log a start, which shows that the
  // remaining area still works as a trigger.
  visitorBody.movePosition({0.0f, 0.0f});
  w.frames(2);
  EXPECT_THAT(entriesOf("ball"), Contains(::testing::HasSubstr("start Visitor")));
}

}  // namespace
}  // namespace rs::engine::testing
