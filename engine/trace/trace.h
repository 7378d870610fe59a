#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs::engine {

// One event as it happens, before any text is made of it: what a listener
// gets. The fields are the kind's own (docs/trace.md), without "frame",
// "time" and "event", which are members.
struct TraceEvent {
  using Fields = nlohmann::ordered_json;

  int64_t frame = 0;
  // Game seconds as the line shows them (six decimals).
  double time = 0.0;
  std::string_view kind;
  const Fields& fields;

  bool is(std::string_view k) const { return kind == k; }
  bool has(const char* key) const { return fields.contains(key); }
  // A field of the kind, or the fallback when it is missing or of another type.
  std::string text(const char* key, const std::string& fallback = {}) const;
  int64_t number(const char* key, int64_t fallback = 0) const;
  double real(const char* key, double fallback = 0.0) const;
  bool flag(const char* key, bool fallback = false) const;
  // The whole line as the stream gets it: "frame", "time", "event", then the fields.
  Fields line() const;
};

// The trace: one JSON object a line with "frame", "time" and "event" first.
// docs/trace.md lists the event kinds. Beside the stream, listeners get each
// event as it is made; with neither, an event costs a test and a return.
class Trace {
 public:
  using Fields = TraceEvent::Fields;
  using Listener = std::function<void(const TraceEvent&)>;
  using ListenerId = int64_t;

  // Writes to the stream (not owned); nullptr switches the text off.
  void open(std::ostream* out) { out_ = out; }
  // Whether anybody takes the events: the stream or a listener.
  bool enabled() const { return out_ != nullptr || !listeners_.empty(); }
  // Whether anybody takes events of this kind. A run's log file listens for
  // "log" alone: the texts of a score changing every frame are not made for it.
  bool enabled(std::string_view kind) const;
  // The listener is called for every later event of the kinds given (none
  // given: of every kind), after the stream has its line, until unlisten();
  // it must not outlive what it captures.
  ListenerId listen(Listener listener, std::vector<std::string> kinds = {});
  void unlisten(ListenerId id);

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
  struct Slot {
    ListenerId id;
    Listener call;
    std::vector<std::string> kinds;  // none: every kind
    bool gone = false;               // unlistened while events were being handed out

    bool wants(std::string_view kind) const {
      return kinds.empty() || std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }
  };
  std::ostream* out_ = nullptr;
  // Each slot stays where it is while a listener adds or removes others.
  std::vector<std::unique_ptr<Slot>> listeners_;
  int32_t handingOut_ = 0;
  ListenerId lastId_ = 0;
  int64_t frame_ = 0;
  double time_ = 0.0;
};

}  // namespace rs::engine
