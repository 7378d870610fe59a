// Trigger contacts: start once, stay every physics step, never inside one
// object tree, never with removed or switched-off objects, and never missed by
// a small fast ball crossing a thin area. Frames of 1/60 s (5 ticks) against
// 0.02 s physics steps (6 ticks): most frames step once, one in six does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/physics/colliders.h"
#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

int64_t count(const std::string& entry) {
  int64_t n = 0;
  for (const auto& e : journal()) {
    // Entries are "<frame> <label> <what>"; match on "<label> <what>".
    const size_t space = e.find(' ');
    if (e.compare(space + 1, std::string::npos, entry) == 0) ++n;
  }
  return n;
}

// Physics steps run by the end of `frames` frames of 5 ticks.
int64_t stepsAfter(int64_t frames) {
  return frames * 5 / 6;
}

GameObject& area(TestWorld& w, const std::string& name, Vec2 at, float radius) {
  GameObject& o = w->createObject(name);
  o.transform.localPosition = {at.x, at.y, 0.0f};
  o.addComponent<CircleCollider2D>().radius = radius;
  o.addComponent<TestProbe>().label = name;
  return o;
}

GameObject& ball(TestWorld& w, const std::string& name, Vec2 at, float radius) {
  GameObject& o = area(w, name, at, radius);
  o.addComponent<Rigidbody2D>();
  return o;
}

TEST(Contacts, StartOnceThenStayEveryPhysicsStep) {
  TestWorld w;
  GameObject& b = ball(w, "Ball", {0.0f, 0.0f}, 0.2f);
  area(w, "Ring", {0.3f, 0.0f}, 0.5f);
  w.frames(12);
  const int64_t steps = stepsAfter(12);
  ASSERT_EQ(steps, 10);
  EXPECT_EQ(count("Ball start Ring"), 1);
  EXPECT_EQ(count("Ring start Ball"), 1);
  EXPECT_EQ(count("Ball stay Ring"), steps - 1);
  EXPECT_EQ(count("Ring stay Ball"), steps - 1);
  // Frame 0 has no physics step (5 < 6 ticks), so the first contact is in frame 1.
  EXPECT_EQ(journal()[4], "1 Ball start Ring");
  // Frame 6 (ticks 30 to 35) has no step, and so no stay.
  EXPECT_THAT(journal(), Not(Contains("6 Ball stay Ring")));

  // Apart: the stays end; together again: one new start.
  b.getComponent<Rigidbody2D>()->movePosition({3.0f, 0.0f});
  w.frames(3);
  journal().clear();
  w.frames(3);
  EXPECT_EQ(count("Ball stay Ring"), 0);
  b.getComponent<Rigidbody2D>()->movePosition({0.0f, 0.0f});
  w.frames(3);
  EXPECT_EQ(count("Ball start Ring"), 1);
}

TEST(Contacts, NoneInsideOneObjectTree) {
  TestWorld w;
  GameObject& ring = area(w, "Ring", {0.0f, 0.0f}, 1.0f);
  GameObject& surface = area(w, "Surface", {0.0f, 0.0f}, 1.2f);
  surface.transform.setParent(&ring.transform);
  GameObject& stuck = ball(w, "Stuck", {0.9f, 0.0f}, 0.2f);
  stuck.transform.setParent(&surface.transform);
  w.frames(6);
  EXPECT_THAT(journal(), Not(Contains(HasSubstr("start"))));
  EXPECT_THAT(journal(), Not(Contains(HasSubstr("stay"))));
}

TEST(Contacts, BallReparentedUnderTheRingStopsTouchingIt) {
  TestWorld w;
  GameObject& ring = area(w, "Ring", {0.0f, 0.0f}, 1.0f);
  GameObject& b = ball(w, "Ball", {0.9f, 0.0f}, 0.2f);
  area(w, "Other", {1.2f, 0.0f}, 0.2f);
  w.frames(4);
  ASSERT_THAT(journal(), Contains("3 Ball stay Ring"));
  b.transform.setParent(&ring.transform);
  journal().clear();
  w.frames(6);
  EXPECT_EQ(count("Ball stay Ring") + count("Ball start Ring"), 0);
  EXPECT_EQ(count("Ring stay Ball") + count("Ring start Ball"), 0);
  // Touching outside the tree goes on.
  EXPECT_EQ(count("Ball stay Other"), stepsAfter(10) - stepsAfter(4));
}

