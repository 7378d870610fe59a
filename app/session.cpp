#include "app/session.h"

#include <cstdlib>
#include <iostream>

#include "app/services.h"
#include "engine/physics/add_physics.h"
#include "engine/core/errors.h"

namespace rs::app {

namespace {

std::filesystem::path defaultStorePath() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    return std::filesystem::path(data) / "ringshot" / "save.db";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "ringshot" / "save.db";
  }
  return "ringshot-save.db";
}

// The scenes of the build list other than the start scene, built once each
// to check them, one a frame from the second frame on: a hundred levels then
// cost the first frame nothing, and each later frame a fraction of a
// millisecond. A fault ends the run with its one message, as one in the start
// scene does (a level reached before its turn is checked as it loads: the
// world refuses it and stays where it is).
struct LaterSceneCheck {
  std::shared_ptr<const engine::Content> content;
  int32_t startScene;
  int32_t next = 0;
  bool firstFrameDone = false;

  void step() {
    if (!firstFrameDone) {
      firstFrameDone = true;
      return;
    }
    if (next == startScene) ++next;
    if (next >= content->sceneCount()) return;
    content->buildScene(next++);
  }
};

}  // namespace

Session::Session(const RunConfig& config) : config_(config) {
  content_ = engine::Content::open(config_.content);
  const auto settingsFile = config_.content / "settings.json";
  if (std::filesystem::exists(settingsFile)) settings_.load(settingsFile);

  startScene_ = content_->indexOf(config_.scene);
  if (startScene_ < 0) {
    throw engine::LoadError("--scene: no scene \"" + config_.scene + "\" in " +
                            (config_.content / "build.json").string() + " (it has 0 to " +
                            std::to_string(content_->sceneCount() - 1) + ")");
  }

  const double frameTime = settings_.getFloat("headless.frameTime");
  frameTicks_ = std::max<int64_t>(1, engine::secondsToTicks(frameTime));

  const auto durability = settings_.getText("store.durability") == "full"
                              ? engine::Durability::Full
                              : engine::Durability::Normal;
  if (config_.store) {
    store_ = engine::KeyValueStore::open(*config_.store, durability, [](const std::string& m) {
      std::cerr << "ringshot: " << m << '\n';
    });
  } else if (config_.headless) {
    store_ = engine::KeyValueStore::inMemory();
  } else {
    store_ = engine::KeyValueStore::open(defaultStorePath(), durability, [](const std::string& m) {
      std::cerr << "ringshot: " << m << '\n';
    });
  }

  engine::WorldOptions options;
  options.logToStderr = !config_.headless;
  options.simulatedRealTime = config_.headless;
  world_ = std::make_unique<engine::World>(options);
  engine::addPhysics(*world_);
  if (config_.trace) {
    if (*config_.trace == "-") {
      world_->trace().open(&std::cout);
    } else {
      traceFile_.open(*config_.trace, std::ios::out | std::ios::trunc);
      if (!traceFile_) throw std::runtime_error("--trace: cannot write " + *config_.trace);
      world_->trace().open(&traceFile_);
    }
  }
  world_->setScenes(content_);
  world_->setStore(store_.get());
  world_->provide(&settings_);
  services_ = std::make_unique<Services>(*world_, settings_);
  if (config_.input) script_ = engine::InputScript::load(*config_.input, services_->directives());
  // The autoloaded templates are checked now and the start scene when it is
  // built for the first frame; the rest of the build list from the second
  // frame on (see start()).
  content_->autoloads();
}

Session::~Session() {
  if (world_) world_->trace().flush();
  // The world's objects may call services while they go.
  world_.reset();
  services_.reset();
}

std::optional<int64_t> Session::frameLimit() const {
  if (config_.frames) return *config_.frames;
  if (config_.seconds) {
    return static_cast<int64_t>(*config_.seconds * static_cast<double>(engine::kTicksPerSecond) /
                                    static_cast<double>(frameTicks_) +
                                0.5);
  }
  if (config_.headless) {
    const double until = script_ ? script_->lastEventSeconds() + 5.0 : 10.0;
    return static_cast<int64_t>(until * static_cast<double>(engine::kTicksPerSecond) /
                                static_cast<double>(frameTicks_)) +
           1;
  }
  return std::nullopt;
}

void Session::start() {
  engine::World& w = *world_;
  w.onInput = [this, check = LaterSceneCheck{content_, startScene_}]() mutable {
    check.step();
    if (script_) script_->feed(*world_);
    services_->pump();
  };
  w.loadSceneNow(startScene_);
  // After the first scene is in place, so that they survive every later load
  // and are created with it, before its first frame.
  for (const auto& t : content_->autoloads()) {
    engine::GameObject& o = w.instantiate(*t);
    w.dontDestroyOnLoad(o);
  }
}

}  // namespace rs::app
