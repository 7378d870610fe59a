#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs::test {

// A file's bytes as they are; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);
// Replaces the file's bytes.
void writeFile(const std::filesystem::path& file, const std::string& bytes);
// Rewrites a JSON file in place (indented, with a final newline).
void editJson(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& edit);
// The objects of a JSON Lines file written by another process (a trace, a log).
std::vector<nlohmann::json> readJsonLines(const std::filesystem::path& file);

// A fresh temp folder for one test, named for it and this process.
std::filesystem::path freshDir(const std::string& name);

}  // namespace rs::test
