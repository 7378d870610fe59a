#pragma once

// Small components and a world harness for the engine's tests. The classes are
// registered under test-only names, so fixture scenes can use them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prototype.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/media/action.h"
#include "engine/media/audio_clip.h"
#include "engine/physics/add_physics.h"
#include "engine/scene/content.h"
#include "engine/scene/registry.h"
#include "tests/kit/trace_log.h"

namespace rs::engine::testing {

// Every hook and operation of a TestProbe, in the order it ran: "<frame> <label> <what>".
std::vector<std::string>& journal();
void note(int64_t frame, const std::string& label, const std::string& what);

// Records its hooks in the journal; a test gives it behaviour through the
// std::function members after the scene is loaded.
class TestProbe final : public Component {
  RS_COMPONENT(TestProbe)
 public:
  std::string label = "probe";
  std::function<void(TestProbe&)> whenCreated;
  std::function<void(TestProbe&)> whenFrame;
  std::function<void(TestProbe&, GameObject&)> whenContactStart;
  std::function<void(TestProbe&, GameObject&)> whenContactStay;

  void onCreate() override;
  void onFrame() override;
  void onContactStart(GameObject& other) override;
  void onContactStay(GameObject& other) override;

  // Operations for scene bindings.
  void Ping();
  void Echo(const std::string& text);
  void Load(const std::string& scene);

  void note(const std::string& what) const;
  // The tests drive the engine through a probe's own operations.
  using Component::activeSceneIndex;
  using Component::activeSceneName;
  using Component::createObject;
  using Component::deltaTime;
  using Component::destroy;
  using Component::findByName;
  using Component::findObjectOfType;
  using Component::findWithTag;
  using Component::frameCount;
  using Component::input;
  using Component::instantiate;
  using Component::loadScene;
  using Component::startRoutine;
};

// A field of every kind the loader reads, for the loader's error table.
class TestFields final : public Component {
  RS_COMPONENT(TestFields)
 public:
  int32_t count = 0;
  float speed = 0.0f;
  bool flag = false;
  std::string caption;
  Vec2 point;
  Vec3 place;
  Color tint;
  TemplateRef spawn;
  AudioClip clip;
  Ref<GameObject> target;
  Ref<TestProbe> probe;
  std::vector<Ref<GameObject>> items;
  std::vector<Action> onUse;
};

// A prototype built in code.
class CodePrototype final : public Prototype {
 public:
  CodePrototype(std::string name, std::function<std::vector<std::shared_ptr<GameObject>>()> make)
      : name_(std::move(name)), make_(std::move(make)) {}
  const std::string& name() const override { return name_; }
  std::vector<std::shared_ptr<GameObject>> build() const override { return make_(); }

 private:
  std::string name_;
  std::function<std::vector<std::shared_ptr<GameObject>>()> make_;
};

std::filesystem::path fixture(const std::string& relative);
// The engine's classes and the tests' own (TestProbe, TestFields).
std::shared_ptr<const Registry> testClasses();
// A fixture folder's content, with those classes.
std::shared_ptr<Content> openFixture(const std::string& relative);

// A world whose trace's events are kept; frames are 1/60 s (5 ticks) unless told otherwise.
class TestWorld {
 public:
  TestWorld();
  World& operator*() { return world; }
  World* operator->() { return &world; }

  void useContent(const std::string& fixtureFolder);
  void frames(int32_t count, int64_t ticks = 5);
  // The trace's events, all of them or one kind.
  std::vector<nlohmann::json> events(const std::string& kind = {}) const {
    return log.events(kind);
  }

  TestProbe& probe(const std::string& label);
  GameObject& object(const std::string& name);

  rs::test::TraceLog log;  // outlives the world, which traces while it goes
  World world;
  PhysicsWorld& physics = addPhysics(world);
};

// Whether `text` holds every one of the pieces.
::testing::AssertionResult containsAll(const std::string& text,
                                       const std::vector<std::string>& pieces);

}  // namespace rs::engine::testing
