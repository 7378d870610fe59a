/*
 * Plays one scene of the game headless and records what happens by reading the world's own trace.
 * Levels holds the content, the settings and the frame length that runs share; LevelRun builds a
 * world on them, with its own in-memory store, and steps it a frame at a time. The world writes
 * its trace into TraceWatch, which cuts it into lines and notes the frames of the events that
 * decide a level. Input comes from a parsed script and from extra taps set by frame number, both
 * applied in the world's input callback.
 */
#include "tools/solver/level_run.h"

#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/services.h"
#include "engine/physics/add_physics.h"
#include "engine/time/clock.h"
#include "game/field/balls.h"
#include "game/field/rings.h"
#include "game/levels/game_manager2.h"

namespace rs::tools {

namespace {

// The world also prints every hook error on stderr; the tools read them
// from the trace and report them once, in their own words.
class NullBuffer final : public std::streambuf {
 protected:
  // Returning eof would tell the stream that the write failed; not_eof reports success and drops
  // the character.
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Swaps the buffer of std::cerr for the life of the scope and puts it back even when an exception
// leaves it. Anything else written to std::cerr meanwhile is lost too.
class QuietErrors {
 public:
  QuietErrors() : saved_(std::cerr.rdbuf(&null())) {}
  ~QuietErrors() { std::cerr.rdbuf(saved_); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  static NullBuffer& null() {
    static NullBuffer buffer;
    return buffer;
  }
  std::streambuf* saved_;
};

// Some of the game's state is one per process (the advertising manager that
// serves the whole run): two worlds at once would share it.
bool aRunIsAlive = false;

}  // namespace

TraceWatch::int_type TraceWatch::overflow(int_type c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  if (c == '\n') {
    line();
  } else {
    line_.push_back(static_cast<char>(c));
  }
  return c;
}

// to_int_type keeps a 0xFF byte apart from eof, which overflow() would skip.
std::streamsize TraceWatch::xsputn(const char* s, std::streamsize n) {
  for (std::streamsize i = 0; i < n; ++i) overflow(traits_type::to_int_type(s[i]));
  return n;
}

void TraceWatch::line() {
  // Most lines are texts and sounds: a substring test keeps them unparsed.
  static constexpr const char* kWanted[] = {"\"event\":\"store\"", "\"event\":\"active\"",
                                            "\"event\":\"scene_load", "\"event\":\"error\""};
  bool wanted = false;
  // "scene_load" has no closing quote in the list, so it matches "scene_load_failed" as well.
  for (const char* w : kWanted) wanted = wanted || line_.find(w) != std::string::npos;
  if (wanted) {
    // Without exceptions, a malformed line gives a discarded value, which is no object and is
    // passed over.
    const auto e = nlohmann::json::parse(line_, nullptr, false);
    if (e.is_object()) {
      const std::string kind = e.value("event", "");
      const int64_t frame = e.value("frame", int64_t{0});
      // Keeps the earliest frame; later events of the same sort leave it alone.
      auto first = [frame](std::optional<int64_t>& slot) {
        if (!slot) slot = frame;
      };
      if (kind == "store") {
        const std::string key = e.value("key", "");
        if (key == "death") first(seen_.failed);
        if (key == "yuklulevel") first(seen_.winStored);
      } else if (kind == "active") {
        if (e.value("object", "") == "WinScreen" && e.value("active", false)) {
          first(seen_.winScreen);
        }
      } else if (kind == "scene_load" || kind == "scene_load_failed") {
        // A run of scene 5 looks for index 6 only, so a return to the menu does not count. A
        // failed load fills nextLoaded too, and the flag tells the two apart.
        if (e.value("index", -1) == scene_ + 1) {
          first(seen_.nextLoaded);
          if (kind == "scene_load_failed") seen_.nextLoadFailed = true;
        }
      } else if (kind == "error") {
        seen_.errors.push_back(
            {frame, e.value("object", std::string("?")), e.value("component", std::string("?")),
             e.value("hook", std::string("?")), e.value("message", std::string())});
      }
    }
  }
  line_.clear();
}

Levels::Levels(const std::filesystem::path& contentDir)
    : dir_(contentDir), content_(engine::Content::open(contentDir)) {
  const auto file = contentDir / "settings.json";
  if (std::filesystem::exists(file)) settings_.load(file);
  // At least one tick, so that a frame time of zero still moves the game on.
  frameTicks_ =
      std::max<int64_t>(1, engine::secondsToTicks(settings_.getFloat("headless.frameTime")));
}

// Throws before setting the flag. The destructor of an object whose constructor threw does not
// run, so a refused second run leaves the first one's claim in place.
LevelRun::Alone::Alone() {
  if (aRunIsAlive) throw std::logic_error("one level run at a time in a process");
  aRunIsAlive = true;
}

LevelRun::Alone::~Alone() {
  aRunIsAlive = false;
}

LevelRun::LevelRun(const Levels& levels, int32_t scene, const std::string& script,
                   const std::string& scriptName)
    : levels_(levels),
      watch_(scene),
      traceOut_(&watch_),
      settings_(levels.settings()),
      store_(engine::KeyValueStore::inMemory()) {
  engine::WorldOptions options;
  options.logToStderr = false;
  options.simulatedRealTime = true;
  world_ = std::make_unique<engine::World>(options);
  engine::addPhysics(*world_);
  // Opened before the scene loads, so that events and hook errors of the loading itself reach the
  // watch.
  world_->trace().open(&traceOut_);
  world_->setScenes(levels.content());
  world_->setStore(store_.get());
  world_->provide(&settings_);
  services_ = std::make_unique<app::Services>(*world_, settings_);
  script_ = engine::InputScript::parse(script, scriptName, services_->directives());
  world_->onInput = [this] {
    script_->feed(*world_);
    // Matched by exact frame: a tap for a frame already played does nothing, and the same frame
    // listed twice is still one press.
    for (const int64_t f : extraTaps_) {
      if (f != world_->frameCount()) continue;
      world_->trace().event("input", {{"action", "use"}, {"args", std::vector<std::string>{}}});
      world_->input().usePressed = true;
    }
    services_->pump();
  };
  // As `ringshot` starts a run: the scene, then the long-lived objects once.
  QuietErrors quiet;
  world_->loadSceneNow(scene);
  for (const auto& t : levels.content()->autoloads()) {
    world_->dontDestroyOnLoad(world_->instantiate(*t));
  }
}

LevelRun::~LevelRun() {
  // The world's objects may call the services while they go.
  world_.reset();
  services_.reset();
}

void LevelRun::frame() {
  QuietErrors quiet;
  world_->frame(levels_.frameTicks());
}

int32_t LevelRun::balls() const {
  return static_cast<int32_t>(world_->findObjectsOfType<game::Ball>().size());
}

bool LevelRun::ballsSettled() const {
  // The game's own test: its win stands only once this holds.
  return !game::ballInFlight(*world_);
}

// Zero stands both for a ring at rest and for a scene without one.
float LevelRun::ringSpeed() const {
  const auto* ring = world_->tryFindObjectOfType<game::Rotator>();
  return ring ? ring->speed : 0.0f;
}

bool LevelRun::timedLevel() const {
  return world_->tryFindObjectOfType<game::GameManager2>() != nullptr;
}

}  // namespace rs::tools
