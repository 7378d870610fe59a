// The game's classes come from one explicit call on a registry of the run's
// own: every class the shipped scenes and templates name is in it, and a
// second call is a load error rather than a silent overwrite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/scene/registry.h"
#include "game/session/catalog.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;

void collectClasses(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    if (auto it = j.find("class"); it != j.end() && it->is_string()) out.insert(*it);
    for (const auto& [key, value] : j.items()) collectClasses(value, out);
  } else if (j.is_array()) {
    for (const auto& value : j) collectClasses(value, out);
  }
}

std::set<std::string> shippedClassNames() {
  std::set<std::string> names;
  const fs::path content = fs::path(RS_SOURCE_DIR) / "content";
  for (const char* folder : {"scenes", "templates"}) {
    for (const auto& entry : fs::directory_iterator(content / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      collectClasses(nlohmann::json::parse(in), names);
    }
  }
  return names;
}

TEST(GameClasses, OneCallRegistersEveryClassTheShippedContentNames) {
  auto registry = engine::Registry::withEngineClasses();
  game::registerGameClasses(*registry);
  const std::set<std::string> names = shippedClassNames();
  ASSERT_GT(names.size(), 20u);
  for (const std::string& name : names) {
    // The platform's own class still registers itself elsewhere.
    if (name == "AdvertisingManager") continue;
    EXPECT_NE(registry->find(name), nullptr) << name;
  }
}

TEST(GameClasses, ASecondCallIsALoadError) {
  auto registry = engine::Registry::withEngineClasses();
  game::registerGameClasses(*registry);
  EXPECT_THROW(game::registerGameClasses(*registry), engine::LoadError);
}

}  // namespace
}  // namespace rs::test
