/*
 * Replaces a file by filling a temporary one and renaming it over the target, reporting the first
 * step that failed.
 */
#include "engine/store/whole_file.h"

#include <fstream>

namespace rs::engine {

namespace fs = std::filesystem;

WholeWrite writeWhole(const fs::path& file, const fs::path& temporary, std::string_view bytes) {
  WholeWrite result;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), result.error);
  if (result.error) {
    result.failed = WholeWrite::Step::folder;
    return result;
  }
  std::error_code ignored;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close(), because buffered bytes may only reach the disk, and fail, there.
    if (!out) {
      fs::remove(temporary, ignored);
      result.failed = WholeWrite::Step::write;
      return result;
    }
  }
  // The rename needs both paths on one file system.
  fs::rename(temporary, file, result.error);
  if (result.error) {
    fs::remove(temporary, ignored);
    result.failed = WholeWrite::Step::move;
  }
  return result;
}

}  // namespace rs::engine
