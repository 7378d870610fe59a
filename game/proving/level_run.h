#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "engine/scene/scene_overlay.h"
#include "engine/settings/settings.h"
#include "engine/trace/null_stream.h"
#include "engine/trace/trace.h"
#include "game/session/catalog.h"
#include "game/session/session.h"

namespace rs::game::proving {

// An "error" event: a hook that ended with an error.
struct HookError {
  int64_t frame = 0;
  std::string object;
  std::string component;
  std::string hook;
  std::string message;
};

// What the level tools read from a run's trace: the same events a tester
// checks in `ringshot --headless --trace`.
struct Seen {
  std::optional<int64_t> failed;      // frame of the first "death" write
  std::optional<int64_t> winStored;   // frame of the first "yuklulevel" write
  std::optional<int64_t> winScreen;   // frame WinScreen was switched on
  std::optional<int64_t> nextLoaded;  // frame the scene after this one loaded (or failed to)
  bool nextLoadFailed = false;
  std::vector<HookError> errors;
};

// Watches the trace's events as the world makes them; only the few kinds
// the tools act on are looked at.
class TraceWatch {
 public:
  // The kinds take() reads: the run's other events are not made for it.
  static constexpr std::array<const char*, 5> kinds{"store", "active", "scene_load",
                                                    "scene_load_failed", "error"};

  explicit TraceWatch(int32_t scene) : scene_(scene) {}
  const Seen& seen() const { return seen_; }
  void take(const engine::TraceEvent& e);

 private:
  int32_t scene_;
  Seen seen_;
};

// A content folder opened once for many runs, with its settings, and
// perhaps one scene made in code after its own (a generated level). Its
// runs share the folder's caches: keep it, and them, to one thread.
class Levels {
 public:
  // Throws engine::LoadError naming the file.
  explicit Levels(const std::filesystem::path& contentDir);
  // The folder's scenes and `scene` after them, at extraScene().
  Levels(const std::filesystem::path& contentDir, nlohmann::json scene);

  const std::filesystem::path& dir() const { return dir_; }
  const std::shared_ptr<engine::Content>& content() const { return content_; }
  // What the runs load from: the folder's build list, or the overlay.
  std::shared_ptr<const engine::SceneSource> scenes() const;
  const engine::Settings& settings() const { return settings_; }
  int32_t sceneCount() const { return scenes()->sceneCount(); }
  // The build index of the scene made in code; -1 without one.
  int32_t extraScene() const { return overlay_ ? overlay_->extraIndex() : -1; }
  // Another scene in its place, for the runs made from now on. Throws
  // engine::LoadError when it is not a scene.
  void setExtraScene(nlohmann::json scene);
  // The length of a headless frame in ticks (headless.frameTime).
  int64_t frameTicks() const { return frameTicks_; }
  // A run of one of the levels: the content shared, the settings copied.
  game::SessionOptions runOptions() const;

 private:
  std::filesystem::path dir_;
  std::shared_ptr<engine::Content> content_;
  std::shared_ptr<engine::SceneOverlay> overlay_;
  engine::Settings settings_{game::allSettings()};
  int64_t frameTicks_ = 5;
};

// One scene running in this process as `ringshot --headless --scene N` runs
// it: a fresh in-memory save file, the platform services, the simulated
// clock, the input script fed at the start of each frame. Each has a world
// of its own: runs alive at once in a process, or in forked copies of it,
// never touch each other.
class LevelRun {
 public:
  // Throws engine::LoadError when the scene cannot be built and
  // std::runtime_error naming the line when the script cannot be read.
  LevelRun(const Levels& levels, int32_t scene, const std::string& script,
           const std::string& scriptName);
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  void frame();
  // Presses "Use" in that frame as a "use" line of the script would.
  void tapAt(int64_t frame) { extraTaps_.push_back(frame); }
  // Frames completed so far.
  int64_t frames() const { return session_->world().frameCount(); }
  const Seen& seen() const { return watch_.seen(); }

  // Balls of the running scene, and whether each has stuck (or ended).
  int32_t balls() const;
  bool ballsSettled() const;
  // The scene's ring speed in degrees per second, 0 without a ring.
  float ringSpeed() const;
  bool timedLevel() const;
  // The level's controller says its win stands (the last ball has settled).
  bool winStands() const;
  // The game time by which every line of the script has happened.
  double lastEventSeconds() const { return session_->script()->lastEventSeconds(); }

 private:
  TraceWatch watch_;
  // The tools read hook errors from the trace and report them once, in their
  // own words: the world's own error lines go nowhere.
  engine::NullStream errors_;
  std::unique_ptr<game::Session> session_;
  std::vector<int64_t> extraTaps_;
};

}  // namespace rs::game::proving
