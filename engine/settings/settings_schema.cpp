/*
 * Collects the declarations that Settings later takes its defaults and value checks from, and adds
 * the engine's own.
 */
#include "engine/settings/settings_schema.h"

#include "engine/input/input_script.h"

#include "engine/core/errors.h"

namespace rs::engine {

// The default is stored without being compared with the kind, so the caller must pass one that
// fits.
void SettingsSchema::declare(const std::string& key, Kind kind, nlohmann::json defaultValue,
                             std::string meaning) {
  // try_emplace leaves an existing entry untouched, so the first declaration survives the error.
  if (!declarations_
           .try_emplace(key, Declaration{kind, std::move(defaultValue), std::move(meaning)})
           .second) {
    throw LoadError("setting \"" + key + "\" is declared twice");
  }
}

const SettingsSchema::Declaration* SettingsSchema::find(const std::string& key) const {
  auto it = declarations_.find(key);
  return it == declarations_.end() ? nullptr : &it->second;
}

void declareEngineSettings(SettingsSchema& schema) {
  using Kind = SettingsSchema::Kind;
  // Settings::check limits this key and headless.frameTime by their literal names, so a renamed
  // key must change there too.
  schema.declare("store.durability", Kind::Text, "normal",
                 "\"normal\" (WAL, synchronous NORMAL) or \"full\" (synchronous FULL)");
  schema.declare("headless.frameTime", Kind::Float, 1.0 / 60.0,
                 "seconds of game time per frame in headless runs");
  schema.declare(kScriptMaxBytesSetting, Kind::Int, kDefaultScriptMaxBytes,
                 "the largest input script (--input) a run reads, in bytes; a larger one is "
                 "refused");
}

}  // namespace rs::engine
