#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace rs::test {

// A copy of the shipped content with its first `scenes` scenes (the menu and
// the levels after it) and their solutions, in a fresh temp folder.
std::filesystem::path copyShippedContent(const std::string& name, int scenes);

// Rewrites a JSON file of the copy in place.
void editJson(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& edit);

void writeText(const std::filesystem::path& file, const std::string& text);

}  // namespace rs::test
