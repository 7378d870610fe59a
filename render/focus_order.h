#pragma once

#include <vector>

#include "engine/core/gui.h"
#include "render/view.h"

namespace rs::engine {
class World;
class Component;
}  // namespace rs::engine

namespace rs::render {

// A control that the keyboard or a gamepad can reach: a button or a text
// field of the scene, an immediate-mode button, or the window's settings
// button; with where it is on the output.
struct FocusTarget {
  enum class Kind { Button, Field, GuiItem, Settings } kind = Kind::Button;
  engine::Component* control = nullptr;
  int guiItem = -1;
  engine::PixelRect rect;
};

// The usable controls on screen, in screen order (rows from the top, each
// from the left), then the window's settings button.
std::vector<FocusTarget> focusTargets(engine::World& world, const View& view,
                                      bool withSettingsButton);

enum class FocusMove { Up, Down, Left, Right, Next, Previous };

// The target the focus moves to from `from` (-1: none yet, which gives the
// first); arrows go to the nearest control that way, Tab to the next in
// order, both wrapping at the ends.
int moveFocus(const std::vector<engine::PixelRect>& rects, int from, FocusMove move);

}  // namespace rs::render
