#pragma once

// A world built in code for the special pieces of the play field: scenes
// named by a list (so the running level's name need not be a number), an
// in-memory store, and the trace's events kept: a bare session.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/prototype.h"
#include "engine/core/world.h"
#include "tests/kit/test_session.h"

namespace rs::test::special {

class NamedScenes final : public engine::SceneSource {
 public:
  explicit NamedScenes(std::vector<std::string> names) : names_(std::move(names)) {}
  int32_t sceneCount() const override { return static_cast<int32_t>(names_.size()); }
  int32_t indexOf(std::string_view name) const override;
  std::string nameOf(int32_t index) const override { return names_.at(index); }
  std::vector<std::shared_ptr<engine::GameObject>> buildScene(int32_t) const override { return {}; }

 private:
  std::vector<std::string> names_;
};

// Runs a test's function in its frame step, so that a call happens where a
// scene's control or animation event would make it.
class FrameHook final : public engine::Component {
  RS_COMPONENT(FrameHook)
 public:
  std::function<void()> run;
  void onFrame() override {
    if (run) run();
  }
};

class SpecialWorld {
 public:
  // Plays the scene at `scene` of the list.
  explicit SpecialWorld(std::vector<std::string> sceneNames = {"0", "1", "2", "3"},
                        int32_t scene = 3);
  SpecialWorld(const SpecialWorld&) = delete;
  SpecialWorld& operator=(const SpecialWorld&) = delete;

  static constexpr float kFrame = 1.0f / 60.0f;

  // Frames of 1/60 s.
  void frame();
  void frames(int32_t count);
  // Calls fn from a frame step of the next frame, then finishes that frame.
  void frameCalling(const std::function<void()>& fn);

  std::vector<nlohmann::json> events(const std::string& kind) const { return run.events(kind); }
  std::vector<std::string> logLines() const { return run.logLines(); }
  // Store writes of one key, in order; all writes with an empty key.
  std::vector<nlohmann::json> writes(const std::string& key = {}) const { return run.writes(key); }

  TestSession run;
  engine::World& world = run.world();

 private:
  FrameHook* hook_ = nullptr;
};

}  // namespace rs::test::special
