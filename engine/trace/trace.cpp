/*
 * Turns each event into a JSON line on the stream, then hands the same event to the listeners that
 * want its kind. event() stamps it with the frame and time last given to setClock(), so the clock
 * must be set first. A listener may add or remove listeners during its call: while handingOut_ is
 * above zero removals are only marked, and the outermost event() sweeps them out.
 */
#include "engine/trace/trace.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace rs::engine {

std::string TraceEvent::text(const char* key, const std::string& fallback) const {
  const auto it = fields.find(key);
  return it != fields.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int64_t TraceEvent::number(const char* key, int64_t fallback) const {
  const auto it = fields.find(key);
  // A fractional number is accepted too and loses its fraction: 2.7 reads as 2.
  return it != fields.end() && it->is_number() ? it->get<int64_t>() : fallback;
}

double TraceEvent::real(const char* key, double fallback) const {
  const auto it = fields.find(key);
  return it != fields.end() && it->is_number() ? it->get<double>() : fallback;
}

bool TraceEvent::flag(const char* key, bool fallback) const {
  const auto it = fields.find(key);
  return it != fields.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

TraceEvent::Fields TraceEvent::line() const {
  Fields line = Fields::object();
  line["frame"] = frame;
  line["time"] = time;
  line["event"] = kind;
  // A field named like one of the three above replaces its value but keeps its place in the line.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  return line;
}

bool Trace::enabled(std::string_view kind) const {
  if (out_) return true;
  for (const auto& slot : listeners_) {
    if (!slot->gone && slot->wants(kind)) return true;
  }
  return false;
}

Trace::ListenerId Trace::listen(Listener listener, std::vector<std::string> kinds) {
  listeners_.push_back(
      std::make_unique<Slot>(Slot{++lastId_, std::move(listener), std::move(kinds)}));
  return lastId_;
}

void Trace::unlisten(ListenerId id) {
  for (auto& slot : listeners_) {
    if (slot->id == id) slot->gone = true;
  }
  if (handingOut_ == 0) std::erase_if(listeners_, [](const auto& s) { return s->gone; });
}

void Trace::event(std::string_view kind, const Fields& fields) {
  if (!enabled(kind)) return;
  // Game time is a whole number of 1/300 s ticks: six decimals print it exactly enough
  // to compare and keep every run byte-identical.
  const TraceEvent e{frame_, std::round(time_ * 1e6) / 1e6, kind, fields};
  if (out_) {
    *out_ << e.line().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  }
  if (listeners_.empty()) return;
  // Those added while this event is handed out get the next one.
  struct HandingOut {
    Trace& trace;
    explicit HandingOut(Trace& t) : trace(t) { ++trace.handingOut_; }
    // Runs even when a listener throws, so the count cannot stay raised and block later sweeps.
    ~HandingOut() {
      if (--trace.handingOut_ == 0) {
        std::erase_if(trace.listeners_, [](const auto& s) { return s->gone; });
      }
    }
  } handingOut(*this);
  // New slots go to the end and none is erased during the loop, so the indices below count stay
  // valid.
  const size_t count = listeners_.size();
  for (size_t i = 0; i < count; ++i) {
    Slot* slot = listeners_[i].get();
    // The event only borrows kind and fields from the caller, so a listener must copy what it
    // keeps.
    if (!slot->gone && slot->wants(kind)) slot->call(e);
  }
}

void Trace::flush() {
  if (out_) out_->flush();
}

bool Trace::finish() {
  if (!out_) return true;
  out_->flush();
  // Stream error bits stay set, so a line that failed much earlier still shows here.
  return !out_->fail();
}

}  // namespace rs::engine
