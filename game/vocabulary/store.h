#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

  // Ringshot's own records (game/vocabulary/stored_keys.h names them), in the save file's
  // table beside the keys; an entry never written reads empty.
  using Record = engine::KeyValueStore::Record;
  Record readRecord(std::string_view book, std::string_view entry) const {
    return prefs_.record(book, entry);
  }
  bool hasRecord(std::string_view book, std::string_view entry) const {
    return prefs_.hasRecord(book, entry);
  }
  std::vector<std::string> entries(std::string_view book) const { return prefs_.entries(book); }
  void writeRecord(std::string_view book, std::string_view entry, Record fields) {
    prefs_.setRecord(book, entry, std::move(fields));
  }

 private:
  engine::Prefs& prefs_;
};

}  // namespace rs::game
