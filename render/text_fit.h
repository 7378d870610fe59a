#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/gui.h"
#include "engine/core/math.h"

namespace rs::render {

// How much larger the player's "Larger text" draws every text, at most.
inline constexpr float kLargerText = 1.3f;

// One text of a picture as it is drawn at its own size: its bounds, the
// point it grows about (where its anchor is), and what it must stay within
// (its button, the panel it stands on, or the screen).
struct TextPlace {
  engine::PixelRect rect;
  engine::Vec2 anchor;
  engine::PixelRect room;
  int32_t group = -1;  // the button it is a caption of, if any
  // Texts of one family (the lines of a panel, the captions of a row of
  // buttons) keep one size: each grows as little as the least of them.
  int32_t family = -1;
  // Its place in the drawing order, and when its room is an opaque panel,
  // the panel's: a text standing on one cannot meet what the panel covers.
  int32_t drawn = 0;
  int32_t covers = -1;
};

// What does not grow and no text may newly meet, a button or a field; a
// button's own captions (the same `group`) stand on it.
struct FixedRect {
  engine::PixelRect rect;
  int32_t group = -1;
  int32_t drawn = 0;  // its place in the drawing order
};

// The rect of a text grown by `scale` about its anchor.
engine::PixelRect grown(const TextPlace& text, float scale);

// How much each text may grow, between 1 and `wanted`: as much as it can
// while it stays within its room and meets neither another text nor a
// `fixed` rect (the buttons and fields, which do not grow) that it did not
// meet at its own size. A text already outside its room, or already over
// another, keeps that as it was and is not made smaller than its own size.
std::vector<float> textGrowth(const std::vector<TextPlace>& texts,
                              const std::vector<FixedRect>& fixed, float wanted);

}  // namespace rs::render
