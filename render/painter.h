#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>

#include "render/canvas.h"
#include "render/control_state.h"
#include "render/drawn_layout.h"
#include "render/overlay.h"
#include "render/reduced_motion.h"

namespace rs::engine {
class World;
class Component;
}  // namespace rs::engine

namespace rs::render {
class StillLayer;
struct View;
}  // namespace rs::render

namespace rs::render {

// Draws a world's frame on one renderer: the camera's field letterboxed to
// 9:16, the world's objects (see world_painter.h for the order), the banners,
// the immediate-mode items and the overlays. The same code draws the window
// and the screenshots.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, const std::filesystem::path& content);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Keeps what stands still on the field in a texture from one paint to the
  // next (still_layer.h): for a window, which paints frame after frame.
  void keepStillPart();
  // Draws nothing of the objects this says yes to, nor of what they carry.
  void hide(BurstTest hidden) { hidden_ = std::move(hidden); }

  // Draws over the whole output; the caller presents or reads back.
  // With a `layout`, also records where the world's texts, buttons and sprites went.
  void paint(engine::World& world, const ControlState& controls, const ScreenLayers& layers,
             DrawnLayout* layout = nullptr);
  const TextTextures& texts() const { return canvas_.texts(); }
  const GlyphAtlas& glyphs() const { return canvas_.glyphs(); }
  // The still part kept, if asked for (keepStillPart).
  const StillLayer* stillPart() const { return still_.get(); }

 private:
  // The field's background and the bars beside it, over the whole output.
  void paintBackground(const View& view);
  bool isHidden(const engine::Component& c) const;
  void paintField(engine::World& world, const View& view, const ControlState& controls,
                  DrawnLayout* layout);

  Canvas canvas_;
  std::unique_ptr<StillLayer> still_;
  BurstTest hidden_;
};

}  // namespace rs::render
