#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>

#include "engine/trace/null_stream.h"

namespace rs::fuzz {

using engine::NullStream;

// A folder of this process's own under the temp folder, made when first
// asked for and removed at exit: each target writes its input there.
const std::filesystem::path& scratchDir();
// The folder that process `pid` uses, for one that ended without removing it.
std::filesystem::path scratchDirOf(long pid);

// The shipped content folder (scenes, templates, sounds).
std::filesystem::path shippedContent();

void writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size);
void writeFile(const std::filesystem::path& file, std::string_view text);

// The code under test broke one of its promises on this input (an error of
// an unexpected kind, a message that names no place, a value lost). Nothing
// catches it: the fuzzer keeps the input as a crash, the smoke test fails.
class BrokenPromise : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};
[[noreturn]] void broken(const char* target, const std::string& what);

}  // namespace rs::fuzz
