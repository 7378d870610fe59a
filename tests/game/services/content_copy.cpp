/*
 * Edits a private copy of the game's content for a test. Scenes are parsed on first use and
 * changed in memory through the references scene() and continueButton() hand out, so scene edits
 * reach the disk when save() runs. An autoload is split: its template is written at once, its name
 * joins build.json in save(). A test therefore makes its edits, calls save(), and then opens the
 * directory. The free functions below build objects, create autoloads and seed a store without a
 * ContentCopy.
 */
#include "tests/game/services/content_copy.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "engine/store/key_value_store.h"
#include "tests/game/support/game_run.h"

namespace rs::test {

namespace fs = std::filesystem;

// The directory must be fresh: fs::copy without an overwrite option throws on a file that already
// exists. It creates dir_ itself but not its parent.
ContentCopy::ContentCopy(const std::string& name) : dir_(freshDir(name) / "content") {
  fs::copy(fs::path(RS_SOURCE_DIR) / "content", dir_, fs::copy_options::recursive);
}

nlohmann::json& ContentCopy::scene(int32_t index) {
  auto it = scenes_.find(index);
  if (it != scenes_.end()) return it->second;
  std::ifstream in(dir_ / "scenes" / (std::to_string(index) + ".json"));
  if (!in) throw std::runtime_error("no scene " + std::to_string(index) + " in the content");
  // The right side is evaluated before scenes_[index], so a parse that throws leaves no null entry
  // for the next call to return.
  return scenes_[index] = nlohmann::json::parse(in);
}

void ContentCopy::addRoot(int32_t index, nlohmann::json object) {
  scene(index)["objects"].push_back(std::move(object));
}

// Looks only at direct children of a root named EndScreen. The reference points into the cached
// scene, so changes through it are what save() writes.
nlohmann::json& ContentCopy::continueButton(int32_t index) {
  for (auto& root : scene(index)["objects"]) {
    if (root["name"] != "EndScreen") continue;
    for (auto& child : root["children"]) {
      if (child["name"] == "ContinueButton") return child;
    }
  }
  throw std::runtime_error("scene " + std::to_string(index) + " has no continue button");
}

void ContentCopy::bindContinueButton(int32_t index, const std::string& path,
                                     const std::string& component, const std::string& call) {
  for (auto& c : continueButton(index)["components"]) {
    if (c["class"] != "Button") continue;
    // Replaces the whole list, so the handlers the button had before no longer run.
    c["onClick"] = nlohmann::json::array(
        {{{"target", {{"object", path}, {"component", component}}}, {"call", call}}});
    return;
  }
  throw std::runtime_error("the continue button of scene " + std::to_string(index) +
                           " is no button");
}

// The relay sits on the button itself, hence a path that leads back to the button.
void ContentCopy::relayContinueButton(int32_t index) {
  continueButton(index)["components"].push_back({{"class", "ContinueRelay"}});
  bindContinueButton(index, "EndScreen/ContinueButton", "ContinueRelay");
}

void ContentCopy::autoload(const std::string& name, nlohmann::json object) {
  std::ofstream(dir_ / "templates" / (name + ".json"), std::ios::trunc) << object.dump(1);
  autoloads_.push_back(name);
}

void ContentCopy::save() {
  // Scenes never asked for are not in the map and keep their copied files byte for byte.
  for (const auto& [index, json] : scenes_) {
    std::ofstream out(dir_ / "scenes" / (std::to_string(index) + ".json"), std::ios::trunc);
    out << json.dump(1);
  }
  if (autoloads_.empty()) return;
  std::ifstream in(dir_ / "build.json");
  nlohmann::json build = nlohmann::json::parse(in);
  for (const auto& name : autoloads_) build["autoload"].push_back(name);
  std::ofstream(dir_ / "build.json", std::ios::trunc) << build.dump(1);
}

void createAutoloads(const fs::path& content, engine::World& world) {
  for (const auto& t : engine::Content::open(content)->autoloads()) {
    world.dontDestroyOnLoad(world.instantiate(*t));
  }
}

nlohmann::json objectWith(const std::string& name, std::initializer_list<const char*> classes) {
  nlohmann::json components = nlohmann::json::array();
  for (const char* c : classes) components.push_back({{"class", c}});
  return {{"name", name}, {"components", components}};
}

// The store's error callback throws, so a reported error stops the test instead of leaving it to
// run on missing values.
void seedStore(const fs::path& path, const std::map<std::string, int32_t>& ints) {
  auto store = engine::KeyValueStore::open(
      path, engine::Durability::Normal, [](const std::string& m) { throw std::runtime_error(m); });
  for (const auto& [key, value] : ints) store->setInt(key, value);
}

}  // namespace rs::test
