#include "tests/fuzz/targets/play.h"

#include <algorithm>

#include "app/services.h"
#include "engine/physics/add_physics.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "tests/fuzz/targets/scratch.h"

namespace rs::fuzz {

namespace fs = std::filesystem;

fs::path makeContentFolder(const std::string& name, int32_t sceneCount) {
  const fs::path root = scratchDir() / name;
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  fs::copy(shippedContent() / "templates", root / "templates", fs::copy_options::recursive);
  fs::copy(shippedContent() / "sounds", root / "sounds", fs::copy_options::recursive);
  std::string build = "{\"scenes\": [";
  for (int32_t i = 0; i < sceneCount; ++i) {
    build += (i ? ", \"scenes/" : "\"scenes/") + std::to_string(i) + ".json\"";
  }
  writeFile(root / "build.json", build + "]}");
  return root;
}

void playScene(const std::shared_ptr<engine::Content>& content, int32_t index, int32_t frames,
               std::initializer_list<int32_t> taps, const engine::Settings* settings) {
  NullStream trace;
  engine::Settings defaults;
  engine::Settings runSettings = settings ? *settings : defaults;
  auto store = engine::KeyValueStore::inMemory();
  engine::WorldOptions options;
  options.logToStderr = false;
  auto world = std::make_unique<engine::World>(options);
  engine::addPhysics(*world);
  world->trace().open(&trace);
  world->setScenes(content);
  world->setStore(store.get());
  world->provide(&runSettings);
  auto services = std::make_unique<app::Services>(*world, runSettings);
  world->onInput = [&] { services->pump(); };
  world->loadSceneNow(index);
  for (int32_t i = 0; i < frames && !world->device().quitRequested(); ++i) {
    if (std::find(taps.begin(), taps.end(), i) != taps.end()) world->input().usePressed = true;
    world->frame(5);
  }
  // As the game's session ends: the objects go while the services still exist.
  world.reset();
  services.reset();
}

bool namesPlace(const std::string& message, const std::string& file) {
  return message.find(file) != std::string::npos || message.find("template") != std::string::npos ||
         message.find("sound") != std::string::npos;
}

}  // namespace rs::fuzz
