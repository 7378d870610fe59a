#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/trace/trace.h"

namespace rs::test {

using Json = nlohmann::json;

// Every event of a world's trace, kept as the line it would be (frame, time,
// event and the kind's fields), taken from the trace's listener: no text is
// written or read back. It must outlive the trace it listens to.
class TraceLog {
 public:
  TraceLog() = default;
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  // For SessionOptions::listener, or Trace::listen.
  engine::Trace::Listener listener();
  void listenTo(engine::Trace& trace);

  const std::vector<Json>& all() const { return events_; }
  // Events so far: an offset for since().
  size_t size() const { return events_.size(); }
  std::vector<Json> since(size_t offset) const;
  // Events of one kind (all of them for an empty kind), optionally with a
  // field equal to a value.
  std::vector<Json> events(const std::string& kind = {}) const;
  std::vector<Json> events(const std::string& kind, const std::string& field,
                           const Json& value) const;
  int32_t count(const std::string& kind) const;
  // Store writes of one key, in order; every write for an empty key.
  std::vector<Json> writes(const std::string& key = {}) const;
  // The "log" lines' messages.
  std::vector<std::string> logLines() const;
  // The trace as the stream would have it, for a failure's message.
  std::string text() const;

 private:
  std::vector<Json> events_;
};

}  // namespace rs::test
