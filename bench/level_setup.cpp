/*
 * Gets levels ready for the benchmarks: picks which ones to run, plays a flight through them, and
 * reduces their physics world to plain bodies, places and motions. The wait found by
 * cleanSettleFrames goes to loadAndSettle, and flightFrame then follows with indices from 0 up.
 * Copies, places and motions are paired only by position in Box2D's body list, so that list must
 * stay the same between calls whose results are combined.
 */
#include "bench/level_setup.h"

#include <box2d/box2d.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/content.h"
#include "game/session/catalog.h"

namespace rs::bench {

std::string shippedContent() {
  return std::string(RS_SOURCE_DIR) + "/content";
}

int32_t levelCount() {
  // Scene 0 is no level, so the count is also the last level's index.
  return engine::Content::open(shippedContent(), game::allClasses())->sceneCount() - 1;
}

std::vector<int32_t> benchLevels() {
  // The environment is read once, on the first call. The set sorts the levels and drops
  // duplicates: "17,3,3" gives 3, 17.
  static const std::vector<int32_t> chosen = [] {
    std::set<int32_t> levels;
    const char* asked = std::getenv("RS_BENCH_LEVELS");
    const std::string text = asked ? asked : "";
    if (text == "all") {
      for (int32_t i = 1; i <= levelCount(); ++i) levels.insert(i);
    } else if (!text.empty()) {
      std::istringstream in(text);
      std::string item;
      while (std::getline(in, item, ',')) {
        // Text that is no number becomes 0 and fails the range check; if nothing passes, the
        // result is empty, not the default choice.
        const int32_t index = std::atoi(item.c_str());
        if (index >= 1 && index <= levelCount()) levels.insert(index);
      }
    } else {
      levels.insert(1);
      for (int32_t i = 10; i <= levelCount(); i += 10) levels.insert(i);
    }
    return std::vector<int32_t>(levels.begin(), levels.end());
  }();
  return chosen;
}

int32_t fixtureCount(b2World& world) {
  int32_t n = 0;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  }
  return n;
}

LevelSize measureLevel(test::LevelWorld& level) {
  engine::World& w = level.world();
  return {static_cast<int32_t>(w.objects().size()),
          w.findPhysics<engine::PhysicsWorld>()->box2d().GetBodyCount(),
          fixtureCount(w.findPhysics<engine::PhysicsWorld>()->box2d())};
}

void loadAndSettle(test::LevelWorld& level, int32_t index, int32_t settleFrames) {
  level.load(index);
  level.frames(settleFrames);
}

// Tries 30, 35 and so on up to 150, each on a fresh level. If every wait sees a death it still
// returns 30, so that value alone does not prove a clean flight.
int32_t cleanSettleFrames(int32_t index) {
  constexpr int32_t kFirst = 30;
  for (int32_t settle = kFirst; settle <= 150; settle += 5) {
    test::LevelWorld level(shippedContent());
    loadAndSettle(level, index, settle);
    for (int32_t i = 0; i < kFlightFrames; ++i) flightFrame(level, i, kOneStepTicks);
    if (level.events("store", "key", "death").empty()) return settle;
  }
  return kFirst;
}

void flightFrame(test::LevelWorld& level, int32_t frameIndex, int64_t ticks) {
  // Set before the frame runs, so that this very frame sees the tap.
  if (frameIndex == 0 || frameIndex == kSecondTapFrame) level.world().input().usePressed = true;
  level.world().frame(ticks);
}

std::vector<b2Body*> copyBodies(engine::PhysicsWorld& from, b2World& to) {
  std::vector<b2Body*> copies;
  for (b2Body* b = from.box2d().GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.gravityScale = b->GetGravityScale();
    def.fixedRotation = b->IsFixedRotation();
    def.allowSleep = b->IsSleepingAllowed();
    def.awake = b->IsAwake();
    def.enabled = from.inPlay(*b);
    def.bullet = b->IsBullet();
    // Box2D puts new bodies at the head of its list, so `to` lists them in reverse; index the
    // returned vector instead.
    b2Body* copy = to.CreateBody(&def);
    copies.push_back(copy);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      // CreateFixture clones the shape, so the copy outlives the source world.
      fd.shape = f->GetShape();
      fd.isSensor = f->IsSensor();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.filter = f->GetFilterData();
      copy->CreateFixture(&fd);
    }
  }
  return copies;
}

std::vector<BodyPlace> placesOf(b2World& world) {
  std::vector<BodyPlace> places;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    places.push_back({b->GetPosition().x, b->GetPosition().y, b->GetAngle()});
  }
  return places;
}

std::vector<BodyMotion> motionBetween(const std::vector<BodyPlace>& before,
                                      const std::vector<BodyPlace>& after) {
  // Bodies without a partner in `after` keep zero motion.
  std::vector<BodyMotion> motion(before.size());
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
    motion[i] = {after[i].x - before[i].x, after[i].y - before[i].y,
                 after[i].angle - before[i].angle};
  }
  return motion;
}

}  // namespace rs::bench
