#pragma once

#include <string>
#include <vector>

#include "engine/core/gui.h"
#include "render/desktop_prefs.h"

namespace rs::render {

// The window's own panels over the game: the pause panel of a level, the
// question before quitting, and the settings. While one is open the game
// below gets no input.
enum class PanelKind { None, Pause, Quit, Settings };

// What a panel's button does.
enum class PanelAction {
  Resume,
  Retry,
  Menu,
  Quit,
  Cancel,
  Sound,
  Vibration,
  ReducedMotion,
  LargerText,
  Fullscreen,
  Done,
};

struct PanelButton {
  std::string caption;
  PanelAction action;
};

// A panel as it is drawn: its title, its buttons, and which one has the
// focus ring, the pointer over it or the pointer pressing it.
struct PanelPicture {
  std::string title;
  std::vector<std::string> buttons;
  int focused = -1;
  int hovered = -1;
  int pressed = -1;
};

// Where a panel and its buttons sit on the field: one layout for drawing and
// for hit testing.
struct PanelLayout {
  engine::PixelRect panel;
  std::vector<engine::PixelRect> buttons;
  // The button under a pixel, or -1.
  int buttonAt(float x, float y) const;
};
PanelLayout panelLayout(const engine::PixelRect& field, size_t buttons);

// The settings button the window puts on the menu, at the field's top right.
engine::PixelRect settingsButtonRect(const engine::PixelRect& field);

std::string panelTitle(PanelKind kind);
std::vector<PanelButton> panelButtons(PanelKind kind, const DesktopPrefs& prefs);

}  // namespace rs::render