TEST(Contacts, StopWithRemovedAndSwitchedOffObjects) {
  TestWorld w;
  GameObject& b = ball(w, "Ball", {0.0f, 0.0f}, 0.3f);
  area(w, "Gone", {0.2f, 0.0f}, 0.3f);
  GameObject& off = area(w, "Off", {-0.2f, 0.0f}, 0.3f);
  // Removing from inside a contact handler is safe: removal waits for the frame's end.
  b.getComponent<TestProbe>()->whenContactStay = [&](TestProbe& self, GameObject& other) {
    if (self.frameCount() == 3 && other.name == "Gone") self.destroy(other);
  };
  w.frames(4);
  off.setActive(false);
  journal().clear();
  w.frames(4);
  EXPECT_EQ(count("Ball stay Gone") + count("Ball start Gone"), 0);
  EXPECT_EQ(count("Ball stay Off") + count("Ball start Off"), 0);
  EXPECT_EQ(count("Off stay Ball"), 0);

  off.setActive(true);
  journal().clear();
  w.frames(4);
  EXPECT_EQ(count("Ball start Off"), 1);
  EXPECT_EQ(count("Off start Ball"), 1);
  EXPECT_EQ(b.getComponent<TestProbe>()->label, "Ball");
}

// A hook that adds components to its own object (enough to move the list
// elsewhere in memory) leaves the rest of the object's hooks called for that
// contact; the new ones join from their first step after creation.
TEST(Contacts, AHookThatAddsComponentsLeavesTheOthersCalled) {
  TestWorld w;
  GameObject& b = ball(w, "Ball", {0.0f, 0.0f}, 0.2f);
  b.addComponent<TestProbe>().label = "Second";
  area(w, "Ring", {0.3f, 0.0f}, 0.5f);
  b.getComponent<TestProbe>()->whenContactStart = [](TestProbe& self, GameObject&) {
    for (int i = 0; i < 16; ++i) self.gameObject().addComponent<TestProbe>().label = "Added";
  };
  w.frames(2);
  ASSERT_EQ(count("Ball start Ring"), 1);
  EXPECT_EQ(count("Second start Ring"), 1);
  EXPECT_EQ(count("Added start Ring") + count("Added stay Ring"), 0);
  w.frames(1);
  EXPECT_EQ(count("Added stay Ring"), 16);
  EXPECT_EQ(count("Second stay Ring"), 1);
}

// Box2D's own step is left out while fewer than two balls are in flight;
// the balls' contacts among themselves start and stay as they did, whether
// the ball's area sits on its origin or off it (Box2D then works the ball's
// place out from its mass centre).
class BallsMeet : public ::testing::TestWithParam<float> {};

TEST_P(BallsMeet, AfterOneFlewAlone) {
  TestWorld w;
  GameObject& a = ball(w, "A", {0.0f, 0.0f}, 0.2f);
  a.getComponent<CircleCollider2D>()->offset = {GetParam(), 0.0f};
  GameObject& b = ball(w, "B", {5.0f, 0.0f}, 0.2f);
  b.setActive(false);
  auto& flyA = *a.getComponent<Rigidbody2D>();
  for (int i = 1; i <= 6; ++i) {
    flyA.movePosition({0.03f * static_cast<float>(i), 0.0f});
    w.frames(1);
  }
  EXPECT_EQ(count("A start B"), 0);
  // B comes in where A is: one start, then a stay every step.
  b.transform.localPosition = {0.18f + GetParam(), 0.0f, 0.0f};
  b.setActive(true);
  w.frames(6);
  EXPECT_EQ(count("A start B"), 1);
  EXPECT_EQ(count("B start A"), 1);
  EXPECT_EQ(count("A stay B"), stepsAfter(6) - 1);
  // B goes, A flies alone again, then B flies into it.
  b.setActive(false);
  w.frames(2);
  b.getComponent<Rigidbody2D>()->movePosition({3.0f, 0.0f});
  b.setActive(true);
  w.frames(2);
  journal().clear();
  for (int i = 1; i <= 4; ++i) {
    flyA.movePosition({0.18f + 0.01f * static_cast<float>(i), 0.0f});
    w.frames(1);
  }
  EXPECT_EQ(count("A start B") + count("A stay B"), 0);
  b.getComponent<Rigidbody2D>()->movePosition({0.3f + GetParam(), 0.0f});
  w.frames(2);
  EXPECT_EQ(count("A start B"), 1);
  EXPECT_EQ(count("B start A"), 1);
}

