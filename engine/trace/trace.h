#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rs::engine {

// The trace: one JSON object a line with "frame", "time" and "event" first.
// docs/trace.md lists the event kinds.
class Trace {
 public:
  using Fields = nlohmann::ordered_json;

  // Writes to the stream (not owned); nullptr switches the trace off.
  void open(std::ostream* out) { out_ = out; }
  bool enabled() const { return out_ != nullptr; }
  void setClock(int64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }
  void event(std::string_view kind, const Fields& fields = Fields::object());
  void flush();
  // Flushes, and says whether every line so far reached the stream: a full disk or a closed
  // pipe shows here, at the end of a run, rather than as a trace cut short without a word.
  bool finish();

 private:
  std::ostream* out_ = nullptr;
  int64_t frame_ = 0;
  double time_ = 0.0;
};

}  // namespace rs::engine
