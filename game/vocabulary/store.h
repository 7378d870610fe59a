#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/prefs.h"
#include "game/vocabulary/level_keys.h"

namespace rs::game {

// The persistent key-value store as the game uses it: every write reaches the
// save file by itself; a missing key reads 0. While a daily or endless level
// plays, its keys go to that level's own LevelKeys instead, traced alike.
class Store {
 public:
  explicit Store(engine::Prefs& prefs, LevelKeys* level = nullptr) : prefs_(prefs), level_(level) {}
  int32_t readInt(std::string_view key) const {
    const LevelKeys::Value* v = levelValue(key);
    if (v) return v->isFloat ? 0 : v->bits;
    return fromSave(key) ? prefs_.getInt(key) : 0;
  }
  float readFloat(std::string_view key) const {
    const LevelKeys::Value* v = levelValue(key);
    if (v) return v->isFloat ? std::bit_cast<float>(v->bits) : 0.0f;
    return fromSave(key) ? prefs_.getFloat(key) : 0.0f;
  }
  void writeInt(std::string_view key, int32_t value) {
    if (level_) return writeLevel(key, {false, value});
    prefs_.setInt(key, value);
  }
  void writeFloat(std::string_view key, float value) {
    if (level_) return writeLevel(key, {true, std::bit_cast<int32_t>(value)});
    prefs_.setFloat(key, value);
  }
  bool has(std::string_view key) const {
    return levelValue(key) != nullptr || (fromSave(key) && prefs_.has(key));
  }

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
  const LevelKeys::Value* levelValue(std::string_view key) const {
    if (!level_) return nullptr;
    const auto it = level_->values.find(key);
    return it != level_->values.end() ? &it->second : nullptr;
  }
  bool fromSave(std::string_view key) const { return !level_ || playerChoice(key); }
  void writeLevel(std::string_view key, LevelKeys::Value value) {
    level_->values[std::string(key)] = value;
    // Traced as the save's writes are, with the mode that keeps it: tools that watch a level's
    // writes (its failure, its win) read a generated level the same way.
    if (value.isFloat) {
      prefs_.trace().event("store", {{"key", key},
                                     {"type", "float"},
                                     {"value", std::bit_cast<float>(value.bits)},
                                     {"mode", level_->mode}});
    } else {
      prefs_.trace().event(
          "store", {{"key", key}, {"type", "int"}, {"value", value.bits}, {"mode", level_->mode}});
    }
  }

  engine::Prefs& prefs_;
  LevelKeys* level_;
};

}  // namespace rs::game
