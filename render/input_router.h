#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "engine/core/math.h"
#include "render/control_state.h"
#include "render/overlay.h"

namespace rs::engine {
class World;
class Component;
}  // namespace rs::engine

namespace rs::render {

// What the window itself should do after an event.
enum class WindowRequest { None, ToggleFullscreen, Close };

// Turns the window's mouse, touch and keyboard events into the world's input:
// Space, Enter, a click or a tap raise "Use", unless they land on a control
// (an overlay, a banner, an immediate-mode button, a button, a text field),
// which then gets them instead.
class InputRouter {
 public:
  InputRouter(engine::World& world, const ScreenLayers& layers);

  // The output's size in pixels and how many pixels a window point holds
  // (more than one on high-density displays).
  void setOutput(int pixelWidth, int pixelHeight, float pixelsPerPoint);
  WindowRequest handle(const SDL_Event& event);
  // The window lost focus: held keys and half-made clicks are let go.
  void releaseAll();

  ControlState controls(bool caretVisible) const;
  engine::InputField* focusedField() const;

 private:
  engine::Vec2 toPixels(float x, float y) const;
  engine::Vec2 toWorld(engine::Vec2 pixel) const;
  void pointerDown(int button, engine::Vec2 at);
  void pointerUp(int button, engine::Vec2 at);
  WindowRequest keyDown(const SDL_KeyboardEvent& key);
  void focus(engine::InputField* field);

  engine::World& world_;
  const ScreenLayers& layers_;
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
};

}  // namespace rs::render
