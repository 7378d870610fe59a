#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/gui.h"

namespace rs::engine {
class World;
}

namespace rs::render {

// What one frame put where, for the layout check: every drawn text and
// button as a rectangle in output pixels, and the bounds of every sprite.
struct DrawnItem {
  enum class Kind { Text, Button, Sprite };
  Kind kind = Kind::Text;
  std::string object;  // the object's path
  std::string button;  // the path of the button it belongs to, if any
  engine::PixelRect rect;
  int32_t order = 0;   // the drawing order it was drawn at
  float alpha = 1.0f;  // a sprite's opacity
};

struct DrawnLayout {
  engine::PixelRect field;  // the camera's field
  float pixelsPerUnit = 1.0f;
  std::vector<DrawnItem> items;  // in drawing order
};

// Draws the world's current frame offscreen, as a screenshot would, and
// returns where everything went (with the player's larger text when asked).
DrawnLayout drawnLayout(engine::World& world, const std::filesystem::path& content,
                        bool largerText = false);

}  // namespace rs::render
