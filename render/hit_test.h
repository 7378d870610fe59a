#pragma once

#include "engine/core/math.h"

namespace rs::engine {
class World;
class Button;
class InputField;
}  // namespace rs::engine

namespace rs::render {

// The controls under a point in world units: an area of the control's size
// centred on its object's world position. Of overlapping controls the one
// drawn last wins. A shut button counts only if it answers a refused click.
engine::Button* buttonAt(const engine::World& world, engine::Vec2 worldPoint);
engine::InputField* fieldAt(const engine::World& world, engine::Vec2 worldPoint);
// The index of the enabled immediate-mode button under a pixel, or -1.
int guiButtonAt(engine::World& world, float x, float y);

}  // namespace rs::render
