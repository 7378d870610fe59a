/*
 * Paints a frame from back to front: the letterboxed field with the world's items, then banners,
 * immediate-mode items, window controls, overlays and the notice. The field is either painted
 * whole or, once a StillLayer is kept, put together from a texture of the items that stand still
 * with the moving ones drawn over it. When that texture cannot be had or drawn into, the same
 * frame is painted whole instead.
 */
#include "render/painter.h"

#include <cmath>

#include "engine/core/world.h"
#include "render/layer_painter.h"
#include "render/still_layer.h"
#include "render/view.h"
#include "render/world_painter.h"

namespace rs::render {

namespace {

// The parts of the output outside the field, in whole pixels.
void fillBars(SDL_Renderer* renderer, const engine::PixelRect& f, float w, float h) {
  // Rounded away from the field, so a pixel column it covers only in part gets no bar: with x 10.4
  // and width 100 the left bar ends at 10 and the right one starts at 111.
  const float left = std::floor(f.x);
  const float top = std::floor(f.y);
  const float right = std::ceil(f.x + f.width);
  const float bottom = std::ceil(f.y + f.height);
  const SDL_FRect bars[] = {{0.0f, 0.0f, left, h},
                            {right, 0.0f, w - right, h},
                            {left, 0.0f, right - left, top},
                            {left, bottom, right - left, h - bottom}};
  for (const SDL_FRect& bar : bars) {
    if (bar.w > 0.0f && bar.h > 0.0f) SDL_RenderFillRectF(renderer, &bar);
  }
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, const std::filesystem::path& content)
    : canvas_(renderer, content / "images") {}

// Defined here because deleting still_ needs the complete StillLayer, which the header only
// declares.
Painter::~Painter() = default;

void Painter::keepStillPart() {
  if (!still_) still_ = std::make_unique<StillLayer>();
}

void Painter::paintBackground(const View& view) {
  const float w = static_cast<float>(canvas_.width());
  const float h = static_cast<float>(canvas_.height());
  SDL_Renderer* renderer = canvas_.renderer();
  canvas_.clip(nullptr);
  // Opaque fills without blending: on the software renderer a blended
  // full-screen fill costs more than all the shapes of a level.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  const engine::Color bg = view.background;
  const SDL_Color field = toSdl({bg.r, bg.g, bg.b, 1.0f});
  SDL_SetRenderDrawColor(renderer, field.r, field.g, field.b, 255);
  SDL_RenderClear(renderer);
  const SDL_Color bars = toSdl({bg.r * 0.55f, bg.g * 0.55f, bg.b * 0.55f, 1.0f});
  SDL_SetRenderDrawColor(renderer, bars.r, bars.g, bars.b, 255);
  fillBars(renderer, view.field, w, h);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Painter::paintField(engine::World& world, const View& view, const ControlState& controls,
                         DrawnLayout* layout) {
  SDL_Renderer* renderer = canvas_.renderer();
  // Only paintWorld takes the layout, so a paint that records one never goes through the texture.
  if (layout || (!still_ && !hidden_)) {
    paintBackground(view);
    canvas_.clip(&view.field);
    paintWorld(canvas_, view, world, controls, layout);
    return;
  }
  std::vector<WorldItem> items = worldItems(world);
  // Taken out before the fitting and the split, so hidden items affect neither.
  if (hidden_) std::erase_if(items, [&](const WorldItem& i) { return isHidden(*i.component); });
  fitTexts(canvas_, view, items, controls);
  auto paintWhole = [&] {
    paintBackground(view);
    canvas_.clip(&view.field);
    paintWorldItems(canvas_, view, items, 0, items.size(), controls);
  };
  if (!still_ || !StillLayer::usable(renderer)) {
    paintWhole();
    return;
  }
  const StillLayer::Split split =
      still_->split(items, view, controls, canvas_.width(), canvas_.height());
  // Until something has stood still (a new scene's first frames) the texture
  // would hold the background alone.
  if (split.still.empty()) {
    paintWhole();
    return;
  }
  bool made = false;
  SDL_Texture* texture = still_->texture(renderer, canvas_.width(), canvas_.height(), made);
  if (!texture) {
    still_->forget();
    paintWhole();
    return;
  }
  // A newly made texture has no picture yet and is painted even when the split asks for no redraw.
  if (split.redraw || made) {
    // Drawing still queued must reach the output before the target changes, or it would land in
    // the texture.
    canvas_.flush();
    if (SDL_SetRenderTarget(renderer, texture) != 0) {
      still_->forget();
      paintWhole();
      return;
    }
    paintBackground(view);
    canvas_.clip(&view.field);
    paintWorldItems(canvas_, view, split.still, 0, split.still.size(), controls);
    canvas_.clip(nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
  }
  // The texture holds the bars too and is copied over the whole output, so the field's clip must
  // be off.
  canvas_.clip(nullptr);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  canvas_.clip(&view.field);
  // These land above everything in the texture, so the split must not leave a still item that
  // belongs over a moving one.
  paintWorldItems(canvas_, view, split.moving, 0, split.moving.size(), controls);
}

// Climbs from the component's own object to the root, so one hidden ancestor is enough. Needs
// hidden_ to be set, as calling an empty std::function throws.
bool Painter::isHidden(const engine::Component& c) const {
  for (const engine::Transform* t = &c.transform(); t; t = t->parent()) {
    if (hidden_(t->gameObject())) return true;
  }
  return false;
}

void Painter::paint(engine::World& world, const ControlState& controls, const ScreenLayers& layers,
                    DrawnLayout* layout) {
  canvas_.begin();
  const float w = static_cast<float>(canvas_.width());
  const float h = static_cast<float>(canvas_.height());
  const View view = viewOf(world, w, h);
  paintField(world, view, controls, layout);
  paintBanners(canvas_, view, layers, controls);
  // paintField leaves the clip on the field; what follows may reach over the bars.
  canvas_.clip(nullptr);
  paintGui(canvas_, world.gui(), controls);
  paintWindowControls(canvas_, view, controls);
  paintOverlays(canvas_, view, layers, controls);
  paintNotice(canvas_, view, controls);
  canvas_.end();
}

}  // namespace rs::render
