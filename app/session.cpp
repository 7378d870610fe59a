#include "app/session.h"

#include <iostream>

#include "app/xdg_paths.h"
#include "engine/core/errors.h"
#include "engine/store/save_path.h"
#include "game/session/catalog.h"

namespace rs::app {

namespace {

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

std::unique_ptr<engine::KeyValueStore> openStore(const RunConfig& config,
                                                 const engine::Settings& settings) {
  const auto durability = settings.getText("store.durability") == "full"
                              ? engine::Durability::Full
                              : engine::Durability::Normal;
  auto warn = [](const std::string& m) { std::cerr << "ringshot: " << m << '\n'; };
  if (config.store) return engine::KeyValueStore::open(*config.store, durability, warn);
  if (config.headless) return engine::KeyValueStore::inMemory();
  return engine::openDefaultSave(durability, warn);
}

}  // namespace

Session::Session(const RunConfig& config) : config_(config) {
  game::SessionOptions options;
  // The run's own classes: the engine's, the platform's and the game's.
  options.content = engine::Content::open(config_.content, game::allClasses());
  game::readContentSettings(config_.content, options.settings);

  startScene_ = options.content->indexOf(config_.scene);
  if (startScene_ < 0) {
    throw engine::LoadError("--scene: no scene \"" + config_.scene + "\" in " +
                            (config_.content / "build.json").string() + " (it has 0 to " +
                            std::to_string(options.content->sceneCount() - 1) + ")");
  }
  options.store = openStore(config_, options.settings);
  // The game's log lines are the trace's and the log file's, in every run;
  // the terminal gets them only when asked to, on standard output unless
  // the trace has it. Errors go to stderr always.
  options.world.logToStderr = false;
  std::ostream* echo = nullptr;
  if (config_.verbose) echo = config_.trace == "-" ? &std::cerr : &std::cout;
  logFile_ = std::make_unique<LogFile>(stateFolder() / "ringshot.log", echo);
  options.listener = logFile_->listener();
  options.listenerKinds = {"log"};
  options.world.simulatedRealTime = config_.headless;
  if (config_.trace) {
    if (*config_.trace == "-") {
      options.trace = &std::cout;
    } else {
      traceFile_.open(*config_.trace, std::ios::out | std::ios::trunc);
      if (!traceFile_) throw std::runtime_error("--trace: cannot write " + *config_.trace);
      options.trace = &traceFile_;
    }
  }
  game_ = std::make_unique<game::Session>(std::move(options));
  // A headless run waits for a level still being proven, so that its frames are the same on
  // every machine; a window shows "Preparing..." and proves today's level while the menu shows.
  game::modes::ModesOptions modes;
  modes.waitForProofs = config_.headless;
  modes.prepareEarly = !config_.headless;
  modes_ = std::make_unique<game::modes::Modes>(*game_, std::move(modes));
  adViews_ = std::make_unique<AdViews>(game_->services().ads());
  layers_ = adViews_->layers();
  if (config_.input) game_->loadScript(*config_.input);
  // The autoloaded templates are checked now and the start scene when it is
  // built for the first frame; the rest of the build list from the second
  // frame on (see start()).
  game_->content()->autoloads();
}

Session::~Session() = default;

std::optional<int64_t> Session::frameLimit() const {
  const auto frameTicks = static_cast<double>(game_->frameTicks());
  if (config_.frames) return *config_.frames;
  if (config_.seconds) {
    return static_cast<int64_t>(
        *config_.seconds * static_cast<double>(engine::kTicksPerSecond) / frameTicks + 0.5);
  }
  if (config_.headless) {
    const engine::InputScript* script = game_->script();
    const double until = script ? script->lastEventSeconds() + 5.0 : 10.0;
    return static_cast<int64_t>(until * static_cast<double>(engine::kTicksPerSecond) / frameTicks) +
           1;
  }
  return std::nullopt;
}

void Session::start() {
  // A player is told of a faulty scene at once; a headless run is a test's or
  // a tool's, and the validator and the suite check every scene anyway.
  const bool checkScenes = !config_.headless || config_.checkScenes;
  game_->beforeScript = [this, checkScenes,
                         check = LaterSceneCheck{game_->content(), startScene_}]() mutable {
    if (checkScenes) check.step();
    modes_->step();
  };
  // An input script may press the pause keys, in a window as headless.
  game_->afterScript = [this] { pauseKeys_.step(world(), layers_); };
  game_->load(startScene_);
  // A mode starts from the menu, as the player would start it there.
  if (config_.daily) modes_->startDaily(*config_.daily);
  if (config_.endless) modes_->startEndless(*config_.endless);
}

}  // namespace rs::app
