#include "tests/fuzz/targets/input_script_target.h"

#include <algorithm>
#include <regex>

#include "engine/input/input_script.h"
#include "engine/scene/content.h"
#include "game/session/catalog.h"
#include "game/session/session.h"
#include "tests/fuzz/targets/scratch.h"

namespace rs::fuzz::input_script {

namespace {

constexpr const char* kSource = "fuzz.txt";

}  // namespace

int fuzzOne(const uint8_t* data, size_t size) {
  static const auto content = engine::Content::open(shippedContent(), game::allClasses());
  const std::string text(reinterpret_cast<const char*>(data), size);

  NullStream trace;  // outlives the world, which traces while it goes
  game::SessionOptions options;
  options.content = content;
  options.trace = &trace;
  game::Session session(std::move(options));

  try {
    session.useScript(text, kSource);
  } catch (const std::runtime_error& e) {
    // A bad line is named by its number.
    static const std::regex named(std::string("^") + kSource + ":[0-9]+: .+");
    if (!std::regex_search(e.what(), named)) {
      broken("input_script", std::string("error without a line number: ") + e.what());
    }
  }
  if (const engine::InputScript* script = session.script()) {
    session.world().loadSceneNow(0);
    const double seconds = std::min(script->lastEventSeconds() + 0.5, 2.0);
    session.play(static_cast<int32_t>(seconds * 60.0));
  }
  return 0;
}

}  // namespace rs::fuzz::input_script
