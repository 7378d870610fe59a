#include "platform/analytics/event_log_file.h"

namespace rs::platform::analytics {

EventLogFile::EventLogFile(std::filesystem::path path, Warn warn)
    : path_(std::move(path)), warn_(std::move(warn)) {}

void EventLogFile::append(const std::string& line) {
  if (path_.empty() || failed_) return;
  if (!out_.is_open()) {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    out_.open(path_, std::ios::binary | std::ios::app);
  }
  if (out_.is_open()) {
    out_ << line << '\n';
    out_.flush();
  }
  if (!out_.is_open() || !out_) {
    failed_ = true;
    if (warn_)
      warn_(path_.string() + ": cannot be written; analytics events are kept in the trace only");
  }
}

}  // namespace rs::platform::analytics
