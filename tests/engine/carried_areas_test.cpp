// Areas carried by a moving tree (a turning ring's rim and pins) are indexed in
// the frame of the tree's root. Whatever the root, its children and the ball
// do, a ball touches exactly the areas its geometry says: here a ball jumps to
// a new place every step, the ring turns, one pin slides about inside the ring
// and another slides and hops between the ring and a second turning tree,
// where it is the only area.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>

#include "engine/physics/colliders.h"
#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

constexpr float kBall = 0.2f;
constexpr float kRim = 1.6f;
constexpr int32_t kRimSegments = 64;
// Box2D's edges are 0.01 thick.
constexpr float kEdge = 0.01f;
constexpr float kPin = 0.25f;
// Closer than this to an edge of the answer, a place is not judged.
constexpr float kUnsure = 0.02f;

struct Lcg {
  uint32_t state = 12345u;
  float next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

Vec2 local(const GameObject& frame, Vec2 world) {
  const Vec3 at = frame.transform.position();
  const float a = frame.transform.rotation() * std::numbers::pi_v<float> / 180.0f;
  const float dx = world.x - at.x;
  const float dy = world.y - at.y;
  return {std::cos(a) * dx + std::sin(a) * dy, -std::sin(a) * dx + std::cos(a) * dy};
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const Vec2 ap = p - a;
  const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return (ap - ab * t).length();
}

// How far the ball's centre is from touching, negative when inside: a
// circle's distance, or the rim's (a closed chain of segments).
float rimGap(const GameObject& rim, Vec2 ball) {
  const Vec2 p = local(rim, ball);
  float best = 1e9f;
  for (int32_t i = 0; i < kRimSegments; ++i) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRimSegments;
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kRimSegments;
    best = std::min(best, segmentDistance(p, {kRim * std::cos(a0), kRim * std::sin(a0)},
                                          {kRim * std::cos(a1), kRim * std::sin(a1)}));
  }
  return best - kBall - kEdge;
}

float circleGap(const GameObject& pin, Vec2 ball) {
  const Vec3 at = pin.transform.position();
  return (Vec2{at.x, at.y} - ball).length() - kBall - kPin;
}

// The ring's rim, a loop of kRimSegments edges of radius kRim, as a child of `ring`.
GameObject& addRim(TestWorld& w, GameObject& ring) {
  GameObject& rim = w->createObject("Rim");
  rim.transform.setParent(&ring.transform, false);
  auto& edge = rim.addComponent<EdgeCollider2D>();
  edge.loop = true;
  for (int32_t i = 0; i < kRimSegments; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRimSegments;
    edge.points.push_back({kRim * std::cos(a), kRim * std::sin(a)});
  }
  return rim;
}

