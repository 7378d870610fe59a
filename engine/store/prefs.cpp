#include "engine/store/prefs.h"

#include <bit>
#include <utility>

namespace rs::engine {

Prefs::Prefs(Trace& trace) : trace_(trace), own_(KeyValueStore::inMemory()), store_(own_.get()) {}

void Prefs::attach(KeyValueStore* store) {
  store_ = store ? store : own_.get();
}

// Only the game's writes are traced, not those a test or tool makes on the store directly.
void Prefs::setInt(std::string_view key, int32_t value) {
  store_->keepCommitted(true);
  store_->setInt(key, value);
  store_->keepCommitted(false);
  traceCommitted();
}

void Prefs::setFloat(std::string_view key, float value) {
  store_->keepCommitted(true);
  store_->setFloat(key, value);
  store_->keepCommitted(false);
  traceCommitted();
}

void Prefs::setRecord(std::string_view book, std::string_view entry, KeyValueStore::Record fields) {
  store_->keepCommitted(true);
  store_->setRecord(book, entry, std::move(fields));
  store_->keepCommitted(false);
  traceCommitted();
}

// A write shows in the trace once it is safe, so that the trace never claims a save the disk
// refused; one refused earlier shows when a later write gets it there. The lists are taken
// whoever listens, so that a write made safe now never shows later, but the fields are made
// only for a listener of their kind: a launch writes its count on every tap.
void Prefs::traceCommitted() {
  for (const KeyValueStore::Committed& c : store_->takeCommitted()) {
    if (!trace_.enabled("store")) continue;
    if (c.isFloat) {
      trace_.event("store",
                   {{"key", c.key}, {"type", "float"}, {"value", std::bit_cast<float>(c.bits)}});
    } else {
      trace_.event("store", {{"key", c.key}, {"type", "int"}, {"value", c.bits}});
    }
  }
  for (const KeyValueStore::CommittedRecord& r : store_->takeCommittedRecords()) {
    if (!trace_.enabled("record")) continue;
    Trace::Fields fields = Trace::Fields::object();
    for (const auto& [name, value] : r.fields) fields[name] = value;
    trace_.event("record", {{"book", r.book}, {"entry", r.entry}, {"fields", fields}});
  }
}

}  // namespace rs::engine
