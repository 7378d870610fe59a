/*
 * Plays single scenes for the level tools and notes what happens in them. Levels opens the content
 * folder once and supplies the options and scene source; each LevelRun builds its own session from
 * these, adds the script and extra taps, and loads the scene. Trace events then flow from the
 * session into TraceWatch, which condenses them into a Seen. Callers step the run with frame() and
 * read Seen or the state queries between steps.
 */
#include "game/proving/level_run.h"

#include <stdexcept>

#include "engine/time/clock.h"
#include "game/field/balls.h"
#include "game/field/rings.h"
#include "game/levels/game_manager2.h"
#include "game/levels/level_controller.h"
#include "game/session/catalog.h"

namespace rs::game::proving {

void TraceWatch::take(const engine::TraceEvent& e) {
  // Fills a slot once, so each one keeps the earliest frame when the same event comes again.
  auto first = [&e](std::optional<int64_t>& slot) {
    if (!slot) slot = e.frame;
  };
  if (e.is("store")) {
    const std::string key = e.text("key");
    if (key == "death") first(seen_.failed);
    if (key == "yuklulevel") first(seen_.winStored);
  } else if (e.is("active")) {
    if (e.text("object") == "WinScreen" && e.flag("active")) first(seen_.winScreen);
  } else if (e.is("scene_load") || e.is("scene_load_failed")) {
    // Only the scene right after the watched one counts: for a run of scene 7 that is index 8. An
    // event without an index reads as -1 and matches no scene that follows a real one.
    if (e.number("index", -1) == scene_ + 1) {
      first(seen_.nextLoaded);
      if (e.is("scene_load_failed")) seen_.nextLoadFailed = true;
    }
  } else if (e.is("error")) {
    seen_.errors.push_back({e.frame, e.text("object", "?"), e.text("component", "?"),
                            e.text("hook", "?"), e.text("message")});
  }
}

Levels::Levels(const std::filesystem::path& contentDir)
    : dir_(contentDir), content_(engine::Content::open(contentDir, game::allClasses())) {
  game::readContentSettings(contentDir, settings_);
  // At least one tick, so that a very small headless.frameTime cannot give frames of no length.
  frameTicks_ =
      std::max<int64_t>(1, engine::secondsToTicks(settings_.getFloat("headless.frameTime")));
}

Levels::Levels(const std::filesystem::path& contentDir, nlohmann::json scene) : Levels(contentDir) {
  setExtraScene(std::move(scene));
}

void Levels::setExtraScene(nlohmann::json scene) {
  // The first call makes the overlay; later calls swap the extra scene inside that same overlay,
  // which scenes() has already handed to earlier runs.
  if (overlay_) {
    overlay_->replaceExtra(std::move(scene));
  } else {
    overlay_ = std::make_shared<engine::SceneOverlay>(content_, std::move(scene));
  }
}

std::shared_ptr<const engine::SceneSource> Levels::scenes() const {
  if (overlay_) return overlay_;
  return content_;
}

game::SessionOptions Levels::runOptions() const {
  game::SessionOptions options;
  options.content = content_;
  options.settings = settings_;
  return options;
}

LevelRun::LevelRun(const Levels& levels, int32_t scene, const std::string& script,
                   const std::string& scriptName)
    : watch_(scene) {
  game::SessionOptions options = levels.runOptions();
  // errors_ and watch_ are declared before session_, so they are destroyed after it and stay valid
  // for as long as the session can write to them.
  options.world.errors = &errors_;
  options.listener = [this](const engine::TraceEvent& e) { watch_.take(e); };
  options.listenerKinds = {TraceWatch::kinds.begin(), TraceWatch::kinds.end()};
  session_ = std::make_unique<game::Session>(std::move(options));
  // The session opened the folder for its autoloads; the scenes may be more.
  session_->world().setScenes(levels.scenes());
  session_->useScript(script, scriptName);
  session_->afterScript = [this] {
    engine::World& world = session_->world();
    // A tap fires only when its frame equals the current count, so tapAt() has to be called before
    // that frame runs. The same frame given twice traces two events but sets the one flag.
    for (const int64_t f : extraTaps_) {
      if (f != world.frameCount()) continue;
      world.trace().event("input", {{"action", "use"}, {"args", std::vector<std::string>{}}});
      world.input().usePressed = true;
    }
  };
  // As `ringshot` starts a run: the scene, then the long-lived objects once.
  session_->load(scene);
}

LevelRun::~LevelRun() = default;

void LevelRun::frame() {
  session_->frame();
}

int32_t LevelRun::balls() const {
  return static_cast<int32_t>(session_->world().findObjectsOfType<game::Ball>().size());
}

bool LevelRun::ballsSettled() const {
  // The game's own test: its win stands only once this holds.
  const engine::World& world = session_->world();
  return !game::ballInFlight([&world](std::string_view tag) { return world.findAllWithTag(tag); });
}

float LevelRun::ringSpeed() const {
  const auto* ring = session_->world().tryFindObjectOfType<game::Rotator>();
  return ring ? ring->speed : 0.0f;
}

bool LevelRun::timedLevel() const {
  return session_->world().tryFindObjectOfType<game::GameManager2>() != nullptr;
}

// False also when the scene has no LevelController.
bool LevelRun::winStands() const {
  const auto* controller = session_->world().tryFindObjectOfType<game::LevelController>();
  return controller && controller->winStands();
}

}  // namespace rs::game::proving
