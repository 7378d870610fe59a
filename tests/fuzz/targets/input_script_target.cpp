#include "tests/fuzz/targets/input_script_target.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <regex>
#include <streambuf>

#include "app/services.h"
#include "engine/physics/add_physics.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/scene/content.h"
#include "engine/store/key_value_store.h"
#include "tests/fuzz/targets/scratch.h"

namespace rs::fuzz::input_script {

namespace {

constexpr const char* kSource = "fuzz.txt";

}  // namespace

int fuzzOne(const uint8_t* data, size_t size) {
  static const auto content = engine::Content::open(shippedContent());
  const std::string text(reinterpret_cast<const char*>(data), size);

  NullStream trace;
  engine::Settings settings;
  auto store = engine::KeyValueStore::inMemory();
  engine::WorldOptions options;
  options.logToStderr = false;
  auto world = std::make_unique<engine::World>(options);
  engine::addPhysics(*world);
  world->trace().open(&trace);
  world->setScenes(content);
  world->setStore(store.get());
  world->provide(&settings);
  auto services = std::make_unique<app::Services>(*world, settings);

  std::optional<engine::InputScript> script;
  try {
    script = engine::InputScript::parse(text, kSource, services->directives());
  } catch (const std::runtime_error& e) {
    // A bad line is named by its number.
    static const std::regex named(std::string("^") + kSource + ":[0-9]+: .+");
    if (!std::regex_search(e.what(), named)) {
      broken("input_script", std::string("error without a line number: ") + e.what());
    }
  }
  if (script) {
    world->onInput = [&] {
      script->feed(*world);
      services->pump();
    };
    world->loadSceneNow(0);
    const double seconds = std::min(script->lastEventSeconds() + 0.5, 2.0);
    const auto frames = static_cast<int32_t>(seconds * 60.0);
    for (int32_t i = 0; i < frames && !world->device().quitRequested(); ++i) world->frame(5);
  }
  world.reset();
  services.reset();
  return 0;
}

}  // namespace rs::fuzz::input_script
