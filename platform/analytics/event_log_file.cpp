/*
 * Appends lines to a log file opened on first use, limits its size by moving the full file aside,
 * and stops for good after the first failed write.
 */
#include "platform/analytics/event_log_file.h"

namespace rs::platform::analytics {

EventLogFile::EventLogFile(std::filesystem::path path, Warn warn, int64_t maxBytes)
    : path_(std::move(path)), warn_(std::move(warn)), maxBytes_(maxBytes) {}

bool EventLogFile::openFile() {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  const auto existing = std::filesystem::file_size(path_, ec);
  size_ = ec ? 0 : static_cast<int64_t>(existing);
  out_.open(path_, std::ios::binary | std::ios::app);
  return out_.is_open();
}

void EventLogFile::rotate() {
  out_.close();
  std::filesystem::path older = path_;
  older += ".1";
  std::error_code ec;
  // Replaces an earlier ".1" file, so at most one older log is kept.
  std::filesystem::rename(path_, older, ec);
  // A log that cannot be renamed starts again in place rather than grow without end.
  out_.open(path_, std::ios::binary | (ec ? std::ios::trunc : std::ios::app));
  size_ = 0;
}

void EventLogFile::append(const std::string& line) {
  if (path_.empty() || failed_) return;
  if (!out_.is_open()) openFile();
  const auto bytes = static_cast<int64_t>(line.size()) + 1;
  // With a limit of 100 and 90 bytes written, a line of 12 counts as 13 and rotates. An empty file
  // takes a line of any length.
  if (out_.is_open() && size_ > 0 && size_ + bytes > maxBytes_) rotate();
  if (out_.is_open()) {
    out_ << line << '\n';
    out_.flush();
    size_ += bytes;
  }
  if (!out_.is_open() || !out_) {
    failed_ = true;
    if (warn_)
      warn_(path_.string() + ": cannot be written; analytics events are kept in the trace only");
  }
}

}  // namespace rs::platform::analytics
