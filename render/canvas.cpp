/*
 * Draws shapes, text and pictures through an SDL renderer. Shapes gather as triangles in one
 * shared mesh, while text and pictures go to the renderer directly; each of those flushes the mesh
 * first, so things appear in the order they were drawn. A frame runs from begin, through the
 * drawing calls, to end, which sends whatever is still gathered. Positions are in pixels, and
 * positive angles turn counter-clockwise.
 */
#include "render/canvas.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "render/shapes.h"

namespace rs::render {

namespace {

using engine::Color;
using engine::PixelRect;
using engine::Vec2;

// Clamped before scaling, since a value outside 0 to 1 would not fit the byte: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SDL_Color toSdl(Color c) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Scales the alpha already there: 0.5 with a factor of 0.5 gives 0.25.
Color withAlpha(Color c, float alpha) {
  return {c.r, c.g, c.b, c.a * alpha};
}

// Alpha stays that of `a`; only the colour moves, from `a` at 0 to `b` at 1.
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

Color Tint::apply(Color c) const {
  switch (kind) {
    case Kind::None:
      return c;
    case Kind::Hovered:
      return mix(c, {1.0f, 1.0f, 1.0f, 1.0f}, 0.16f);
    case Kind::Pressed:
      return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
    case Kind::Disabled: {
      // The weights add up to 1, so a grey keeps its brightness. Pure red has a grey of 0.3 and,
      // moved 70% of the way, becomes 0.51, 0.21, 0.21 before its alpha drops to 45%.
      const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
      return withAlpha(mix(c, {grey, grey, grey, c.a}, 0.7f), 0.45f);
    }
  }
  return c;
}

namespace {

// The software renderer blends pixel by pixel and pays per pixel; a GPU (or
// OpenGL in software, llvmpipe) pays per draw call instead.
bool drawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // Without an answer from SDL the slower kind is assumed; the result only chooses how things are
  // drawn.
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  return (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
         (info.name && std::string_view(info.name) == "software");
}

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, const std::filesystem::path& imageFolder)
    : software_(drawsInSoftware(renderer)),
      renderer_(renderer),
      texts_(renderer, fonts_),
      glyphs_(renderer, fonts_),
      images_(renderer, imageFolder) {
  mesh_.setSolidInsides(software_);
  glyphs_.setBatched(!software_);
}

void Canvas::begin() {
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  width_ = std::max(width_, 1);
  height_ = std::max(height_, 1);
}

void Canvas::end() {
  // Sent while the frame's last clip still holds; the clip is lifted afterwards so that it does
  // not carry over into the next frame.
  flush();
  clip(nullptr);
  texts_.endFrame();
  fonts_.frameEnded();
}

Mesh& Canvas::mesh() {
  constexpr size_t kBatchPoints = 2048;
  // Tested before a shape is added, so a batch may pass the limit by one shape but no shape is
  // split. Fetch the mesh anew for each shape, or the limit is not checked.
  if (mesh_.vertices().size() >= kBatchPoints) flush();
  return mesh_;
}

void Canvas::flush() {
  if (mesh_.empty()) return;
  // Runs are drawn in order, one call for each. Their indices count from the start of the shared
  // vertices, so every call gets the whole vertex array. Untextured geometry takes its blend mode
  // from the renderer's draw mode.
  for (const Mesh::Run& run : mesh_.runs()) {
    SDL_SetRenderDrawBlendMode(renderer_, run.mode);
    SDL_RenderGeometry(renderer_, nullptr, mesh_.vertices().data(),
                       static_cast<int>(mesh_.vertices().size()),
                       mesh_.indices().data() + run.firstIndex, static_cast<int>(run.indexCount));
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  mesh_.clear();
}

void Canvas::clip(const PixelRect* r) {
  // Shapes gathered so far belong to the old clip and must be drawn before it changes.
  flush();
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Rounds outwards so that partly covered pixels stay visible: x 10.4 with width 5.2 becomes 10
  // to 16. The far edge is rounded itself, as rounding the width alone could cut it short.
  const int x0 = static_cast<int>(std::floor(r->x));
  const int y0 = static_cast<int>(std::floor(r->y));
  const int x1 = static_cast<int>(std::ceil(r->x + r->width));
  const int y1 = static_cast<int>(std::ceil(r->y + r->height));
  const SDL_Rect rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void Canvas::fillRect(const PixelRect& r, Color c) {
  const Outline o{
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  mesh().fillOutline(o, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, toSdl(c));
}

void Canvas::fillRoundRect(const PixelRect& r, Color c, float maxRadius) {
  const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  const float radius = std::min(roundBoxRadius({r.width, r.height}), maxRadius);
  // Outlines are made around the origin and then moved to the centre.
  Outline o = roundBoxOutline({r.width, r.height}, radius, circleSegments(radius));
  for (Vec2& p : o) p = p + centre;
  mesh().fillOutline(o, centre, toSdl(c));
}

void Canvas::fillCircle(Vec2 centre, float radius, Color c) {
  Outline o = ellipseOutline({radius, radius}, circleSegments(radius));
  for (Vec2& p : o) p = p + centre;
  mesh().fillOutline(o, centre, toSdl(c));
}

void Canvas::fillRing(Vec2 centre, float radius, float width, Color c) {
  // Both edges use the same segment count, so their points pair up for the band. The width goes
  // inwards: radius 20 and width 4 cover 16 to 20.
  const int n = circleSegments(radius);
  Outline outer = ellipseOutline({radius, radius}, n);
  Outline inner = ellipseOutline({radius - width, radius - width}, n);
  for (Vec2& p : outer) p = p + centre;
  for (Vec2& p : inner) p = p + centre;
  mesh().fillBand(outer, inner, true, toSdl(c));
}

// Returns the width drawn, or 0 when nothing is. A negative `align` puts the anchor at the left
// edge, 0 at the middle and a positive one at the right; vertically the anchor is the middle of
// the text block. A `maxWidth` of 0 or less sets no limit.
float Canvas::drawText(const std::string& text, bool bold, float capPixels, Vec2 anchor, int align,
                       Color color, float angleDeg, float maxWidth) {
  if (text.empty() || capPixels < 1.0f || color.a <= 0.0f) return 0.0f;
  // Unturned text, nearly all of it, is copied letter by letter from the
  // atlas; a turned one is rendered whole and turned as one picture.
  const bool turned = angleDeg != 0.0f;
  int size = fonts_.sizeForCapHeight(bold, capPixels);
  TextTexture whole;
  // For turned text this also fetches the picture, so it must run again whenever the size changes,
  // or `whole` would not match the size.
  auto widthAt = [&](int pixelSize) {
    if (!turned) return glyphs_.measure(text, bold, pixelSize).x;
    whole = texts_.get(text, bold, pixelSize, align);
    return whole.width;
  };
  int width = widthAt(size);
  if (maxWidth > 0.0f && static_cast<float>(width) > maxWidth && width > 0) {
    // Shrinks in proportion, once, rounding down: size 30 at width 200 with a limit of 150 becomes
    // 22. The new width is then measured, not calculated.
    size = std::max(
        1, static_cast<int>(static_cast<float>(size) * maxWidth / static_cast<float>(width)));
    width = widthAt(size);
  }
  const Fonts::Metrics metrics = fonts_.metrics(bold, size);
  if (metrics.height <= 0 || width <= 0 || (turned && !whole.texture)) return 0.0f;
  const float cap = fonts_.capHeight(bold, size);
  const float ascent = static_cast<float>(metrics.ascent);
  const float lineSkip = static_cast<float>(metrics.lineSkip);
  const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
  // From the top of the first line's capitals to the last baseline: three lines with a skip of 20
  // and capitals of 12 give 52.
  const float block = (lines - 1.0f) * lineSkip + cap;
  const float w = static_cast<float>(width);
  const float left = anchor.x - (align < 0 ? 0.0f : align > 0 ? w : w * 0.5f);
  // The rendered text starts above its capitals by ascent minus cap height, so that much is taken
  // off to centre the capitals rather than the picture.
  const float top = anchor.y - block * 0.5f - (ascent - cap);
  flush();
  const SDL_Color c = toSdl(color);
  if (!turned) {
    // Whole pixels keep unturned text crisp.
    glyphs_.draw(text, bold, size, static_cast<int>(std::lround(left)),
                 static_cast<int>(std::lround(top)), align, c);
    return w;
  }
  SDL_SetTextureColorMod(whole.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(whole.texture, c.a);
  const SDL_FRect dst{left, top, w, static_cast<float>(whole.height)};
  // The pivot is relative to the picture's corner, so the text turns about the anchor. SDL turns
  // clockwise, hence the negated angle.
  const SDL_FPoint pivot{anchor.x - left, anchor.y - top};
  SDL_RenderCopyExF(renderer_, whole.texture, nullptr, &dst, -angleDeg, &pivot, SDL_FLIP_NONE);
  return w;
}

Vec2 Canvas::measureText(const std::string& text, bool bold, float capPixels) {
  if (text.empty() || capPixels < 1.0f) return {0.0f, 0.0f};
  const int size = fonts_.sizeForCapHeight(bold, capPixels);
  // The key holds the font size, not capPixels, so nearby heights that map to one size share an
  // entry. That is why the cap height is added on return and not stored.
  std::string key = text;
  key += bold ? '\1' : '\0';
  key += std::to_string(size);
  if (const auto it = measured_.find(key); it != measured_.end()) {
    return {it->second.x, it->second.y + capPixels};
  }
  // A text that changes every frame (a clock) adds one a frame.
  constexpr size_t kMaxMeasured = 1024;
  if (measured_.size() >= kMaxMeasured) measured_.clear();
  // Counts the gaps between lines, not the lines: two lines with a skip of 20 and capitals of 12.5
  // are 32.5 high.
  const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n'));
  const Vec2 lineParts{static_cast<float>(glyphs_.measure(text, bold, size).x),
                       lines * static_cast<float>(fonts_.metrics(bold, size).lineSkip)};
  measured_.emplace(std::move(key), lineParts);
  return {lineParts.x, lineParts.y + capPixels};
}

void Canvas::drawImage(SDL_Texture* texture, Vec2 centre, Vec2 size, float angleDeg,
                       SDL_RendererFlip flip, Color color) {
  if (!texture) return;
  flush();
  const SDL_Color c = toSdl(color);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  const SDL_FRect dst{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
  // With no pivot given, SDL turns the picture about the centre of its rectangle.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -angleDeg, nullptr, flip);
}

}  // namespace rs::render
