#include "app/log_file.h"

#include <system_error>

namespace rs::app {

LogFile::LogFile(const std::filesystem::path& file, std::ostream* echo) : echo_(echo) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  out_.open(file, std::ios::out | std::ios::trunc);
}

engine::Trace::Listener LogFile::listener() {
  return [this](const engine::TraceEvent& event) {
    if (!event.is("log")) return;
    if (echo_) *echo_ << event.text("message") << '\n';
    // Flushed line by line: the log is read after a crash too.
    if (out_) out_ << event.text("message") << std::endl;
  };
}

}  // namespace rs::app
