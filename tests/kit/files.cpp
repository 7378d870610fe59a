/*
 * Reads and writes whole files for the tests, as raw bytes, as one JSON document or as one JSON
 * object per line, and makes their temp folders.
 */
#include "tests/kit/files.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace rs::test {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void editJson(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& edit) {
  nlohmann::json j = nlohmann::json::parse(readFile(file));
  // If the edit throws, the file is still as it was, since writing comes last.
  edit(j);
  writeFile(file, j.dump(1) + '\n');
}

std::vector<nlohmann::json> readJsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // The parser throws on empty text, so blank lines are skipped.
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  }
  return out;
}

std::filesystem::path freshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("ringshot-" + name + "-" + std::to_string(::getpid()));
  // Asking for the same name again in one process wipes the earlier folder.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace rs::test