TEST(CarriedAreas, ABallTouchesWhatItsGeometrySaysWhileItsCarriersMove) {
  TestWorld w;
  GameObject& ring = w->createObject("Ring");
  ring.transform.localPosition = {0.5f, 4.5f, 0.0f};
  GameObject& rim = addRim(w, ring);
  GameObject& slider = w->createObject("Slider");
  slider.transform.setParent(&ring.transform, false);
  slider.transform.localPosition = {1.0f, 0.5f, 0.0f};
  slider.addComponent<CircleCollider2D>().radius = kPin;
  GameObject& other = w->createObject("Other");
  other.transform.localPosition = {-1.5f, 3.0f, 0.0f};
  GameObject& hopper = w->createObject("Hopper");
  hopper.transform.setParent(&ring.transform, false);
  hopper.transform.localPosition = {-0.8f, -0.9f, 0.0f};
  hopper.addComponent<CircleCollider2D>().radius = kPin;

  GameObject& ball = w->createObject("Ball");
  ball.addComponent<CircleCollider2D>().radius = kBall;
  ball.addComponent<Rigidbody2D>();
  std::set<std::string> touched;
  auto& probe = ball.addComponent<TestProbe>();
  probe.whenContactStart = [&](TestProbe&, GameObject& o) { touched.insert(o.name); };
  probe.whenContactStay = [&](TestProbe&, GameObject& o) { touched.insert(o.name); };
  w.frames(1, 6);

  Lcg random;
  std::map<std::string, int32_t> judged;
  std::map<std::string, int32_t> hits;
  for (int32_t step = 0; step < 3000; ++step) {
    ring.transform.rotate(23.7f);
    other.transform.rotate(-11.3f);
    Vec3& s = slider.transform.localPosition;
    s.x = std::clamp(s.x + random.next(-0.08f, 0.08f), -1.2f, 1.2f);
    s.y = std::clamp(s.y + random.next(-0.08f, 0.08f), -1.2f, 1.2f);
    // The hopper drifts too, also while it is the only area of its tree.
    Vec3& h = hopper.transform.localPosition;
    h.x = std::clamp(h.x + random.next(-0.05f, 0.05f), -1.2f, 1.2f);
    h.y = std::clamp(h.y + random.next(-0.05f, 0.05f), -1.2f, 1.2f);
    if (step % 25 == 0) {
      hopper.transform.setParent(
          hopper.transform.parent() == &ring.transform ? &other.transform : &ring.transform, true);
    }
    // Around the ring, or close to one of the pins.
    const GameObject& near = step % 3 == 0 ? ring : step % 3 == 1 ? slider : hopper;
    const Vec3 centre = near.transform.position();
    const float spread = step % 3 == 0 ? 2.2f : 0.6f;
    const Vec2 at{centre.x + random.next(-spread, spread), centre.y + random.next(-spread, spread)};
    // Put there, not moved: a move would sweep the way there.
    ball.transform.localPosition = {at.x, at.y, 0.0f};
    const std::map<std::string, float> gaps{{"Rim", rimGap(rim, at)},
                                            {"Slider", circleGap(slider, at)},
                                            {"Hopper", circleGap(hopper, at)}};
    touched.clear();
    w.frames(1, 6);
    for (const auto& [name, gap] : gaps) {
      if (std::fabs(gap) < kUnsure) continue;
      ++judged[name];
      hits[name] += gap < 0.0f;
      EXPECT_EQ(touched.count(name), gap < 0.0f ? 1u : 0u)
          << "step " << step << ", " << name << ", gap " << gap << ", ball at " << at.x << ", "
          << at.y;
    }
  }
  // Enough of both answers for each area to mean something.
  for (const std::string name : {"Rim", "Slider", "Hopper"}) {
    EXPECT_GT(hits[name], 100) << name;
    EXPECT_GT(judged[name] - hits[name], 100) << name;
  }
}

// A ring alone in its tree, away from the world's origin and turned: a ball
// put just inside or outside its rim, all round it, touches as the geometry
// says. (The tree's index is skipped for queries far from it; this is where
// near and far are closest.)
TEST(CarriedAreas, ABallAtTheRimOfALoneRingTouchesWhereItShould) {
  TestWorld w;
  GameObject& ring = w->createObject("Ring");
  ring.transform.localPosition = {3.0f, -2.0f, 0.0f};
  GameObject& rim = addRim(w, ring);
  constexpr float kSmall = 0.1f;
  GameObject& ball = w->createObject("Ball");
  ball.addComponent<CircleCollider2D>().radius = kSmall;
  ball.addComponent<Rigidbody2D>();
  bool touched = false;
  auto& probe = ball.addComponent<TestProbe>();
  probe.whenContactStart = [&](TestProbe&, GameObject&) { touched = true; };
  probe.whenContactStay = [&](TestProbe&, GameObject&) { touched = true; };
  ball.transform.localPosition = {-5.0f, 5.0f, 0.0f};
  w.frames(2, 6);
  for (int32_t turn = 0; turn < 4; ++turn) {
    ring.transform.rotate(31.0f);
    for (int32_t k = 0; k < 16; ++k) {
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 16.0f;
      for (const float off : {-0.25f, -0.05f, 0.05f, 0.25f}) {
        const Vec3 c = ring.transform.position();
        const Vec2 at{c.x + (kRim + off) * std::cos(a), c.y + (kRim + off) * std::sin(a)};
        ball.transform.localPosition = {at.x, at.y, 0.0f};
        touched = false;
        w.frames(1, 6);
        const float gap = rimGap(rim, at) - kSmall + kBall;
        EXPECT_EQ(touched, gap < 0.0f) << "turn " << turn << ", at " << k << "/16, " << off;
      }
    }
  }
}

}  // namespace
}  // namespace rs::engine::testing
