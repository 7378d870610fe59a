/*
 * Writes the input as the template "fuzz" in a folder with two scenes that use it: scene 0 holds a
 * single object made from it, scene 1 is shipped level 1 with its ball swapped. Both scenes are
 * written once per process, and only the template changes between inputs. Loading may fail only
 * with a placed LoadError, and play may not throw.
 */
#include "tests/fuzz/targets/template_target.h"

#include <fstream>
#include <sstream>

#include "engine/core/errors.h"
#include "engine/scene/registry.h"
#include "game/session/catalog.h"
#include "tests/fuzz/targets/play.h"
#include "tests/fuzz/targets/scratch.h"

namespace rs::fuzz::templates {

namespace {

// Level 1 with the fuzzed template as its ball.
std::string levelWithFuzzedBall() {
  std::ifstream in(shippedContent() / "scenes" / "1.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string level = text.str();
  const std::string ball = "\"ball_mantik1\"";
  // The quotes belong to the search text, so a longer name that merely starts the same is left
  // alone. Searching again from the same position cannot loop forever, because the replacement
  // does not contain the search text.
  for (size_t at = level.find(ball); at != std::string::npos; at = level.find(ball, at)) {
    level.replace(at, ball.size(), "\"fuzz\"");
  }
  return level;
}

std::filesystem::path makeRoot() {
  const auto root = makeContentFolder("template", 2);
  writeFile(root / "scenes" / "0.json", R"({"objects": [{"name": "Fuzzed", "template": "fuzz"}]})");
  writeFile(root / "scenes" / "1.json", levelWithFuzzedBall());
  return root;
}

}  // namespace

int fuzzOne(const uint8_t* data, size_t size) {
  static const std::shared_ptr<const engine::Registry> classes = game::allClasses();
  static const std::filesystem::path root = makeRoot();
  writeFile(root / "templates" / "fuzz.json", data, size);
  std::shared_ptr<engine::Content> content;
  try {
    content = engine::Content::open(root, classes);
    content->validate();
  } catch (const engine::LoadError& e) {
    // A mention of .json is enough here, unlike a check for one fixed file name.
    if (!namesPlace(e.what(), ".json")) {
      broken("template", std::string("unplaced error: ") + e.what());
    }
    return 0;
  } catch (const std::exception& e) {
    broken("template",
           std::string("the loader let out an error that is not a LoadError: ") + e.what());
  }
  try {
    playScene(content, 0, 5);
    playScene(content, 1, 60, {2, 12, 30});
  } catch (const std::exception& e) {
    broken("template", std::string("a template that loaded failed while playing: ") + e.what());
  }
  return 0;
}

}  // namespace rs::fuzz::templates
