#pragma once

#include "engine/core/gui.h"
#include "engine/core/math.h"

namespace rs::engine {
class World;
}

namespace rs::render {

// The field keeps its portrait shape on any window: it is the largest 9:16
// rectangle that fits, centred, with bars on the other sides.
inline constexpr float kFieldAspect = 9.0f / 16.0f;

engine::PixelRect letterbox(float outputWidth, float outputHeight);

// How world units map to output pixels through the scene's camera.
struct View {
  engine::PixelRect field;  // the letterboxed field in output pixels
  engine::Vec2 camera;      // world point at the centre of the field
  float pixelsPerUnit = 1.0f;
  engine::Color background{0.07f, 0.08f, 0.12f, 1.0f};

  engine::Vec2 toPixels(engine::Vec2 world) const {
    return {field.x + field.width * 0.5f + (world.x - camera.x) * pixelsPerUnit,
            field.y + field.height * 0.5f - (world.y - camera.y) * pixelsPerUnit};
  }
  engine::Vec2 toWorld(engine::Vec2 pixel) const {
    return {camera.x + (pixel.x - field.x - field.width * 0.5f) / pixelsPerUnit,
            camera.y - (pixel.y - field.y - field.height * 0.5f) / pixelsPerUnit};
  }
};

// The view of the first active camera of the world (a default one when the
// scene has none) on an output of the given size.
View viewOf(const engine::World& world, float outputWidth, float outputHeight);

}  // namespace rs::render
