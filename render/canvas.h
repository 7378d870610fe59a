#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/core/gui.h"
#include "engine/core/math.h"
#include "render/fonts.h"
#include "render/glyph_atlas.h"
#include "render/mesh.h"
#include "render/texture_cache.h"

namespace rs::render {

SDL_Color toSdl(engine::Color c);
engine::Color withAlpha(engine::Color c, float alpha);
engine::Color mix(engine::Color a, engine::Color b, float t);

// The look a control's state gives to everything it is made of.
struct Tint {
  enum class Kind { None, Hovered, Pressed, Disabled } kind = Kind::None;
  engine::Color apply(engine::Color c) const;
};

// The controls' own colours: calm, flat, readable on the dark field.
inline constexpr engine::Color kControlFace{0.22f, 0.25f, 0.33f, 1.0f};
inline constexpr engine::Color kAccent{0.36f, 0.68f, 1.0f, 1.0f};
inline constexpr engine::Color kInk{0.94f, 0.95f, 0.97f, 1.0f};
inline constexpr engine::Color kFaintInk{0.56f, 0.60f, 0.68f, 1.0f};

// Drawing in output pixels on one renderer: feathered vector shapes batched
// into SDL_RenderGeometry calls, and texts and images as textures.
class Canvas {
 public:
  Canvas(SDL_Renderer* renderer, const std::filesystem::path& imageFolder);

  // Once a frame, around everything drawn in it.
  void begin();
  void end();

  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The batch, for one more shape: a batch grown past two thousand
  // points is sent first, so that a crowded picture (the menu's hundreds of
  // shapes) never holds all its triangles at once. A break between shapes
  // draws the same pixels, the shapes going to the renderer in their order.
  Mesh& mesh();
  ImageTextures& images() { return images_; }
  const TextTextures& texts() const { return texts_; }
  const GlyphAtlas& glyphs() const { return glyphs_; }

  // Sends the batched shapes to the renderer (before textures or a new clip).
  void flush();
  void clip(const engine::PixelRect* rect);
  void fillRect(const engine::PixelRect& r, engine::Color c);
  // Corners of a control: rounded, but modestly however large it is.
  void fillRoundRect(const engine::PixelRect& r, engine::Color c, float maxRadius);
  void fillCircle(engine::Vec2 centre, float radius, engine::Color c);
  void fillRing(engine::Vec2 centre, float radius, float width, engine::Color c);

  // Text whose capital letters are `capPixels` tall. `anchor` is the left
  // end, the middle or the right end (align -1, 0, 1) of the middle of the
  // capitals; the text turns about it. A `maxWidth` narrows the text to fit.
  // Returns the drawn width.
  float drawText(const std::string& text, bool bold, float capPixels, engine::Vec2 anchor,
                 int align, engine::Color color, float angleDeg = 0.0f, float maxWidth = 0.0f);
  // What drawText would take at that size, unturned and not narrowed: the
  // width, and the height of the lines from the first capital's top to the
  // last line's baseline.
  // Kept from one frame to the next: a font set to one size and then to
  // another costs more than the rest of the text (FreeType runs the font's
  // size program again), and most texts stay as they are.
  engine::Vec2 measureText(const std::string& text, bool bold, float capPixels);
  void drawImage(SDL_Texture* texture, engine::Vec2 centre, engine::Vec2 size, float angleDeg,
                 SDL_RendererFlip flip, engine::Color color);

 private:
  bool software_;
  SDL_Renderer* renderer_;
  Fonts fonts_;
  TextTextures texts_;
  GlyphAtlas glyphs_;
  ImageTextures images_;
  Mesh mesh_;
  std::unordered_map<std::string, engine::Vec2> measured_;
  int width_ = 1;
  int height_ = 1;
};

}  // namespace rs::render
