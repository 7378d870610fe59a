#pragma once

#include <string>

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
};

}  // namespace rs::render
