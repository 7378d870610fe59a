#pragma once

#include <optional>
#include <random>
#include <string>

namespace rs::fuzz {

// For a JSON document, a change that keeps it JSON: one value anywhere in it
// replaced by one of another kind or an edge of its own kind, removed,
// repeated, or a key renamed; so that a loader meets well-formed files with
// wrong contents, not only broken syntax. Nothing for text that is not JSON.
std::optional<std::string> mutateJson(const std::string& document, std::mt19937& rng);

}  // namespace rs::fuzz
