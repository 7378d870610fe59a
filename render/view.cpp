/*
 * Fits the portrait field into the output, then scales world units so that the first enabled
 * camera's size spans half the field's height.
 */
#include "render/view.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/media/sprite.h"

namespace rs::render {

engine::PixelRect letterbox(float outputWidth, float outputHeight) {
  const float w = std::max(outputWidth, 1.0f);
  const float h = std::max(outputHeight, 1.0f);
  // An output of 1920 by 1080 is too wide: the field becomes 607.5 wide, starting at x 656.25.
  if (w / h > kFieldAspect) {
    const float fw = h * kFieldAspect;
    return {(w - fw) * 0.5f, 0.0f, fw, h};
  }
  const float fh = w / kFieldAspect;
  return {0.0f, (h - fh) * 0.5f, w, fh};
}

View viewOf(const engine::World& world, float outputWidth, float outputHeight) {
  View view;
  view.field = letterbox(outputWidth, outputHeight);
  float halfHeight = engine::Camera{}.size;
  for (const engine::Camera* camera : world.findObjectsOfType<engine::Camera>()) {
    if (!camera->isEnabled()) continue;
    halfHeight = camera->size;
    view.camera = camera->transform().position().xy();
    view.background = camera->background;
    break;
  }
  // The floor keeps a camera size of zero or less from breaking the division.
  view.pixelsPerUnit = view.field.height / (2.0f * std::max(halfHeight, 1e-3f));
  return view;
}

}  // namespace rs::render
