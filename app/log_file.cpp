#include "app/log_file.h"

#include <system_error>

namespace rs::app {

LogFile::LogFile(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  out_.open(file, std::ios::out | std::ios::trunc);
}

engine::Trace::Listener LogFile::listener() {
  return [this](const engine::TraceEvent& event) {
    if (!event.is("log") || !out_) return;
    // Flushed line by line: the log is read after a crash too.
    out_ << event.text("message") << std::endl;
  };
}

}  // namespace rs::app
