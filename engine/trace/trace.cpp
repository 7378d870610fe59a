#include "engine/trace/trace.h"

#include <cmath>
#include <ostream>

namespace rs::engine {

void Trace::event(std::string_view kind, const Fields& fields) {
  if (!out_) return;
  Fields line = Fields::object();
  line["frame"] = frame_;
  // Game time is a whole number of 1/300 s ticks: six decimals print it exactly enough
  // to compare and keep every run byte-identical.
  line["time"] = std::round(time_ * 1e6) / 1e6;
  line["event"] = kind;
  for (const auto& [key, value] : fields.items()) line[key] = value;
  *out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void Trace::flush() {
  if (out_) out_->flush();
}

bool Trace::finish() {
  if (!out_) return true;
  out_->flush();
  return !out_->fail();
}

}  // namespace rs::engine
