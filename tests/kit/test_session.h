#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/session/session.h"
#include "tests/kit/game_run.h"
#include "tests/kit/trace_log.h"

namespace rs::test {

// A run of the game in the test's process on the game's own session, with
// every event of its trace kept (see TraceLog). Frames are 1/60 s (5 ticks)
// unless told otherwise.
class TestSession {
 public:
  explicit TestSession(game::SessionOptions options = {});
  virtual ~TestSession();
  TestSession(const TestSession&) = delete;
  TestSession& operator=(const TestSession&) = delete;

  static constexpr int64_t kFrameTicks = 5;

  game::Session& session() { return *session_; }
  engine::World& world() { return session_->world(); }
  const engine::World& world() const { return session_->world(); }
  engine::KeyValueStore& store() { return session_->store(); }
  const TraceLog& trace() const { return log_; }
  // No trace at all from now on, as a benchmark of the bare frame wants it:
  // no text, no events kept.
  void traceOff();

  // Loads the scene now (the first load also makes the autoloaded objects).
  void load(int32_t index) { session_->load(index); }
  void frames(int64_t count, int64_t ticks = kFrameTicks) { session_->frames(count, ticks); }
  void seconds(double s);
  // Frames until the condition holds, `limit` seconds at most; false if it never did.
  bool runUntil(const std::function<bool()>& done, double limit = 30.0);

  std::vector<Json> events(const std::string& kind = {}) const { return log_.events(kind); }
  std::vector<Json> events(const std::string& kind, const std::string& field,
                           const Json& value) const {
    return log_.events(kind, field, value);
  }
  std::vector<Json> writes(const std::string& key = {}) const { return log_.writes(key); }
  std::vector<std::string> logLines() const { return log_.logLines(); }
  int32_t count(const std::string& kind) const { return log_.count(kind); }

  template <class T>
  T& find() {
    return world().findObjectOfType<T>();
  }

 private:
  TraceLog log_;  // outlives the session's world, which traces while it goes
  std::unique_ptr<game::Session> session_;
};

// A session that plays a content folder with the game's services: the
// level fixtures unless told otherwise.
game::SessionOptions contentRun(const std::string& contentDir);
// A bare world for tests of single pieces: no services, no settings, the
// scenes (if any) made in code.
game::SessionOptions bareRun(std::shared_ptr<const engine::SceneSource> scenes = nullptr);

// A shipped (or fixture) level running in this process, headless: the level
// fixtures unless told otherwise.
class LevelWorld : public TestSession {
 public:
  explicit LevelWorld(const std::string& contentDir = levelFixtures().string())
      : TestSession(contentRun(contentDir)) {}
};

}  // namespace rs::test
