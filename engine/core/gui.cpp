/*
 * Records each control as it is asked for and offers the pending press to enabled buttons in call
 * order. The first match consumes it.
 */
#include "engine/core/gui.h"

namespace rs::engine {

void Gui::label(PixelRect rect, const std::string& text) {
  items_.push_back({Item::Kind::Label, rect, text, enabled});
}

bool Gui::button(PixelRect rect, const std::string& text) {
  items_.push_back({Item::Kind::Button, rect, text, enabled});
  if (!enabled) return false;
  if (!pressedCaption_.empty() && pressedCaption_ == text) {
    pressedCaption_.clear();
    return true;
  }
  // Right and bottom edges are outside: with buttons at x 0 and 100, both 100 wide, a press at 100
  // hits the second.
  if (pointPressed_ && px_ >= rect.x && px_ < rect.x + rect.width && py_ >= rect.y &&
      py_ < rect.y + rect.height) {
    pointPressed_ = false;
    return true;
  }
  return false;
}

void Gui::beginFrame() {
  items_.clear();
  enabled = true;
}

void Gui::pressAt(float x, float y) {
  pointPressed_ = true;
  px_ = x;
  py_ = y;
}

}  // namespace rs::engine
