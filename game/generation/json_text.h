#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace rs::game::generation {

// The generator's JSON keeps its keys in the order they were written, so
// that a scene reads top to bottom as it is built and writes the same bytes
// every time.
using Json = nlohmann::ordered_json;

// The text of a content file: one space a level of nesting, "key": value,
// strings in UTF-8 as they are, each float in its shortest round-trip form
// with a ".0" on whole numbers, and a newline at the end.
std::string contentText(const Json& value);

// A float as the content files write it: 0.5, 1.0, -0.0, 1e-05, 1e+16.
std::string floatText(double value);

}  // namespace rs::game::generation
