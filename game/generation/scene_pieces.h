#pragma once

#include <optional>
#include <string>

#include "game/generation/json_text.h"

namespace rs::game::generation {

// The palette the scenes share.
inline constexpr const char* kInk = "#f1f3f5";
inline constexpr const char* kDim = "#adb5bd";
inline constexpr const char* kRingColour = "#e9ecef";
inline constexpr const char* kBad = "#ff5a5f";
inline constexpr const char* kGood = "#51cf66";

// A reference to an object by its path, or to one of its components.
Json refTo(const std::string& path, const std::string& component = {});

// An action of a button or an animation event: `op` on `cls` of `object`.
Json call(const std::string& object, const std::string& cls, const std::string& op,
          const std::optional<std::string>& arg = std::nullopt);

struct TextStyle {
  Json color = kInk;
  bool bold = false;
  bool active = true;
  bool enabled = true;
  std::optional<int32_t> order;  // draws at this order, above what is beneath it
  std::string align;             // "left", "right"; empty: centred
};

// An object with a text at (x, y); x and y keep the kind of number given.
Json text(const std::string& name, const Json& x, const Json& y, const std::string& value,
          const Json& size, const TextStyle& style = {});

// A rounded button with a caption that does `action` when pressed.
Json button(const std::string& name, const Json& x, const Json& y, const std::string& caption,
            const Json& colour, const Json& action, double width = 2.2, double textSize = 0.34);

}  // namespace rs::game::generation
