/*
 * Prepares altered copies of the level fixtures for runs that read their content from disk. The
 * constructor copies the folder and shortens the build list at once, while later edits to scenes
 * and templates gather in memory maps. Nothing of those edits reaches the disk until save() writes
 * them, so it has to come after the last edit. The free functions build objects, seed a save file
 * and make a plain shortened copy.
 */
#include "tests/kit/content_copy.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/store/key_value_store.h"
#include "tests/kit/game_run.h"

namespace rs::test {

namespace fs = std::filesystem;

ContentCopy::ContentCopy(const std::string& name, std::optional<int32_t> scenes)
    : dir_(freshDir(name) / "content") {
  fs::copy(levelFixtures(), dir_, fs::copy_options::recursive);
  if (!scenes) return;
  editJson(dir_ / "build.json", [&](nlohmann::json& build) {
    auto& list = build["scenes"];
    // Clamped so that the erase below stays within the list when more scenes are asked for than
    // exist; the loop then removes nothing. With six scenes and 4 asked for, the files of 4 and 5
    // go.
    const auto keep = std::min<size_t>(static_cast<size_t>(*scenes), list.size());
    for (int32_t n = *scenes; n < static_cast<int32_t>(list.size()); ++n) {
      const std::string file = std::to_string(n);
      fs::remove(dir_ / "scenes" / (file + ".json"));
      // A scene without a solution is no error: fs::remove just returns false for a missing file.
      fs::remove(dir_ / "solutions" / (file + ".txt"));
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(keep), list.end());
  });
}

nlohmann::json& ContentCopy::scene(int32_t index) {
  auto it = scenes_.find(index);
  // Edits to one scene add up because every caller gets the same parsed copy. The reference stays
  // valid when other scenes are loaded, as std::map does not move its elements.
  if (it != scenes_.end()) return it->second;
  std::ifstream in(dir_ / "scenes" / (std::to_string(index) + ".json"));
  if (!in) throw std::runtime_error("no scene " + std::to_string(index) + " in the content");
  return scenes_[index] = nlohmann::json::parse(in);
}

void ContentCopy::addRoot(int32_t index, nlohmann::json object) {
  scene(index)["objects"].push_back(std::move(object));
}

nlohmann::json& ContentCopy::continueButton(int32_t index) {
  for (auto& root : scene(index)["objects"]) {
    // Looks only at root objects named EndScreen and their direct children.
    if (root["name"] != "EndScreen") continue;
    for (auto& child : root["children"]) {
      if (child["name"] == "ContinueButton") return child;
    }
  }
  throw std::runtime_error("scene " + std::to_string(index) + " has no continue button");
}

void ContentCopy::bindContinueButton(int32_t index, const std::string& path,
                                     const std::string& component, const std::string& call) {
  auto& components = continueButton(index)["components"];
  bool bound = false;
  for (auto& c : components) {
    if (c["class"] != "Button") continue;
    // Replaces the whole onClick list, so the calls that were bound before are gone.
    c["onClick"] = nlohmann::json::array(
        {{{"target", {{"object", path}, {"component", component}}}, {"call", call}}});
    bound = true;
  }
  if (!bound) {
    throw std::runtime_error("the continue button of scene " + std::to_string(index) +
                             " is no button");
  }
  // When the new binding targets the relay itself, the relay has to stay.
  if (component == "ContinueRelay") return;
  std::erase_if(components.get_ref<nlohmann::json::array_t&>(),
                [](const nlohmann::json& c) { return c["class"] == "ContinueRelay"; });
}

void ContentCopy::removeAutoloadedComponent(const std::string& component) {
  std::ifstream in(dir_ / "build.json");
  const nlohmann::json build = nlohmann::json::parse(in);
  bool removed = false;
  // Without an autoload list the loop does not run, and the call ends in the throw below.
  for (const auto& entry : build.value("autoload", nlohmann::json::array())) {
    const std::string name = entry;
    // A template already edited is taken from the map, so that a second removal keeps the first
    // one.
    auto it = templates_.find(name);
    if (it == templates_.end()) {
      std::ifstream t(dir_ / "templates" / (name + ".json"));
      it = templates_.emplace(name, nlohmann::json::parse(t)).first;
    }
    auto& components = it->second["components"].get_ref<nlohmann::json::array_t&>();
    if (std::erase_if(components, [&](const nlohmann::json& c) { return c["class"] == component; }))
      removed = true;
  }
  if (!removed) throw std::runtime_error("no autoloaded object holds a " + component);
}

void ContentCopy::dropAutoloads() {
  dropAutoloads_ = true;
}

void ContentCopy::save() {
  for (const auto& [index, json] : scenes_) {
    std::ofstream out(dir_ / "scenes" / (std::to_string(index) + ".json"), std::ios::trunc);
    out << json.dump(1);
  }
  for (const auto& [name, json] : templates_) {
    std::ofstream(dir_ / "templates" / (name + ".json"), std::ios::trunc) << json.dump(1);
  }
  // The build list is read again here because the constructor may have shortened it on disk; only
  // the autoload key is taken out.
  if (!dropAutoloads_) return;
  std::ifstream in(dir_ / "build.json");
  nlohmann::json build = nlohmann::json::parse(in);
  build.erase("autoload");
  std::ofstream(dir_ / "build.json", std::ios::trunc) << build.dump(1);
}

nlohmann::json objectWith(const std::string& name, std::initializer_list<const char*> classes) {
  // Starts as an array, so that an object without classes gets an empty list and not null.
  nlohmann::json components = nlohmann::json::array();
  for (const char* c : classes) components.push_back({{"class", c}});
  return {{"name", name}, {"components", components}};
}

fs::path copyShippedContent(const std::string& name, int32_t scenes) {
  // The folder outlives the temporary ContentCopy, which deletes nothing when it goes.
  return ContentCopy(name, scenes).dir();
}

void seedStore(const fs::path& path, const std::map<std::string, int32_t>& ints) {
  auto store = engine::KeyValueStore::open(
      path, engine::Durability::Normal, [](const std::string& m) { throw std::runtime_error(m); });
  for (const auto& [key, value] : ints) store->setInt(key, value);
}

}  // namespace rs::test
