#include "engine/settings/settings.h"

#include <limits>

#include "engine/core/errors.h"
#include "engine/scene/content.h"

namespace rs::engine {

namespace {

std::map<std::string, Settings::Declaration>& table() {
  static auto* t = new std::map<std::string, Settings::Declaration>();
  return *t;
}

const char* kindName(Settings::Kind k) {
  switch (k) {
    case Settings::Kind::Int:
      return "a whole number";
    case Settings::Kind::Float:
      return "a number";
    case Settings::Kind::Bool:
      return "true or false";
    case Settings::Kind::Text:
      return "a text";
  }
  return "?";
}

const bool kEngineSettings =
    Settings::declare("store.durability", Settings::Kind::Text, "normal",
                      "\"normal\" (WAL, synchronous NORMAL) or \"full\" (synchronous FULL)") &&
    Settings::declare("headless.frameTime", Settings::Kind::Float, 1.0 / 60.0,
                      "seconds of game time per frame in headless runs");

}  // namespace

bool Settings::declare(const std::string& key, Kind kind, nlohmann::json defaultValue,
                       std::string meaning) {
  table()[key] = {kind, std::move(defaultValue), std::move(meaning)};
  return true;
}

const std::map<std::string, Settings::Declaration>& Settings::declarations() {
  return table();
}

Settings::Settings() {
  (void)kEngineSettings;
  for (const auto& [key, d] : table()) values_[key] = d.defaultValue;
}

void Settings::check(const std::string& where, const std::string& key,
                     const nlohmann::json& v) const {
  auto it = table().find(key);
  if (it == table().end()) throw LoadError(where + ": unknown setting \"" + key + "\"");
  const Kind k = it->second.kind;
  bool ok = false;
  switch (k) {
    case Kind::Int:
      ok = v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
           v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
      break;
    case Kind::Float:
      ok = v.is_number();
      break;
    case Kind::Bool:
      ok = v.is_boolean();
      break;
    case Kind::Text:
      ok = v.is_string();
      break;
  }
  if (!ok) {
    throw LoadError(where + ": setting \"" + key + "\" must be " + kindName(k) + ", got " +
                    v.dump());
  }
  if (key == "store.durability" && v != "normal" && v != "full") {
    throw LoadError(where + ": setting \"store.durability\" must be \"normal\" or \"full\"");
  }
  if (key == "headless.frameTime" && !(v.get<double>() > 0.0 && v.get<double>() <= 1.0)) {
    throw LoadError(where + ": setting \"headless.frameTime\" must be above 0 and at most 1");
  }
}

void Settings::load(const std::filesystem::path& file) {
  nlohmann::json j = readJsonFile(file);
  if (!j.is_object()) throw LoadError(file.string() + ": expected an object of settings");
  // All or nothing: a file with one bad value changes no setting.
  for (const auto& [key, v] : j.items()) check(file.string(), key, v);
  for (const auto& [key, v] : j.items()) values_[key] = v;
}

void Settings::set(const std::string& key, const nlohmann::json& v) {
  check("setting", key, v);
  values_[key] = v;
}

const nlohmann::json& Settings::value(const std::string& key, Kind kind) const {
  auto it = table().find(key);
  if (it == table().end() || it->second.kind != kind) {
    throw LookupError("no setting \"" + key + "\" of kind " + kindName(kind));
  }
  return values_.at(key);
}

int32_t Settings::getInt(const std::string& key) const {
  return value(key, Kind::Int).get<int32_t>();
}
float Settings::getFloat(const std::string& key) const {
  return value(key, Kind::Float).get<float>();
}
bool Settings::getBool(const std::string& key) const {
  return value(key, Kind::Bool).get<bool>();
}
std::string Settings::getText(const std::string& key) const {
  return value(key, Kind::Text).get<std::string>();
}

}  // namespace rs::engine
