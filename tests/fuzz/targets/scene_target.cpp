/*
 * Writes the input over scene 0 of a folder kept for the whole process, then opens, validates and
 * plays it. The load may fail only with a LoadError that namesPlace accepts for 0.json. Once the
 * load succeeds, an exception during play counts as a broken promise.
 */
#include "tests/fuzz/targets/scene_target.h"

#include "engine/core/errors.h"
#include "engine/scene/registry.h"
#include "game/session/catalog.h"
#include "tests/fuzz/targets/play.h"
#include "tests/fuzz/targets/scratch.h"

namespace rs::fuzz::scene {

int fuzzOne(const uint8_t* data, size_t size) {
  // Both statics are made on the first input, so later inputs cost only the rewrite of 0.json.
  static const std::shared_ptr<const engine::Registry> classes = game::allClasses();
  static const std::filesystem::path root = makeContentFolder("scene", 1);
  writeFile(root / "scenes" / "0.json", data, size);
  std::shared_ptr<engine::Content> content;
  try {
    content = engine::Content::open(root, classes);
    content->validate();
  } catch (const engine::LoadError& e) {
    if (!namesPlace(e.what(), "0.json"))
      broken("scene", std::string("unplaced error: ") + e.what());
    return 0;
  } catch (const std::exception& e) {
    broken("scene",
           std::string("the loader let out an error that is not a LoadError: ") + e.what());
  }
  try {
    playScene(content, 0, 40, {2, 20});
  } catch (const std::exception& e) {
    broken("scene", std::string("a scene that loaded failed while playing: ") + e.what());
  }
  return 0;
}

}  // namespace rs::fuzz::scene
