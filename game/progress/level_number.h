#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rs::game {

// A level number typed by the player, read as the platform reads a 32-bit
// integer: white space around it and one leading sign are allowed; anything
// else, or a value that does not fit in 32 bits, gives nothing.
std::optional<int32_t> parseLevelNumber(std::string_view text);

}  // namespace rs::game
