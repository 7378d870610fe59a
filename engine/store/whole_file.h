#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace rs::engine {

// How writing a file whole went: the step that failed, if any, and the
// system's reason where it gave one (making the folder, the move).
struct WholeWrite {
  enum class Step { done, folder, write, move };
  Step failed = Step::done;
  std::error_code error;
  explicit operator bool() const { return failed == Step::done; }
};

// Writes `bytes` to `file` whole or not at all: into `temporary` beside it,
// then moved over it, so that a reader never meets half a file and a crash
// leaves the old one. Makes the folder if need be; a failed write leaves no
// temporary file behind.
WholeWrite writeWhole(const std::filesystem::path& file, const std::filesystem::path& temporary,
                      std::string_view bytes);

}  // namespace rs::engine
