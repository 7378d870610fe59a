/*
 * Splits each frame's items between one kept texture and what is drawn over it, and owns that
 * texture. split() compares each item's look with last frame's, counts the frames it has held, and
 * turns back an item that reaches into an earlier moving one. The view and the looks of the still
 * items are hashed into a key, and a new key asks for a redraw. texture() makes the render target
 * or hands back the kept one, while forget() makes the next split ask for a redraw.
 */
#include "render/still_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/world.h"
#include "engine/media/sprite.h"
#include "engine/media/text.h"
#include "render/picture_signature.h"

namespace rs::render {

namespace {

using engine::PixelRect;
using engine::Vec2;

// Feathered edges reach a little beyond a shape's outline.
constexpr float kEdge = 3.0f;

PixelRect around(Vec2 centre, float width, float height) {
  return {centre.x - width * 0.5f - kEdge, centre.y - height * 0.5f - kEdge, width + 2 * kEdge,
          height + 2 * kEdge};
}

bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Multiplying after each xor makes the result depend on order, so the same looks drawn in another
// order give another key.
uint64_t mixed(uint64_t h, uint64_t v) {
  return (h ^ v) * 1099511628211ull;
}

// Takes the bit pattern, as a conversion to integer would lose a camera move of 0.25.
uint64_t bitsOf(float f) {
  uint32_t u = 0;
  static_assert(sizeof u == sizeof f);
  std::memcpy(&u, &f, sizeof u);
  return u;
}

uint64_t viewKey(const View& view, int32_t width, int32_t height) {
  uint64_t h = 1469598103934665603ull;
  for (float f : {view.field.x, view.field.y, view.field.width, view.field.height, view.camera.x,
                  view.camera.y, view.pixelsPerUnit, view.background.r, view.background.g,
                  view.background.b, view.background.a}) {
    h = mixed(h, bitsOf(f));
  }
  h = mixed(h, static_cast<uint64_t>(width));
  return mixed(h, static_cast<uint64_t>(height));
}

}  // namespace

PixelRect itemReach(const WorldItem& item, const View& view) {
  const engine::Component& c = *item.component;
  const engine::Transform& t = c.transform();
  const engine::Vec3 scale = t.lossyScale();
  const Vec2 centre = view.toPixels(t.position().xy());
  const float sx = std::fabs(scale.x) * view.pixelsPerUnit;
  const float sy = std::fabs(scale.y) * view.pixelsPerUnit;
  const bool turned = t.rotation() != 0.0f;
  auto box = [&](Vec2 size) {
    const float w = std::fabs(size.x) * sx;
    const float h = std::fabs(size.y) * sy;
    if (!turned) return around(centre, w, h);
    // The diagonal is the same at any angle: 30 by 40 pixels gives a 50 by 50 square, before the
    // edge margin.
    const float d = std::sqrt(w * w + h * h);
    return around(centre, d, d);
  };
  if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(&c)) {
    return box({s->size.x, std::max(std::fabs(s->size.y), std::fabs(s->thickness))});
  }
  if (auto* f = dynamic_cast<const engine::InputField*>(&c)) return box(f->size);
  if (auto* b = dynamic_cast<const engine::Button*>(&c)) return box(b->size);
  if (auto* x = dynamic_cast<const engine::Text*>(&c)) {
    // A turned text leaves its horizontal band, so it counts as reaching the whole field.
    if (turned) return view.field;
    // However long the text, it stays within its lines' band.
    const float cap = x->size * sy * item.textScale;
    const float lines =
        static_cast<float>(std::count(x->text().begin(), x->text().end(), '\n') + 1);
    // One line to spare, then doubled: a single line with a cap of 20 pixels gets a band of 80.
    const float height = (lines + 1.0f) * cap * 2.0f;
    return {view.field.x, centre.y - height * 0.5f - kEdge, view.field.width, height + 2 * kEdge};
  }
  // A component of any other type counts as filling the field, so while it moves it holds back
  // later items that reach into the field.
  return view.field;
}

StillLayer::~StillLayer() {
  if (texture_) SDL_DestroyTexture(texture_);
}

StillLayer::Split StillLayer::split(const std::vector<WorldItem>& items, const View& view,
                                    const ControlState& controls, int32_t outputWidth,
                                    int32_t outputHeight) {
  std::unordered_map<const void*, Seen> now;
  now.reserve(items.size());
  Split out;
  std::vector<PixelRect> movingReach;
  uint64_t key = viewKey(view, outputWidth, outputHeight);
  for (const WorldItem& item : items) {
    const uint64_t look = itemLook(item, controls);
    Seen seen{look, 1};
    if (auto it = seen_.find(item.component); it != seen_.end() && it->second.look == look) {
      // A new item or a changed look starts at 1, so an item first counts as still on its
      // twentieth equal frame. The cap keeps the count from growing without end.
      seen.frames = std::min(it->second.frames + 1, kStillFrames);
    }
    now[item.component] = seen;
    const PixelRect reach = itemReach(item, view);
    bool still = seen.frames >= kStillFrames;
    // Only moving items earlier in the order matter. An item turned back here joins `movingReach`
    // itself and can hold back later ones in turn.
    for (size_t k = 0; still && k < movingReach.size(); ++k) {
      if (overlap(reach, movingReach[k])) still = false;
    }
    if (still) {
      out.still.push_back(item);
      // Moving looks stay out of the key, so a turning item does not cause a redraw by itself.
      key = mixed(key, look);
    } else {
      out.moving.push_back(item);
      movingReach.push_back(reach);
    }
  }
  // Replacing the whole map drops items missing from this frame; one that returns later counts
  // from 1 again.
  seen_ = std::move(now);
  out.redraw = !drawn_ || key != drawnKey_;
  // Noted as drawn before any drawing happens, so a caller that then fails to draw must call
  // forget().
  drawn_ = true;
  drawnKey_ = key;
  return out;
}

bool StillLayer::usable(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

SDL_Texture* StillLayer::texture(SDL_Renderer* renderer, int32_t width, int32_t height,
                                 bool& made) {
  made = false;
  // A texture belongs to the renderer that made it, so another renderer needs a new one even at
  // the same size.
  if (texture_ && (renderer != renderer_ || width != width_ || height != height_)) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  if (!texture_) {
    Uint32 format = SDL_PIXELFORMAT_RGB888;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
      const Uint32 own = SDL_GetWindowPixelFormat(window);
      if (own != SDL_PIXELFORMAT_UNKNOWN) format = own;
    }
    texture_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) return nullptr;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    renderer_ = renderer;
    width_ = width;
    height_ = height;
    made = true;
  }
  return texture_;
}

void StillLayer::forget() {
  // The look counts and the texture stay, so still items need not wait again.
  drawn_ = false;
}

}  // namespace rs::render
