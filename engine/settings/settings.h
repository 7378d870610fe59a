#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/settings/settings_schema.h"

namespace rs::engine {

// The build settings: one JSON file of named values. Every layer declares the
// settings it reads, with their defaults (SettingsSchema); the file may set
// only those, with values of the declared kind.
class Settings {
 public:
  using Kind = SettingsSchema::Kind;

  // Every setting of the schema at its default.
  explicit Settings(std::shared_ptr<const SettingsSchema> schema);
  const SettingsSchema& schema() const { return *schema_; }
  // Reads the file over the defaults; a wrong key or value throws LoadError
  // naming the file and the setting.
  void load(const std::filesystem::path& file);
  // For tests and tools: set one value, checked like a file's.
  void set(const std::string& key, const nlohmann::json& value);

  int32_t getInt(const std::string& key) const;
  float getFloat(const std::string& key) const;
  bool getBool(const std::string& key) const;
  std::string getText(const std::string& key) const;

 private:
  const nlohmann::json& value(const std::string& key, Kind kind) const;
  void check(const std::string& where, const std::string& key, const nlohmann::json& v) const;
  std::shared_ptr<const SettingsSchema> schema_;
  std::map<std::string, nlohmann::json> values_;
};

}  // namespace rs::engine
