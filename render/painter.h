#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>

#include "render/overlay.h"

namespace rs::engine {
class World;
class Button;
class InputField;
}  // namespace rs::engine

namespace rs::render {

class TextTextures;

// How the pointer and the keyboard focus change the look of the controls.
struct ControlState {
  const engine::Button* hovered = nullptr;
  const engine::Button* pressed = nullptr;
  const engine::InputField* focused = nullptr;
  bool caretVisible = false;
  int hoveredGuiItem = -1;
  int pressedGuiItem = -1;
  bool closeHovered = false;
};

// Draws a world's frame on one renderer: the camera's field letterboxed to
// 9:16, the sprites, images, texts and controls in drawing order, the
// immediate-mode items, banners and overlays. The same code draws the window
// and the screenshots.
//
// Drawing order: lower `order` first; at equal order, the larger z first (it
// is farther from the camera); then sprites before input fields before texts;
// then creation order. A text, input field or button without a face of its
// own draws at the order of the nearest sprite on its object or an ancestor.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, const std::filesystem::path& content);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Draws over the whole output; the caller presents or reads back.
  void paint(engine::World& world, const ControlState& controls, const ScreenLayers& layers);
  const TextTextures& texts() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rs::render
