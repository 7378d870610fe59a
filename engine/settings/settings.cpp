/*
 * Holds one JSON value per declared setting, starting from the schema's defaults. Both load and
 * set pass new values through check before storing them, and the typed getters share value(),
 * which insists on the declared kind before converting.
 */
#include "engine/settings/settings.h"

#include <limits>

#include "engine/core/errors.h"
#include "engine/scene/content.h"

namespace rs::engine {

namespace {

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

}  // namespace

Settings::Settings(std::shared_ptr<const SettingsSchema> schema) : schema_(std::move(schema)) {
  // Gives each declared key an entry, which value() counts on. The schema must be complete by now:
  // a key declared later would be found there but have no value here.
  for (const auto& [key, d] : schema_->declarations()) values_[key] = d.defaultValue;
}

void Settings::check(const std::string& where, const std::string& key,
                     const nlohmann::json& v) const {
  const SettingsSchema::Declaration* declared = schema_->find(key);
  if (!declared) throw LoadError(where + ": unknown setting \"" + key + "\"");
  const Kind k = declared->kind;
  bool ok = false;
  switch (k) {
    case Kind::Int:
      // The range is tested in 64 bits, before anything is narrowed to int32_t: 2147483648 is
      // refused. So is 3.0, which the JSON library holds as a float.
      ok = v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
           v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
      break;
    case Kind::Float:
      // Whole numbers pass too, so 1 is a valid value for a Float setting.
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
  // Comes after the kind check, since get<double>() throws on text. The limits are 0, refused, and
  // 1, accepted; the negated form also refuses NaN.
  if (key == "headless.frameTime" && !(v.get<double>() > 0.0 && v.get<double>() <= 1.0)) {
    throw LoadError(where + ": setting \"headless.frameTime\" must be above 0 and at most 1");
  }
}

void Settings::load(const std::filesystem::path& file) {
  nlohmann::json j = readJsonFile(file);
  if (!j.is_object()) throw LoadError(file.string() + ": expected an object of settings");
  // All or nothing: a file with one bad value changes no setting.
  for (const auto& [key, v] : j.items()) check(file.string(), key, v);
  // A second pass, run only once each value has passed. Settings the file leaves out keep their
  // current values.
  for (const auto& [key, v] : j.items()) values_[key] = v;
}

void Settings::set(const std::string& key, const nlohmann::json& v) {
  check("setting", key, v);
  values_[key] = v;
}

const nlohmann::json& Settings::value(const std::string& key, Kind kind) const {
  const SettingsSchema::Declaration* declared = schema_->find(key);
  // Kinds are not converted into each other: reading an Int setting with getFloat throws, just as
  // an unknown key does.
  if (!declared || declared->kind != kind) {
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
