/*
 * Supplies the contents and geometry of the window's panels. panelButtons gives captions with
 * their actions, panelLayout gives as many rectangles, and buttonAt turns a pixel into an index
 * that serves both lists, so both must be made for the same panel.
 */
#include "render/panels.h"

#include "render/layer_layout.h"

namespace rs::render {

namespace {
std::string onOff(const char* what, bool on) {
  return std::string(what) + (on ? ": on" : ": off");
}
}  // namespace

int PanelLayout::buttonAt(float x, float y) const {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (inside(buttons[i], x, y)) return static_cast<int>(i);
  }
  return -1;
}

PanelLayout panelLayout(const engine::PixelRect& field, size_t buttons) {
  PanelLayout l;
  const float row = field.height * 0.075f;
  const float gap = row * 0.3f;
  const float title = row * 1.6f;
  l.panel.width = field.width * 0.8f;
  l.panel.height = title + static_cast<float>(buttons) * (row + gap) + gap * 2.0f;
  l.panel.x = field.x + (field.width - l.panel.width) * 0.5f;
  l.panel.y = field.y + (field.height - l.panel.height) * 0.5f;
  for (size_t i = 0; i < buttons; ++i) {
    l.buttons.push_back({l.panel.x + l.panel.width * 0.1f,
                         l.panel.y + title + gap + static_cast<float>(i) * (row + gap),
                         l.panel.width * 0.8f, row});
  }
  return l;
}

// On a field 540 wide the button is 54 square and stays 8.1 from the top and right edges.
engine::PixelRect settingsButtonRect(const engine::PixelRect& field) {
  const float side = field.width * 0.1f;
  return {field.x + field.width - side * 1.15f, field.y + side * 0.15f, side, side};
}

std::string panelTitle(PanelKind kind) {
  switch (kind) {
    case PanelKind::Pause:
      return "Paused";
    case PanelKind::Quit:
      return "Quit ringshot?";
    case PanelKind::Settings:
      return "Settings";
    case PanelKind::None:
      break;
  }
  return {};
}

// The switches' captions spell out the current prefs, so the list has to be built again after one
// changes.
std::vector<PanelButton> panelButtons(PanelKind kind, const DesktopPrefs& prefs) {
  using A = PanelAction;
  switch (kind) {
    case PanelKind::Pause:
      return {{"Resume", A::Resume}, {"Retry", A::Retry}, {"Menu", A::Menu}};
    case PanelKind::Quit:
      return {{"Quit", A::Quit}, {"Cancel", A::Cancel}};
    case PanelKind::Settings:
      return {{onOff("Sound", prefs.sound), A::Sound},
              {onOff("Vibration", prefs.vibration), A::Vibration},
              {onOff("Reduced motion", prefs.reducedMotion), A::ReducedMotion},
              {onOff("Larger text", prefs.largerText), A::LargerText},
              {onOff("Fullscreen", prefs.fullscreen), A::Fullscreen},
              {"Done", A::Done}};
    case PanelKind::None:
      break;
  }
  return {};
}

}  // namespace rs::render