INSTANTIATE_TEST_SUITE_P(AreaOffsets, BallsMeet, ::testing::Values(0.0f, 0.37f));

// Box2D aborts the process on a chain whose neighbouring points are closer
// than its linear slop; content may give such points (a loop that repeats
// its first point, points a few thousandths apart). They touch as the shape
// they draw.
struct NearPointsCase {
  const char* what;
  std::vector<Vec2> points;
  bool loop;
};

void PrintTo(const NearPointsCase& c, std::ostream* os) {
  *os << c.what;
}

class NearPoints : public ::testing::TestWithParam<NearPointsCase> {};

TEST_P(NearPoints, MakeAChainThatStillTouches) {
  TestWorld w;
  ball(w, "Ball", {1.0f, 0.0f}, 0.2f);
  GameObject& line = w->createObject("Line");
  auto& edge = line.addComponent<EdgeCollider2D>();
  edge.points = GetParam().points;
  edge.loop = GetParam().loop;
  line.addComponent<TestProbe>().label = "Line";
  w.frames(3);
  EXPECT_EQ(count("Ball start Line"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NearPoints,
    ::testing::Values(NearPointsCase{"a loop that repeats its first point",
                                     {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}, {0.0f, 0.0f}},
                                     true},
                      NearPointsCase{"a loop whose last point nearly meets its first",
                                     {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}, {0.003f, 0.0f}},
                                     true},
                      NearPointsCase{"neighbours three thousandths apart",
                                     {{0.0f, 0.0f}, {0.003f, 0.0f}, {2.0f, 0.0f}, {1.0f, 1.0f}},
                                     true},
                      NearPointsCase{"an open chain with a doubled point",
                                     {{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 0.0f}},
                                     false}));

// Box2D aborted the process weighing a moving body whose box lies so far
// from it for its size that its corners round onto one another.
TEST(Contacts, AMovingBoxTooFarForItsSizeLeavesTheOthersTouching) {
  TestWorld w;
  GameObject& far = w->createObject("Far");
  far.addComponent<Rigidbody2D>();
  auto& box = far.addComponent<BoxCollider2D>();
  box.size = {1.0f, 2.0f};
  box.offset = {-1e30f, 1.0f};
  box.angle = 30.0f;
  ball(w, "Ball", {0.0f, 0.0f}, 0.2f);
  area(w, "Ring", {0.3f, 0.0f}, 0.5f);
  w.frames(3);
  EXPECT_EQ(count("Ball start Ring"), 1);
}

TEST(Contacts, ColliderAddedToALiveObjectJoinsTheWorld) {
  TestWorld w;
  ball(w, "Ball", {0.0f, 0.0f}, 0.2f);
  GameObject& late = w->createObject("Late");
  late.addComponent<TestProbe>().label = "Late";
  w.frames(3);
  late.addComponent<CircleCollider2D>().radius = 0.5f;
  w.frames(3);
  EXPECT_EQ(count("Ball start Late"), 1);
}

