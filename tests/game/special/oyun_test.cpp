// The key-driven test body: pushed rightwards while "w" is held, and on
// reaching "Cube" it opens the next level and raises this level's grade to
// `puan` + 1 unless the grade is already higher.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/add_physics.h"
#include "engine/physics3d/body3d.h"
#include "engine/scene/content.h"
#include "engine/store/key_value_store.h"
#include "game/field/pushed_body.h"
#include "tests/game/special/special_world.h"
#include "tests/kit/classes.h"

namespace rs::test::special {
namespace {

using engine::Vec3;

struct Tester {
  Tester(engine::World& world, int32_t puan, float mass = 1.0f) {
    object = &world.createObject("Tester");
    body = &object->addComponent<engine::Rigidbody3D>();
    body->mass = mass;
    object->addComponent<engine::BoxCollider3D>();
    oyun = &object->addComponent<game::Oyun>();
    oyun->puan = puan;
  }
  engine::GameObject* object = nullptr;
  engine::Rigidbody3D* body = nullptr;
  game::Oyun* oyun = nullptr;
};

engine::GameObject& box(engine::World& world, const std::string& name, Vec3 at) {
  engine::GameObject& o = world.createObject(name);
  o.transform.localPosition = at;
  o.addComponent<engine::BoxCollider3D>();
  return o;
}

TEST(Oyun, HeldKeyPushesWithForceThreeAgainstTheMass) {
  for (const float mass : {1.0f, 2.0f}) {
    SCOPED_TRACE(mass);
    SpecialWorld w;
    Tester t(w.world, 1, mass);
    w.world.input().keysHeld.insert("w");
    w.frames(12);
    w.world.input().keysHeld.erase("w");
    w.frames(2);  // the last frame's push acts at the next physics step
    // Each frame's push acts through one step of 0.02 s.
    EXPECT_NEAR(t.body->velocity.x, 12.0f * 3.0f * 0.02f / mass, 1e-5);
    EXPECT_EQ(t.body->velocity.y, 0.0f);
    EXPECT_EQ(t.body->velocity.z, 0.0f);
    EXPECT_GT(t.object->transform.position().x, 0.0f);
  }
}

TEST(Oyun, WithoutTheKeyNothingMoves) {
  SpecialWorld w;
  Tester t(w.world, 1);
  w.world.input().keysHeld.insert("d");
  w.frames(10);
  EXPECT_EQ(t.object->transform.position(), (Vec3{}));
}

struct GradeCase {
  int32_t puan;
  int32_t own;   // this level's grade before
  int32_t next;  // the next level's grade before
  int32_t ownAfter;
};

// Level 2: the next level's grade key is "3", its own "2".
TEST(Oyun, ReachingCubeOpensNextLevelAndRaisesGrade) {
  const std::vector<GradeCase> cases = {
      {1, 0, 0, 2}, {1, 1, 0, 2}, {1, 3, 0, 3}, {2, 4, 0, 4}, {2, 1, 0, 3},
      {2, 2, 4, 3}, {3, 0, 2, 4}, {3, 3, 0, 4}, {3, 4, 4, 4}, {0, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("puan " + std::to_string(c.puan) + " on " + std::to_string(c.own));
    SpecialWorld w({"0", "1", "2", "3"}, 2);
    w.world.prefs().setInt("2", c.own);
    w.world.prefs().setInt("3", c.next);
    const size_t seeded = w.writes().size();
    Tester t(w.world, c.puan);
    box(w.world, "Cube", {0.5f, 0.0f, 0.0f});
    w.frames(4);

    EXPECT_EQ(w.logLines(), std::vector<std::string>{"Oyun Bitti"});
    EXPECT_EQ(w.world.prefs().getInt("3"), 1);
    EXPECT_EQ(w.world.prefs().getInt("2"), c.ownAfter);
    const auto writes = w.writes();
    ASSERT_GT(writes.size(), seeded);
    EXPECT_EQ(writes[seeded]["key"], "3");
    EXPECT_EQ(writes[seeded]["value"], 1);
    // This level's key is written only when it rises.
    EXPECT_EQ(writes.size() - seeded, c.ownAfter != c.own ? 2u : 1u);
    EXPECT_TRUE(w.events("error").empty());
  }
}

TEST(Oyun, SceneNameNotAWholeNumberWritesNothing) {
  SpecialWorld w({"0", "Bonus"}, 1);
  Tester t(w.world, 3);
  box(w.world, "Cube", {0.5f, 0.0f, 0.0f});
  w.frames(4);
  EXPECT_EQ(w.logLines(), std::vector<std::string>{"Oyun Bitti"});
  EXPECT_TRUE(w.writes().empty());
  EXPECT_TRUE(w.events("error").empty());
}

TEST(Oyun, OnlyAnObjectNamedCubeCounts) {
  SpecialWorld w({"0", "1"}, 1);
  Tester t(w.world, 3);
  box(w.world, "cube", {0.5f, 0.0f, 0.0f});
  box(w.world, "Cube(Clone)", {-0.5f, 0.0f, 0.0f});
  w.frames(4);
  EXPECT_TRUE(w.logLines().empty());
  EXPECT_TRUE(w.writes().empty());
}

TEST(Oyun, LevelOfSceneName) {
  const std::vector<std::pair<std::string, std::optional<int32_t>>> cases = {
      {"7", 7},
      {"0", 0},
      {"12", 12},
      {"", std::nullopt},
      {"Bonus", std::nullopt},
      {"7a", std::nullopt},
      {" 7", std::nullopt},
      {"1.5", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& [name, level] : cases) {
    EXPECT_EQ(game::levelOfSceneName(name), level) << "\"" << name << "\"";
  }
}

// The fixture level places the body and the cube three units apart; holding
// "w" carries the body into the cube once, and it goes on through it.
TEST(Oyun, FixtureLevelPlayedWithTheKey) {
  auto store = engine::KeyValueStore::inMemory();
  test::TraceLog log;  // outlives the world, which traces while it goes
  engine::World world({.logToStderr = false});
  engine::addPhysics(world);
  log.listenTo(world.trace());
  world.setStore(store.get());
  world.setScenes(
      engine::Content::open(std::string(RS_FIXTURES_DIR) + "/special", rs::test::gameClasses()));
  world.loadSceneNow(1);
  world.input().keysHeld.insert("w");
  for (int i = 0; i < 120; ++i) world.frame(5);

  int finished = 0;
  for (const auto& e : log.all()) {
    if (e["event"] == "log" && e["message"] == "Oyun Bitti") ++finished;
    EXPECT_NE(e["event"], "error") << e.dump();
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(store->getInt("2"), 1);
  EXPECT_EQ(store->getInt("1"), 4);
  EXPECT_GT(world.findByName("Tester")->transform.position().x, 3.0f);
}

}  // namespace
}  // namespace rs::test::special
