#include "tests/fuzz/targets/input_script_target.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>

#include "engine/input/input_script.h"
#include "engine/scene/content.h"
#include "game/session/catalog.h"
#include "game/session/session.h"
#include "tests/fuzz/targets/scratch.h"

namespace rs::fuzz::input_script {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSource = "fuzz.txt";
// The grid's first row: the open first level and locked ones.
constexpr size_t kLevelButtonsKept = 10;

nlohmann::json readJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// The shipped content with the menu's level grid cut to its first row. The
// hundred buttons are one button copied (its number, stars and lock), but
// they are nine tenths of the menu's objects: building the menu for each
// input and playing it took most of the target's time, for no code the
// first row does not reach.
fs::path contentWithAShortLevelGrid() {
  const fs::path root = scratchDir() / "content";
  fs::remove_all(root);
  fs::copy(shippedContent(), root, fs::copy_options::recursive);
  const fs::path menu = root / readJson(root / "build.json").at("scenes").at(0).get<std::string>();
  nlohmann::json scene = readJson(menu);
  for (auto& object : scene.at("objects")) {
    if (object.value("name", "") != "Levels") continue;
    auto& buttons = object.at("children");
    if (buttons.size() > kLevelButtonsKept) {
      buttons.erase(buttons.begin() + static_cast<std::ptrdiff_t>(kLevelButtonsKept),
                    buttons.end());
    }
    std::ofstream(menu) << scene.dump();
    return root;
  }
  throw std::logic_error("fuzz target input_script: the menu " + menu.string() +
                         " has no \"Levels\" grid to cut");
}

std::unique_ptr<game::Session> newSession(const std::shared_ptr<engine::Content>& content,
                                          NullStream& trace) {
  game::SessionOptions options;
  options.content = content;
  options.trace = &trace;
  return std::make_unique<game::Session>(std::move(options));
}

}  // namespace

int fuzzOne(const uint8_t* data, size_t size) {
  static const auto content =
      engine::Content::open(contentWithAShortLevelGrid(), game::allClasses());
  const std::string text(reinterpret_cast<const char*>(data), size);

  // Most inputs do not parse, and parsing needs only the directives' checks:
  // a session kept for them spares a session for each of those inputs.
  static NullStream checkTrace;
  static const auto checker = newSession(content, checkTrace);
  try {
    engine::InputScript::parse(text, kSource, checker->directives());
  } catch (const std::runtime_error& e) {
    // A bad line is named by its number.
    static const std::regex named(std::string("^") + kSource + ":[0-9]+: .+");
    if (!std::regex_search(e.what(), named)) {
      broken("input_script", std::string("error without a line number: ") + e.what());
    }
    return 0;
  }

  // A script that parses plays in a world of its own, from frame 0, with
  // its directives bound to that world's services.
  NullStream trace;  // outlives the world, which traces while it goes
  const auto session = newSession(content, trace);
  session->useScript(text, kSource);
  session->world().loadSceneNow(0);
  const double seconds = std::min(session->script()->lastEventSeconds() + 0.5, 2.0);
  session->play(static_cast<int32_t>(seconds * 60.0));
  return 0;
}

}  // namespace rs::fuzz::input_script
