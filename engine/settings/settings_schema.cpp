#include "engine/settings/settings_schema.h"

#include "engine/core/errors.h"

namespace rs::engine {

void SettingsSchema::declare(const std::string& key, Kind kind, nlohmann::json defaultValue,
                             std::string meaning) {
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

namespace {
std::shared_ptr<const SettingsSchema> (*gMaker)() = nullptr;
}  // namespace

void SettingsSchema::setProcessDefault(std::shared_ptr<const SettingsSchema> (*maker)()) {
  gMaker = maker;
}

std::shared_ptr<const SettingsSchema> SettingsSchema::processDefault() {
  static const std::shared_ptr<const SettingsSchema> made = [] {
    if (gMaker) return gMaker();
    auto engineOnly = std::make_shared<SettingsSchema>();
    declareEngineSettings(*engineOnly);
    return std::shared_ptr<const SettingsSchema>(std::move(engineOnly));
  }();
  return made;
}

void declareEngineSettings(SettingsSchema& schema) {
  using Kind = SettingsSchema::Kind;
  schema.declare("store.durability", Kind::Text, "normal",
                 "\"normal\" (WAL, synchronous NORMAL) or \"full\" (synchronous FULL)");
  schema.declare("headless.frameTime", Kind::Float, 1.0 / 60.0,
                 "seconds of game time per frame in headless runs");
}

}  // namespace rs::engine