// A ball jumped in one move past an area, so that only the pieces of its
// sweep come near it: a pass that grazes it by a hair starts a contact, one
// that misses it by a hair does not. (An edge has Box2D's skin of 0.01.)
struct Graze {
  bool edge;
  float gap;  // from the ball's path to the area's centre line
  bool meets;
};

void PrintTo(const Graze& g, std::ostream* os) {
  *os << (g.edge ? "an edge " : "a circle ") << g.gap << " from the path";
}

class Grazing : public ::testing::TestWithParam<Graze> {};

TEST_P(Grazing, MeetsWhatTheSweepTouchesOnly) {
  const Graze& g = GetParam();
  TestWorld w;
  GameObject& b = ball(w, "Ball", {0.0f, 0.0f}, 0.1f);
  GameObject& target = w->createObject("Target");
  target.addComponent<TestProbe>().label = "Target";
  if (g.edge) {
    target.addComponent<EdgeCollider2D>().points = {{0.4f, g.gap}, {0.6f, g.gap}};
  } else {
    target.transform.localPosition = {0.5f, g.gap, 0.0f};
    target.addComponent<CircleCollider2D>().radius = 0.1f;
  }
  w.frames(3);
  b.getComponent<Rigidbody2D>()->movePosition({1.0f, 0.0f});
  w.frames(3);
  EXPECT_EQ(count("Ball start Target"), g.meets ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Hairs, Grazing,
                         ::testing::Values(Graze{false, 0.1995f, true},
                                           Graze{false, 0.2005f, false}, Graze{true, 0.1095f, true},
                                           Graze{true, 0.1105f, false},
                                           Graze{true, -0.1095f, true}));

// The areas on a turning ring are placed in Box2D only when something needs
// them: a ball that jumps across one in a single step meets it where the ring
// carries it now, not where it was last placed.
TEST(Contacts, AFastBallMeetsAnAreaWhereItsTurningRingHasItNow) {
  TestWorld w;
  GameObject& ring = w->createObject("Ring");
  GameObject& bar = w->createObject("Bar");
  bar.transform.setParent(&ring.transform, false);
  bar.transform.localPosition = {2.0f, 0.0f, 0.0f};
  bar.addComponent<BoxCollider2D>().size = {0.2f, 1.0f};
  bar.addComponent<TestProbe>().label = "Bar";
  GameObject& b = ball(w, "Ball", {-1.0f, 2.0f}, 0.1f);
  w.frames(3);
  // A quarter turn lays the bar across the ball's path, which it jumps.
  ring.transform.rotate(90.0f);
  b.getComponent<Rigidbody2D>()->movePosition({1.0f, 2.0f});
  w.frames(3);
  EXPECT_EQ(count("Ball start Bar"), 1);
  EXPECT_EQ(count("Bar start Ball"), 1);
}

// An area that stood still for many steps and is then moved by writing its
// fields (as the game does, no setter): the step finds it where it is now,
// meets the resting ball there, and lets it go when it is moved away.
struct DirectWrite {
  const char* what;
  void (*write)(TestWorld& w, Transform& area, bool onto);
};

void PrintTo(const DirectWrite& d, std::ostream* os) {
  *os << d.what;
}

class StillAreaMoved : public ::testing::TestWithParam<DirectWrite> {};

TEST_P(StillAreaMoved, MeetsTheBallWhereItIsNow) {
  TestWorld w;
  ball(w, "Ball", {0.0f, 0.0f}, 0.1f);
  GameObject& area = w->createObject("Area");
  area.transform.localPosition = {3.0f, 0.0f, 0.0f};
  auto& box = area.addComponent<BoxCollider2D>();
  box.size = {0.2f, 0.2f};
  box.offset = {0.0f, 3.0f};  // off the origin, so that a turn moves it
  area.addComponent<TestProbe>().label = "Area";
  w.frames(12);
  ASSERT_EQ(count("Ball start Area"), 0);
  GetParam().write(w, area.transform, true);
  w.frames(2);
  EXPECT_EQ(count("Ball start Area"), 1);
  EXPECT_EQ(count("Area start Ball"), 1);
  GetParam().write(w, area.transform, false);
  w.frames(2);
  journal().clear();
  w.frames(6);
  EXPECT_EQ(count("Ball stay Area") + count("Ball start Area"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StillAreaMoved,
    ::testing::Values(
        DirectWrite{"position",
                    [](TestWorld&, Transform& area, bool onto) {
                      area.localPosition = onto ? Vec3{0.0f, -3.0f, 0.0f} : Vec3{3.0f, 0.0f, 0.0f};
                    }},
        // A quarter turn brings the box from (3, 3) to (0, 0), onto the ball.
        DirectWrite{"rotation", [](TestWorld&, Transform& area,
                                   bool onto) { area.localRotation = onto ? 90.0f : 0.0f; }},
        DirectWrite{"parent", [](TestWorld& w, Transform& area, bool onto) {
                      if (onto) {
                        GameObject& holder = w->createObject("Holder");
                        holder.transform.localPosition = {-3.0f, -3.0f, 0.0f};
                        area.setParent(&holder.transform, false);
                      } else {
                        area.parent()->localPosition = {-3.0f, 5.0f, 0.0f};
                      }
                    }}));

// A small ball moved by movePosition every frame across a thin trigger, at
// every phase of the frame/step beat and every offset within a frame's move.
struct Crossing {
  float speed;  // world units per second
  bool edge;    // a zero-thickness edge instead of a 0.05-thick box
};

void PrintTo(const Crossing& c, std::ostream* os) {
  *os << c.speed << " per second across " << (c.edge ? "an edge" : "a box");
}

// Starts reported to the ball and to the line.
std::pair<int64_t, int64_t> cross(const Crossing& c, int32_t beat, int32_t offset) {
  TestWorld w;
  GameObject& line = w->createObject("Line");
  if (c.edge) {
    line.addComponent<EdgeCollider2D>().points = {{0.0f, -1.0f}, {0.0f, 1.0f}};
  } else {
    line.addComponent<BoxCollider2D>().size = {0.05f, 2.0f};
  }
  line.addComponent<TestProbe>().label = "Line";
  const float perFrame = c.speed / 60.0f;
  const float startX = -1.5f - perFrame * static_cast<float>(offset) / 10.0f;
  GameObject& b = ball(w, "Ball", {startX, 0.3f}, 0.02f);
  b.getComponent<TestProbe>()->whenFrame = [&](TestProbe& self) {
    if (self.frameCount() < beat) return;
    Rigidbody2D& rb = self.gameObject().requireComponent<Rigidbody2D>();
    rb.movePosition(rb.position() + Vec2{c.speed * self.deltaTime(), 0.0f});
  };
  w.frames(beat + static_cast<int32_t>(std::ceil(4.0f / perFrame)) + 4);
  EXPECT_GT(b.transform.position().x, 1.5f);
  return {count("Ball start Line"), count("Line start Ball")};
}

class SensorCrossing : public ::testing::TestWithParam<Crossing> {};

TEST_P(SensorCrossing, AlwaysReportsOneStart) {
  // The 5/6 tick beat repeats every 6 frames; offsets are tenths of a frame's move.
  for (int32_t beat = 0; beat < 6; ++beat) {
    for (int32_t offset = 0; offset < 10; ++offset) {
      SCOPED_TRACE("beat " + std::to_string(beat) + ", offset " + std::to_string(offset));
      const auto [ballStarts, lineStarts] = cross(GetParam(), beat, offset);
      EXPECT_EQ(ballStarts, 1);
      EXPECT_EQ(lineStarts, 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, SensorCrossing,
                         ::testing::Values(Crossing{20.0f, false}, Crossing{20.0f, true},
                                           Crossing{60.0f, false}, Crossing{60.0f, true}),
                         [](const auto& param) {
                           const Crossing& c = param.param;
                           return std::to_string(static_cast<int>(c.speed)) +
                                  (c.edge ? "PerSecondAcrossAnEdge" : "PerSecondAcrossABox");
                         });

}  // namespace
}  // namespace rs::engine::testing
