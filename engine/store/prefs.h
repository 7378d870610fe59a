#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/key_value_store.h"
#include "engine/trace/trace.h"

namespace rs::engine {

// The store as components use it: every write is traced once the store has made it safe.
class Prefs {
 public:
  explicit Prefs(Trace& trace);
  void attach(KeyValueStore* store);
  KeyValueStore& store() { return *store_; }
  // Where the writes are traced, for the game's writes that are kept elsewhere.
  Trace& trace() const { return trace_; }

  int32_t getInt(std::string_view key) const { return store_->getInt(key); }
  float getFloat(std::string_view key) const { return store_->getFloat(key); }
  bool has(std::string_view key) const { return store_->has(key); }
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);

  // Ringshot's own records, beside the keys (KeyValueStore::setRecord).
  KeyValueStore::Record record(std::string_view book, std::string_view entry) const {
    return store_->record(book, entry);
  }
  bool hasRecord(std::string_view book, std::string_view entry) const {
    return store_->hasRecord(book, entry);
  }
  std::vector<std::string> entries(std::string_view book) const { return store_->entries(book); }
  void setRecord(std::string_view book, std::string_view entry, KeyValueStore::Record fields);

 private:
  void traceCommitted();

  Trace& trace_;
  std::unique_ptr<KeyValueStore> own_;
  KeyValueStore* store_ = nullptr;
};

}  // namespace rs::engine
