#pragma once

#include <cstdint>
#include <string_view>

#include "engine/store/prefs.h"

namespace rs::game {

// The persistent key-value store as the game uses it: every write reaches the
// save file by itself; a missing key reads 0.
class Store {
 public:
  explicit Store(engine::Prefs& prefs) : prefs_(prefs) {}
  int32_t readInt(std::string_view key) const { return prefs_.getInt(key); }
  float readFloat(std::string_view key) const { return prefs_.getFloat(key); }
  void writeInt(std::string_view key, int32_t value) { prefs_.setInt(key, value); }
  void writeFloat(std::string_view key, float value) { prefs_.setFloat(key, value); }
  bool has(std::string_view key) const { return prefs_.has(key); }

 private:
  engine::Prefs& prefs_;
};

}  // namespace rs::game
