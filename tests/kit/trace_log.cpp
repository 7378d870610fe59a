/*
 * Turns each trace event into a JSON value as it happens and appends it to one vector, so the
 * vector's order is the order of arrival. The queries scan that vector from the front and return
 * copies, which stay valid while the run goes on and more events arrive. Store writes are a query
 * for "store" events, narrowed by their "key" field.
 */
#include "tests/kit/trace_log.h"

namespace rs::test {

namespace {

// The trace's own fields keep their order; the tests compare values only.
Json plain(const nlohmann::ordered_json& v) {
  // Copies the value recursively and keeps signed, unsigned and floating numbers apart, so a large
  // unsigned number is not squeezed into a signed one.
  switch (v.type()) {
    case nlohmann::ordered_json::value_t::object: {
      Json out = Json::object();
      for (const auto& [key, value] : v.items()) out[key] = plain(value);
      return out;
    }
    case nlohmann::ordered_json::value_t::array: {
      Json out = Json::array();
      for (const auto& item : v) out.push_back(plain(item));
      return out;
    }
    case nlohmann::ordered_json::value_t::string:
      return v.get<std::string>();
    case nlohmann::ordered_json::value_t::boolean:
      return v.get<bool>();
    case nlohmann::ordered_json::value_t::number_integer:
      return v.get<int64_t>();
    case nlohmann::ordered_json::value_t::number_unsigned:
      return v.get<uint64_t>();
    case nlohmann::ordered_json::value_t::number_float:
      return v.get<double>();
    // Null ends here, and so would any kind not listed above; both become a JSON null.
    default:
      return nullptr;
  }
}

}  // namespace

engine::Trace::Listener TraceLog::listener() {
  return [this](const engine::TraceEvent& e) { events_.push_back(plain(e.line())); };
}

void TraceLog::listenTo(engine::Trace& trace) {
  trace.listen(listener());
}

std::vector<Json> TraceLog::since(size_t offset) const {
  // An offset at or past the end gives an empty list: with 5 events, since(3) returns the last two
  // and since(5) none.
  if (offset >= events_.size()) return {};
  return {events_.begin() + static_cast<std::ptrdiff_t>(offset), events_.end()};
}

std::vector<Json> TraceLog::events(const std::string& kind) const {
  std::vector<Json> out;
  for (const auto& e : events_) {
    if (kind.empty() || e["event"] == kind) out.push_back(e);
  }
  return out;
}

std::vector<Json> TraceLog::events(const std::string& kind, const std::string& field,
                                   const Json& value) const {
  std::vector<Json> out;
  for (const auto& e : events_) {
    // The contains() test must come first: operator[] on a const JSON object requires the key to
    // exist.
    if (e["event"] == kind && e.contains(field) && e[field] == value) out.push_back(e);
  }
  return out;
}

// Unlike events(), an empty kind is no wildcard here; it matches only an event whose name is
// empty.
int32_t TraceLog::count(const std::string& kind) const {
  int32_t n = 0;
  for (const auto& e : events_) n += e["event"] == kind ? 1 : 0;
  return n;
}

std::vector<Json> TraceLog::writes(const std::string& key) const {
  return key.empty() ? events("store") : events("store", "key", key);
}

std::vector<std::string> TraceLog::logLines() const {
  std::vector<std::string> out;
  for (const auto& e : events_) {
    // A log event without a message still adds an empty string, so the result has one entry for
    // each log event.
    if (e["event"] == "log") out.push_back(e.value("message", ""));
  }
  return out;
}

std::string TraceLog::text() const {
  std::string out;
  for (const auto& e : events_) out += e.dump() + '\n';
  return out;
}

}  // namespace rs::test
