#pragma once

#include <optional>
#include <string>

#include "engine/core/gui.h"
#include "render/panels.h"
#include "render/text_fit.h"

namespace rs::engine {
class Button;
class InputField;
}  // namespace rs::engine

namespace rs::render {

// How the pointer and the keyboard focus change the look of the controls.
struct ControlState {
  const engine::Button* hovered = nullptr;
  const engine::Button* pressed = nullptr;
  const engine::InputField* focused = nullptr;
  bool caretVisible = false;
  int hoveredGuiItem = -1;
  int pressedGuiItem = -1;
  bool closeHovered = false;
  // A message for the player at the foot of the window (render/notices.h).
  std::string notice;
  // The window's panel that is up, drawn over everything but the notice.
  std::optional<PanelPicture> panel;
  // The window's settings button (on the menu), and where the focus ring is.
  bool settingsButton = false;
  bool settingsHovered = false;
  std::optional<engine::PixelRect> focusRing;
  // The player's larger text: every text drawn larger, as far as it fits.
  bool largerText = false;
  float textScale() const { return largerText ? kLargerText : 1.0f; }
};

}  // namespace rs::render
