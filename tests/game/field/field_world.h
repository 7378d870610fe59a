#pragma once

// A small level built in code for the play-field tests: a ring with a
// catching child, a launcher, and a classic and/or timed level controller with
// every reference their sequences use, on a bare session. What a test
// watches is taken from the world's trace events as short words ("sound tik
// 0.6", "trigger 12", "EndGame", "wingame", "log ...").

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/prototype.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/sprite.h"
#include "engine/media/text.h"
#include "engine/physics/colliders.h"
#include "game/field/balls.h"
#include "game/field/launchers.h"
#include "game/field/rings.h"
#include "game/levels/game_manager.h"
#include "game/levels/game_manager2.h"
#include "platform/device/device.h"
#include "tests/kit/test_session.h"

namespace rs::test::field {

using Words = std::vector<std::string>;

// A build list of empty scenes: a world built in code then plays level 3, and
// the next-level load after a win (to 4) is refused instead of wiping the
// objects a test still holds.
class EmptyLevels final : public engine::SceneSource {
 public:
  int32_t sceneCount() const override { return 4; }
  int32_t indexOf(std::string_view name) const override;
  std::string nameOf(int32_t index) const override { return std::to_string(index); }
  std::vector<std::shared_ptr<engine::GameObject>> buildScene(int32_t) const override { return {}; }
};

// An object template built in code.
class CodeTemplate final : public engine::Prototype {
 public:
  using Make = std::function<std::vector<std::shared_ptr<engine::GameObject>>()>;
  CodeTemplate(std::string name, Make make) : name_(std::move(name)), make_(std::move(make)) {}
  const std::string& name() const override { return name_; }
  std::vector<std::shared_ptr<engine::GameObject>> build() const override { return make_(); }

 private:
  std::string name_;
  Make make_;
};

// Vibration goes into the trace, in order with everything else.
class TracedDevice final : public platform::Device {
 public:
  explicit TracedDevice(engine::World& world) : world_(world) {}
  void vibrate(int32_t milliseconds) override;
  void openLink(const std::string&) override {}

 private:
  engine::World& world_;
};

struct FieldOptions {
  bool classic = true;  // a GameManager named "Controller"
  bool timed = false;   // a GameManager2, "Controller" alone or "TimedController" beside it
  float ringSpeed = 100.0f;
  int32_t count = 5;  // the launcher's remaining count
};

class FieldWorld {
 public:
  explicit FieldWorld(FieldOptions options = {});
  FieldWorld(const FieldWorld&) = delete;
  FieldWorld& operator=(const FieldWorld&) = delete;

  static constexpr float kRingX = 1.25f;  // world x of the ring: snaps land at y = 4.15
  static constexpr float kFrame = 1.0f / 60.0f;

  // One frame of 1/60 s; `use` presses the input action in it.
  void frame(bool use = false);
  void frames(int32_t count);

  // A ball of the named class on an untagged object "Ball" at (3, -4), with
  // its own audio source and rigid body, rb and halka filled in, and the clips
  // "tik" (tikSesi) and "end" (endvoice). Created at the next frame.
  game::Ball& addBall(const std::string& className);
  // Points the ball's anima at an animator of its own ("BallAnima"), so that
  // the ball's triggers can be told from the level controllers'.
  void watchBallTriggers();

  // A fresh untagged-or-tagged object "Touched" for a contact.
  engine::GameObject& touched(const std::string& tag);
  // The ball's contact with a "Touched" object of the tag ("kontrol": the
  // ring's catching child); returns the words it caused. An exception becomes
  // an "error ..." word.
  Words contact(const std::string& tag);
  // Words traced while fn runs.
  Words during(const std::function<void()>& fn);

  // The trace since the world was made.
  std::vector<nlohmann::json> events(const std::string& kind = {}) const {
    return run.events(kind);
  }
  // Store writes of one key, in order.
  std::vector<nlohmann::json> writes(const std::string& key) const { return run.writes(key); }
  int32_t count(const std::string& kind) const { return run.count(kind); }

  // A plain object template "Ball" tagged `tag`, with nothing that moves.
  static engine::TemplateRef plainBall(const std::string& tag = "top");

  TestSession run;
  engine::World& world = run.world();
  TracedDevice device{world};

  engine::GameObject* ring = nullptr;
  engine::Animator* ringAnimator = nullptr;
  game::Rotator* rotator = nullptr;
  engine::GameObject* kontrol = nullptr;

  engine::GameObject* launcherObject = nullptr;
  game::SpawnTop* launcher = nullptr;
  engine::SpriteRenderer* launcherSprite = nullptr;
  engine::Text* countText = nullptr;

  game::GameManager* classic = nullptr;
  game::GameManager2* timed = nullptr;

  engine::GameObject* ballObject = nullptr;
  game::Ball* ball = nullptr;
  engine::Rigidbody2D* body = nullptr;
  engine::AudioSource* audio = nullptr;
  engine::Animator* ballAnima = nullptr;

 private:
  template <class C>
  C& addController(const std::string& name);
  Words wordsFrom(size_t eventOffset) const;
};

// The launcher variant of the named class on an object "Variant" at (2, -5)
// turned by 30 degrees, with a sprite, a count text showing "x" and a plain
// ball template. Created at the next frame.
game::Launcher& addLauncher(FieldWorld& field, const std::string& className);

}  // namespace rs::test::field
