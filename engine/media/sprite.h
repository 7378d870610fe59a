#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rs::engine {

// A drawn shape or image in world units, centred on its object. Disabling the
// component hides it.
class SpriteRenderer : public Component {
  RS_COMPONENT(SpriteRenderer)
 public:
  // "circle", "ring", "box", "roundbox", "line" (along x), "image"
  std::string shape = "circle";
  Vec2 size{1.0f, 1.0f};
  float thickness = 0.1f;  // ring and line width
  float arcFrom = 0.0f;    // ring drawn from..to degrees
  float arcTo = 360.0f;
  Color color;
  std::string pattern;  // "", "stripes", "dots", "star", "cross", "hatch", "seams"
  Color patternColor{0.0f, 0.0f, 0.0f, 0.35f};
  std::string image;  // file name under images/ for the "image" shape
  int32_t order = 0;  // higher draws later
};

// The same drawing on a screen panel.
class Image final : public SpriteRenderer {
  RS_COMPONENT(Image)
};

// The view: the world seen through an orthographic camera.
class Camera final : public Component {
  RS_COMPONENT(Camera)
 public:
  float size = 8.0f;  // half of the visible height in world units
  Color background{0.07f, 0.08f, 0.12f, 1.0f};
};

}  // namespace rs::engine
