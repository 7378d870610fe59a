#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/scene/content.h"
#include "engine/settings/settings.h"
#include "engine/store/key_value_store.h"
#include "game/session/catalog.h"
#include "game/session/local_services.h"

namespace rs::game {

// Reads a content folder's settings.json over `settings` when there is one;
// throws LoadError naming the file and the setting that is wrong.
void readContentSettings(const std::filesystem::path& contentDir, engine::Settings& settings);

// What a run is made of. Everything has a default: a session made of nothing
// is an empty world with an in-memory save file and the local services.
struct SessionOptions {
  // Where the scenes come from, the first one set: a content folder, content
  // already open (shared by many runs), or a build list made in code.
  std::filesystem::path contentDir;
  std::shared_ptr<engine::Content> content;
  std::shared_ptr<const engine::SceneSource> scenes;
  // The classes a content folder's scenes may name; none: every class of the
  // engine, the platform and the game (allClasses()).
  std::shared_ptr<const engine::Registry> classes;

  // The run's settings, every one the layers declare at its default.
  engine::Settings settings{allSettings()};
  // The content folder's settings.json, when there is one, read over `settings`.
  bool contentSettings = false;
  // The save file; none: one in memory.
  std::unique_ptr<engine::KeyValueStore> store;
  // Where the trace's lines go (not owned); none: no text, listeners only.
  std::ostream* trace = nullptr;
  // Gets every event of the run from the first one on, as Trace::listen:
  // of the kinds named, or of every kind when none is.
  engine::Trace::Listener listener;
  std::vector<std::string> listenerKinds;
  engine::WorldOptions world{.logToStderr = false, .simulatedRealTime = true};
  // The platform's local services and the settings, found by the game
  // through the world. Off: a bare world for tests of single pieces, where
  // every service is the test's own.
  bool services = true;
};

// One run of the game in this process, window or headless, as the executable,
// the level tools, the tests, the benchmarks and the fuzz targets make it:
// content, settings, save file, trace, the world with its services, the
// objects autoloaded once, and the frame loop fed by an input script.
class Session {
 public:
  // Throws LoadError naming the file or setting that is wrong.
  explicit Session(SessionOptions options = {});
  // The world's objects go first: they may call the services while they go.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  engine::World& world() { return *world_; }
  const engine::World& world() const { return *world_; }
  engine::Settings& settings() { return settings_; }
  engine::KeyValueStore& store() { return *store_; }
  // SessionOptions::listener in the world's trace, for Trace::unlisten (0: none).
  engine::Trace::ListenerId listenerId() const { return listenerId_; }
  // The content folder; null when the scenes come from code.
  const std::shared_ptr<engine::Content>& content() const { return content_; }
  // Throws std::logic_error in a session without services.
  LocalServices& services();
  bool hasServices() const { return services_ != nullptr; }

  // The input script fed at the start of every frame; it may use the
  // services' lines. parse() and load() throw std::runtime_error naming the line.
  void useScript(engine::InputScript script) { script_ = std::move(script); }
  void useScript(const std::string& text, const std::string& source);
  void loadScript(const std::filesystem::path& file);
  engine::InputScript* script() { return script_ ? &*script_ : nullptr; }
  const engine::InputScript* script() const { return script_ ? &*script_ : nullptr; }
  std::map<std::string, engine::Directive> directives();

  // Loads the scene now; the first load also creates the autoloaded objects
  // after it, so that they survive every later load. Throws LoadError.
  void load(int32_t scene);
  // The build index of a scene named by index or name; -1 when there is none.
  int32_t sceneIndex(const std::string& name) const;

  // The length of a headless frame in ticks (setting headless.frameTime).
  int64_t frameTicks() const { return frameTicks_; }
  int64_t secondsToFrames(double seconds) const;
  void frame() { world_->frame(frameTicks_); }
  void frame(int64_t ticks) { world_->frame(ticks); }
  void frames(int64_t count);
  void frames(int64_t count, int64_t ticks);
  // Frames until `done` holds, `limit` frames at most; whether it held. It is
  // asked before each frame and once after the last.
  bool runUntil(const std::function<bool()>& done, int64_t limit);
  // Frames until the game quits, `limit` at most, as a headless run plays.
  void play(int64_t limit);

  // Each frame's input, in this order: beforeScript, the script's lines
  // that are due, afterScript, the services' queued events, afterServices.
  std::function<void()> beforeScript;
  std::function<void()> afterScript;
  std::function<void()> afterServices;

 private:
  void feed();

  engine::Settings settings_;
  std::shared_ptr<engine::Content> content_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<LocalServices> services_;
  std::optional<engine::InputScript> script_;
  engine::Trace::ListenerId listenerId_ = 0;
  int64_t frameTicks_ = 5;
  bool autoloaded_ = false;
};

}  // namespace rs::game
