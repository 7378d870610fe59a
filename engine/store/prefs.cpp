#include "engine/store/prefs.h"

namespace rs::engine {

Prefs::Prefs(Trace& trace) : trace_(trace), own_(KeyValueStore::inMemory()), store_(own_.get()) {}

void Prefs::attach(KeyValueStore* store) { store_ = store ? store : own_.get(); }

void Prefs::setInt(std::string_view key, int32_t value) {
  store_->setInt(key, value);
  trace_.event("store", {{"key", key}, {"type", "int"}, {"value", value}});
}

void Prefs::setFloat(std::string_view key, float value) {
  store_->setFloat(key, value);
  trace_.event("store", {{"key", key}, {"type", "float"}, {"value", value}});
}

}  // namespace rs::engine
