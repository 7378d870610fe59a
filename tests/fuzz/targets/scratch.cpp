/*
 * Gives the fuzz targets a folder per process, file writing and one way to report a failed check.
 * The folder is created by a function-local static on first use and removed by its destructor.
 */
#include "tests/fuzz/targets/scratch.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace rs::fuzz {

namespace {

// Removed when the process ends normally; a crash leaves it for a look.
struct Scratch {
  Scratch() : path(scratchDirOf(static_cast<long>(getpid()))) {
    // Process ids get reused, so leftovers of an earlier process with this id must go first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    // The error_code overload reports a failed removal without throwing, which inside a destructor
    // would terminate the process.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

}  // namespace

std::filesystem::path scratchDirOf(long pid) {
  return std::filesystem::temp_directory_path() / ("ringshot-fuzz-" + std::to_string(pid));
}

const std::filesystem::path& scratchDir() {
  static const Scratch scratch;
  return scratch.path;
}

std::filesystem::path shippedContent() {
  return std::filesystem::path(RS_SOURCE_DIR) / "content";
}

void writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  // Truncating keeps the tail of a longer earlier input out of this one.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void writeFile(const std::filesystem::path& file, std::string_view text) {
  writeFile(file, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void broken(const char* target, const std::string& what) {
  throw BrokenPromise(std::string("fuzz target ") + target + ": " + what);
}

}  // namespace rs::fuzz
