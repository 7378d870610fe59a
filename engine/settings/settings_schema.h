#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace rs::engine {

// The settings a run knows: each layer declares the ones it reads, with
// their kind, default and meaning, through one function of its own
// (declareEngineSettings here, one a layer above). A key declared twice is
// an error, never an overwrite.
class SettingsSchema {
 public:
  enum class Kind { Int, Float, Bool, Text };
  struct Declaration {
    Kind kind;
    nlohmann::json defaultValue;
    std::string meaning;
  };

  // Throws LoadError when the key is declared already.
  void declare(const std::string& key, Kind kind, nlohmann::json defaultValue, std::string meaning);
  const Declaration* find(const std::string& key) const;
  const std::map<std::string, Declaration>& declarations() const { return declarations_; }

 private:
  std::map<std::string, Declaration> declarations_;
};

// The engine's own settings: the store's durability, the headless frame.
void declareEngineSettings(SettingsSchema& schema);

}  // namespace rs::engine
