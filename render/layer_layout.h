#pragma once

#include "engine/core/gui.h"
#include "render/overlay.h"

namespace rs::render {

// Where the overlay panel and its close control sit, and the banner strips:
// one layout for drawing and for hit testing.
struct OverlayLayout {
  engine::PixelRect panel;
  float closeX = 0.0f;
  float closeY = 0.0f;
  float closeRadius = 0.0f;

  bool onClose(float x, float y) const {
    const float dx = x - closeX;
    const float dy = y - closeY;
    // A little more forgiving than the drawn circle.
    return dx * dx + dy * dy <= closeRadius * closeRadius * 1.6f;
  }
};

inline OverlayLayout overlayLayout(const engine::PixelRect& field) {
  OverlayLayout l;
  l.panel.width = field.width * 0.84f;
  l.panel.height = field.height * 0.46f;
  l.panel.x = field.x + (field.width - l.panel.width) * 0.5f;
  l.panel.y = field.y + (field.height - l.panel.height) * 0.5f;
  l.closeRadius = field.width * 0.05f;
  l.closeX = l.panel.x + l.panel.width - l.closeRadius * 1.6f;
  l.closeY = l.panel.y + l.closeRadius * 1.6f;
  return l;
}

inline engine::PixelRect bannerRect(const engine::PixelRect& field, BannerPosition position) {
  const float h = field.height * 0.075f;
  return {field.x, position == BannerPosition::Top ? field.y : field.y + field.height - h,
          field.width, h};
}

inline bool inside(const engine::PixelRect& r, float x, float y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

}  // namespace rs::render
