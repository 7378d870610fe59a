/*
 * Assembles a run and drives it frame by frame. The constructor settles content and settings
 * first, then the world with its trace, scenes and store, and last the services, which need both
 * the world and the settings. The world calls feed through onInput, and feed gathers input from
 * the hooks, the script and the services.
 */
#include "game/session/session.h"

#include <algorithm>
#include <stdexcept>

#include "engine/physics/add_physics.h"
#include "engine/time/clock.h"

namespace rs::game {

void readContentSettings(const std::filesystem::path& contentDir, engine::Settings& settings) {
  const auto file = contentDir / "settings.json";
  if (std::filesystem::exists(file)) settings.load(file);
}

Session::Session(SessionOptions options) : settings_(std::move(options.settings)) {
  if (!options.contentDir.empty()) {
    content_ =
        engine::Content::open(options.contentDir, options.classes ? options.classes : allClasses());
  } else {
    content_ = std::move(options.content);
  }
  // Has to come before the frame length and the services, which read settings_ and would otherwise
  // miss what settings.json changes.
  if (content_ && options.contentSettings) readContentSettings(content_->root(), settings_);
  // At least one tick: a frame time of 0 would otherwise give frames of no length, and
  // secondsToFrames divides by this.
  frameTicks_ =
      std::max<int64_t>(1, engine::secondsToTicks(settings_.getFloat("headless.frameTime")));
  store_ = options.store ? std::move(options.store) : engine::KeyValueStore::inMemory();

  world_ = std::make_unique<engine::World>(options.world);
  engine::addPhysics(*world_);
  if (options.trace) world_->trace().open(options.trace);
  if (options.listener)
    listenerId_ =
        world_->trace().listen(std::move(options.listener), std::move(options.listenerKinds));
  if (content_) {
    world_->setScenes(content_);
  } else if (options.scenes) {
    world_->setScenes(std::move(options.scenes));
  }
  world_->setStore(store_.get());
  if (options.services) {
    world_->provide(&settings_);
    services_ = std::make_unique<LocalServices>(*world_, settings_);
  }
  world_->onInput = [this] { feed(); };
}

Session::~Session() {
  world_->trace().flush();
  // services_ is declared after world_ and would by default be destroyed first; resetting the
  // world by hand keeps the services alive while its objects go.
  world_.reset();
  services_.reset();
}

LocalServices& Session::services() {
  if (!services_) throw std::logic_error("this session runs without services");
  return *services_;
}

void Session::useScript(const std::string& text, const std::string& source) {
  // The directives are looked up when the script is parsed; without services the map is empty, and
  // the parser is given none of the services' lines.
  script_ = engine::InputScript::parse(text, source, directives());
}

void Session::loadScript(const std::filesystem::path& file) {
  script_ = engine::InputScript::load(file, directives(),
                                      settings_.getInt(engine::kScriptMaxBytesSetting));
}

std::map<std::string, engine::Directive> Session::directives() {
  return services_ ? services_->directives() : std::map<std::string, engine::Directive>{};
}

void Session::load(int32_t scene) {
  world_->loadSceneNow(scene);
  if (autoloaded_ || !content_) return;
  // Raised before the loop, so a throw halfway does not make the next load create the objects
  // again.
  autoloaded_ = true;
  for (const auto& t : content_->autoloads()) world_->dontDestroyOnLoad(world_->instantiate(*t));
}

int32_t Session::sceneIndex(const std::string& name) const {
  return content_ ? content_->indexOf(name) : -1;
}

int64_t Session::secondsToFrames(double seconds) const {
  // The cast drops the fraction: a span worth 2.9 frames gives 2, and one shorter than a frame
  // gives 0.
  return static_cast<int64_t>(seconds * static_cast<double>(engine::kTicksPerSecond) /
                              static_cast<double>(frameTicks_));
}

void Session::frames(int64_t count) {
  frames(count, frameTicks_);
}

void Session::frames(int64_t count, int64_t ticks) {
  for (int64_t i = 0; i < count; ++i) world_->frame(ticks);
}

bool Session::runUntil(const std::function<bool()>& done, int64_t limit) {
  for (int64_t i = 0; i < limit; ++i) {
    if (done()) return true;
    frame();
  }
  // With a limit of 3, done is asked before each of the three frames and once more here, so a
  // condition met by the last frame counts.
  return done();
}

void Session::play(int64_t limit) {
  // The request is looked at before each frame, so a quit already asked for plays none.
  for (int64_t i = 0; i < limit && !world_->device().quitRequested(); ++i) frame();
}

void Session::feed() {
  if (beforeScript) beforeScript();
  if (script_) script_->feed(*world_);
  if (afterScript) afterScript();
  // Comes after the script so that pump can take the script's presses away under a full-screen ad;
  // presses set in afterServices are past that point and stay.
  if (services_) services_->pump();
  if (afterServices) afterServices();
}

}  // namespace rs::game
