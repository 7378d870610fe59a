/*
 * Loads the input over the default settings and checks both outcomes. A rejected file must raise a
 * LoadError that names the file and must leave the values read beforehand unchanged. An accepted
 * file must be readable through the typed getters, and a session built from it may fail only with
 * a LoadError.
 */
#include "tests/fuzz/targets/settings_target.h"

#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/settings/settings.h"
#include "game/session/catalog.h"
#include "game/session/session.h"
#include "tests/fuzz/targets/scratch.h"

namespace rs::fuzz::settings {

namespace {

using Kind = engine::Settings::Kind;

// Every declared setting read by its kind; none may throw.
nlohmann::json readAll(const engine::Settings& s) {
  nlohmann::json all = nlohmann::json::object();
  for (const auto& [key, d] : s.schema().declarations()) {
    switch (d.kind) {
      case Kind::Int:
        all[key] = s.getInt(key);
        break;
      case Kind::Float:
        all[key] = s.getFloat(key);
        break;
      case Kind::Bool:
        all[key] = s.getBool(key);
        break;
      case Kind::Text:
        all[key] = s.getText(key);
        break;
    }
  }
  return all;
}

}  // namespace

int fuzzOne(const uint8_t* data, size_t size) {
  const auto file = scratchDir() / "settings.json";
  writeFile(file, data, size);
  engine::Settings s(game::allSettings());
  // Taken before the load, since this is what a rejected file is compared with.
  const nlohmann::json before = readAll(s);
  try {
    s.load(file);
  } catch (const engine::LoadError& e) {
    // The full path has to appear in the message, not just the file name.
    if (std::string(e.what()).find(file.string()) == std::string::npos) {
      broken("settings", std::string("the message does not name the file: ") + e.what());
    }
    // All or nothing: a rejected file changes no setting.
    if (readAll(s) != before) broken("settings", "a rejected file changed settings");
    return 0;
  } catch (const std::exception& e) {
    broken("settings", std::string("an error that is not a LoadError: ") + e.what());
  }
  // The result is dropped: the call is here to run the getters on the loaded values, and it stands
  // outside a try so that a throw reaches the caller.
  readAll(s);
  try {
    game::SessionOptions options;
    options.settings = s;
    game::Session session(std::move(options));
    session.services().pump();
  } catch (const engine::LoadError&) {
    // A value of the right kind that a service cannot use: said at start.
  } catch (const std::exception& e) {
    broken("settings", std::string("a service failed on an accepted file: ") + e.what());
  }
  return 0;
}

}  // namespace rs::fuzz::settings
