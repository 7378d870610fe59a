#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "render/control_state.h"
#include "render/desktop_prefs.h"
#include "render/focus_order.h"
#include "render/overlay.h"
#include "render/panels.h"

namespace rs::engine {
class World;
class Component;
}  // namespace rs::engine

namespace rs::render {

// What the window itself should do after an event.
enum class WindowRequest { None, ToggleFullscreen, Close, PrefsChanged };

// Turns the window's mouse, touch, keyboard and gamepad events into the
// world's input: Space, Enter, A, a click or a tap raise "Use", unless they
// land on a control (an overlay, a banner, a panel of the window, an
// immediate-mode button, a button, a text field), which then gets them
// instead. Arrows, Tab and the D-pad move a focus ring over the controls in
// screen order; Enter, Space and A press the control it is on; Escape and B
// go back; Escape, P and Start pause a level.
class InputRouter {
 public:
  InputRouter(engine::World& world, const ScreenLayers& layers, DesktopPrefs& prefs);

  // The output's size in pixels and how many pixels a window point holds
  // (more than one on high-density displays).
  void setOutput(int pixelWidth, int pixelHeight, float pixelsPerPoint);
  WindowRequest handle(const SDL_Event& event);
  // The window lost focus: held keys and half-made clicks are let go.
  void releaseAll();
  // Pauses a level when the player may pause (render/pause_rule.h).
  void pause(const char* reason);

  ControlState controls(bool caretVisible) const;
  engine::InputField* focusedField() const;
  // The window's panel that is up: the pause panel while the world is paused.
  PanelKind panel() const;

 private:
  enum class Command { Up, Down, Left, Right, Next, Previous, Press, Back, Pause };

  engine::Vec2 toPixels(float x, float y) const;
  engine::Vec2 toWorld(engine::Vec2 pixel) const;
  engine::PixelRect field() const;
  void pointerDown(int button, engine::Vec2 at);
  void pointerUp(int button, engine::Vec2 at);
  WindowRequest keyDown(const SDL_KeyboardEvent& key);
  WindowRequest gamepadButton(Uint8 button);
  WindowRequest command(Command c);
  WindowRequest panelCommand(Command c);
  WindowRequest activate(PanelAction action);
  void pressFocused();
  void focus(engine::InputField* field);
  void openPanel(PanelKind kind);
  bool settingsButtonShown() const;
  std::vector<FocusTarget> targets() const;
  int focusedTarget(const std::vector<FocusTarget>& targets) const;
  void focusTarget(const FocusTarget* target);

  engine::World& world_;
  const ScreenLayers& layers_;
  DesktopPrefs& prefs_;
  int width_ = 1;
  int height_ = 1;
  float pixelsPerPoint_ = 1.0f;
  engine::Vec2 pointer_;
  bool pointerInside_ = false;
  std::weak_ptr<engine::Component> pressedButton_;
  std::weak_ptr<engine::Component> focusedField_;
  int pressedGuiItem_ = -1;
  bool pressingClose_ = false;
  BannerView* pressedBanner_ = nullptr;
  // The window's panels (the pause panel follows the world's pause).
  PanelKind panel_ = PanelKind::None;
  int panelFocus_ = 0;
  int pressedPanelButton_ = -1;
  bool pressingSettings_ = false;
  WindowRequest pendingRequest_ = WindowRequest::None;  // of a panel button let go
  // The focus ring: shown from the first arrow, Tab or D-pad press until
  // the pointer is used again.
  bool ringShown_ = false;
  std::weak_ptr<engine::Component> ringControl_;
  int ringGuiItem_ = -1;
  bool ringOnSettings_ = false;
};

}  // namespace rs::render
