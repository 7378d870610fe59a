#include "render/painter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/media/gui.h"
#include "engine/media/sprite.h"
#include "engine/media/text.h"
#include "render/fonts.h"
#include "render/layer_layout.h"
#include "render/mesh.h"
#include "render/shapes.h"
#include "render/texture_cache.h"
#include "render/view.h"
#include "render/warnings.h"

namespace rs::render {

namespace {

using engine::Color;
using engine::PixelRect;
using engine::Vec2;

// The controls' own colours: calm, flat, readable on the dark field.
constexpr Color kControlFace{0.22f, 0.25f, 0.33f, 1.0f};
constexpr Color kFieldFill{0.13f, 0.15f, 0.20f, 1.0f};
constexpr Color kFieldBorder{0.33f, 0.37f, 0.46f, 1.0f};
constexpr Color kAccent{0.36f, 0.68f, 1.0f, 1.0f};
constexpr Color kInk{0.94f, 0.95f, 0.97f, 1.0f};
constexpr Color kFaintInk{0.56f, 0.60f, 0.68f, 1.0f};

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// The look a button's state gives to everything it is made of.
struct Tint {
  enum class Kind { None, Hovered, Pressed, Disabled } kind = Kind::None;
  Color apply(Color c) const {
    switch (kind) {
      case Kind::None:
        return c;
      case Kind::Hovered:
        return mix(c, {1.0f, 1.0f, 1.0f, 1.0f}, 0.16f);
      case Kind::Pressed:
        return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
      case Kind::Disabled: {
        const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        const Color g = mix(c, {grey, grey, grey, c.a}, 0.7f);
        return withAlpha(g, 0.45f);
      }
    }
    return c;
  }
};

enum class ItemKind { Sprite = 0, Face = 0, Field = 1, Text = 2 };

struct Item {
  ItemKind kind;
  int32_t order;
  float z;
  size_t sequence;
  const engine::Component* component;
  const engine::Button* button;
};

const engine::SpriteRenderer* nearestSprite(const engine::GameObject& o) {
  for (const engine::Transform* t = &o.transform; t; t = t->parent()) {
    if (auto* s = t->gameObject().getComponent<engine::SpriteRenderer>()) return s;
  }
  return nullptr;
}

const engine::Button* nearestButton(const engine::GameObject& o) {
  for (const engine::Transform* t = &o.transform; t; t = t->parent()) {
    if (auto* b = t->gameObject().getComponent<engine::Button>()) return b;
  }
  return nullptr;
}

// Whether anything of the button's own object tree draws its face.
bool hasFace(const engine::GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  for (const auto& c : o.components()) {
    if (c->isDestroyed() || !c->isEnabled()) continue;
    if (dynamic_cast<const engine::SpriteRenderer*>(c.get()) ||
        dynamic_cast<const engine::Text*>(c.get())) {
      return true;
    }
  }
  for (const engine::Transform* child : o.transform.children()) {
    if (hasFace(child->gameObject())) return true;
  }
  return false;
}

int alignOf(const std::string& align) {
  if (align == "left") return -1;
  if (align == "right") return 1;
  return 0;
}

Vec2 centroid(const Outline& o) {
  Vec2 sum;
  for (Vec2 p : o) sum = sum + p;
  return o.empty() ? sum : sum * (1.0f / static_cast<float>(o.size()));
}

}  // namespace

struct Painter::Impl {
  Impl(SDL_Renderer* r, const std::filesystem::path& content)
      : renderer(r), texts(r, fonts), images(r, content / "images") {}

  SDL_Renderer* renderer;
  Fonts fonts;
  TextTextures texts;
  ImageTextures images;
  Mesh mesh;
  View view;
  int outputWidth = 1;
  int outputHeight = 1;

  // --- low level -----------------------------------------------------------
  void flush() {
    if (mesh.empty()) return;
    SDL_RenderGeometry(renderer, nullptr, mesh.vertices().data(),
                       static_cast<int>(mesh.vertices().size()), mesh.indices().data(),
                       static_cast<int>(mesh.indices().size()));
    mesh.clear();
  }

  void clip(const PixelRect* r) {
    flush();
    if (!r) {
      SDL_RenderSetClipRect(renderer, nullptr);
      return;
    }
    const int x0 = static_cast<int>(std::floor(r->x));
    const int y0 = static_cast<int>(std::floor(r->y));
    const int x1 = static_cast<int>(std::ceil(r->x + r->width));
    const int y1 = static_cast<int>(std::ceil(r->y + r->height));
    const SDL_Rect rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    SDL_RenderSetClipRect(renderer, &rect);
  }

  void fillRect(const PixelRect& r, Color c) {
    const Outline o{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height},
                    {r.x, r.y + r.height}};
    mesh.fillOutline(o, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, sdl(c));
  }

  void fillRoundRect(const PixelRect& r, Color c) {
    const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    Outline o = roundBoxOutline({r.width, r.height}, circleSegments(std::min(r.width, r.height)));
    for (Vec2& p : o) p = p + centre;
    mesh.fillOutline(o, centre, sdl(c));
  }

  void fillCircle(Vec2 centre, float radius, Color c) {
    Outline o = ellipseOutline({radius, radius}, circleSegments(radius));
    for (Vec2& p : o) p = p + centre;
    mesh.fillOutline(o, centre, sdl(c));
  }

  void ringAround(Vec2 centre, float radius, float width, Color c) {
    const int n = circleSegments(radius);
    Outline outer = ellipseOutline({radius, radius}, n);
    Outline inner = ellipseOutline({radius - width, radius - width}, n);
    for (Vec2& p : outer) p = p + centre;
    for (Vec2& p : inner) p = p + centre;
    mesh.fillBand(outer, inner, true, sdl(c));
  }

  // Text whose capital letters are `capPixels` tall; (x, y) is the anchor:
  // the left end, the middle or the right end (by `align`) of the middle of
  // the capitals. Narrowed to `maxWidth` when given. Returns the drawn width.
  float drawText(const std::string& text, bool bold, float capPixels, Vec2 anchor, int align,
                 Color color, float angleDeg = 0.0f, float maxWidth = 0.0f) {
    if (text.empty() || capPixels < 1.0f || color.a <= 0.0f) return 0.0f;
    int size = fonts.sizeForCapHeight(bold, capPixels);
    TextTexture t = texts.get(text, bold, size, align);
    if (maxWidth > 0.0f && static_cast<float>(t.width) > maxWidth && t.width > 0) {
      size = std::max(1, static_cast<int>(static_cast<float>(size) * maxWidth /
                                          static_cast<float>(t.width)));
      t = texts.get(text, bold, size, align);
    }
    TTF_Font* font = fonts.font(bold, size);
    if (!t.texture || !font) return 0.0f;
    const float cap = fonts.capHeight(bold, size);
    const float ascent = static_cast<float>(TTF_FontAscent(font));
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    const float block = (lines - 1.0f) * lineSkip + cap;
    const float w = static_cast<float>(t.width);
    const float h = static_cast<float>(t.height);
    float left = anchor.x - (align < 0 ? 0.0f : align > 0 ? w : w * 0.5f);
    float top = anchor.y - block * 0.5f - (ascent - cap);
    if (angleDeg == 0.0f) {
      // Whole pixels keep unturned text crisp.
      left = std::round(left);
      top = std::round(top);
    }
    flush();
    const SDL_Color c = sdl(color);
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    const SDL_FRect dst{left, top, w, h};
    const SDL_FPoint pivot{anchor.x - left, anchor.y - top};
    SDL_RenderCopyExF(renderer, t.texture, nullptr, &dst, -angleDeg, &pivot, SDL_FLIP_NONE);
    return w;
  }

  float textWidth(const std::string& text, bool bold, float capPixels) {
    if (text.empty()) return 0.0f;
    TTF_Font* font = fonts.font(bold, fonts.sizeForCapHeight(bold, capPixels));
    int w = 0;
    int h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
  }

  // --- the world -----------------------------------------------------------
  struct Placement {
    Vec2 position;
    float rotation;
    Vec2 scale;
  };

  static Placement placementOf(const engine::Component& c) {
    const engine::Transform& t = c.transform();
    const engine::Vec3 s = t.lossyScale();
    return {t.position().xy(), t.rotation(), {s.x, s.y}};
  }

  Vec2 toPixels(const Placement& at, Vec2 local) const {
    const Vec2 w = at.position + engine::rotateDeg({local.x * at.scale.x, local.y * at.scale.y},
                                                   at.rotation);
    return view.toPixels(w);
  }

  void fillLocal(const Placement& at, const Outline& local, Vec2 centre, SDL_Color c) {
    Outline px(local.size());
    for (size_t i = 0; i < local.size(); ++i) px[i] = toPixels(at, local[i]);
    mesh.fillOutline(px, toPixels(at, centre), c);
  }

  void drawSprite(const engine::SpriteRenderer& s, Tint tint) {
    const Placement at = placementOf(s);
    const float scale = std::max(std::fabs(at.scale.x), std::fabs(at.scale.y));
    const float pixelsPerLocal = view.pixelsPerUnit * scale;
    if (pixelsPerLocal <= 0.0f) return;
    const Vec2 size{std::fabs(s.size.x), std::fabs(s.size.y)};
    const SDL_Color color = sdl(tint.apply(s.color));
    const SDL_Color patternColor = sdl(tint.apply(s.patternColor));
    const int segments = circleSegments(std::max(size.x, size.y) * 0.5f * pixelsPerLocal);
    const std::string who = s.gameObject().path();
    if (!knownPattern(s.pattern)) {
      warnOnce("pattern-" + who + s.pattern,
               who + ": unknown pattern \"" + s.pattern +
                   "\" (stripes, dots, star, cross, hatch); drawn without it");
    }

    Outline shape;
    if (s.shape == "circle") {
      shape = ellipseOutline(size * 0.5f, segments);
    } else if (s.shape == "box") {
      shape = boxOutline(size);
    } else if (s.shape == "roundbox") {
      shape = roundBoxOutline(size, segments);
    } else if (s.shape == "line") {
      shape = boxOutline({size.x, std::fabs(s.thickness)});
    } else if (s.shape == "ring") {
      drawRing(s, at, size, segments, color, patternColor);
      return;
    } else if (s.shape == "image") {
      drawImage(s, at, size, tint);
      return;
    } else {
      warnOnce("shape-" + who + s.shape,
               who + ": unknown shape \"" + s.shape +
                   "\" (circle, ring, box, roundbox, line, image); not drawn");
      return;
    }
    fillLocal(at, shape, {0.0f, 0.0f}, color);
    if (s.pattern.empty() || !knownPattern(s.pattern)) return;
    const Vec2 patternArea = s.shape == "line" ? Vec2{size.x, std::fabs(s.thickness)} : size;
    for (const Outline& piece : patternPieces(s.pattern, patternArea, shape, segments)) {
      fillLocal(at, piece, centroid(piece), patternColor);
    }
  }

  void drawRing(const engine::SpriteRenderer& s, const Placement& at, Vec2 size, int segments,
                SDL_Color color, SDL_Color patternColor) {
    const Vec2 outer = size * 0.5f;
    const float thickness = std::clamp(s.thickness, 0.0f, std::min(outer.x, outer.y));
    const Vec2 inner{outer.x - thickness, outer.y - thickness};
    // The arc runs between the two angles, as the ring's arc collider does.
    const float from = std::min(s.arcFrom, s.arcTo);
    const float to = std::max(s.arcFrom, s.arcTo);
    const float span = std::min(to - from, 360.0f);
    if (span <= 0.0f || thickness <= 0.0f) return;
    const bool closed = span >= 360.0f;
    const int steps =
        std::max(2, static_cast<int>(std::ceil(static_cast<float>(segments) * span / 360.0f)));
    const int points = closed ? steps : steps + 1;
    Outline o(static_cast<size_t>(points));
    Outline i(static_cast<size_t>(points));
    for (int k = 0; k < points; ++k) {
      const float a = engine::degToRad(from + span * static_cast<float>(k) /
                                                  static_cast<float>(steps));
      const Vec2 dir{std::cos(a), std::sin(a)};
      o[static_cast<size_t>(k)] = toPixels(at, {dir.x * outer.x, dir.y * outer.y});
      i[static_cast<size_t>(k)] = toPixels(at, {dir.x * inner.x, dir.y * inner.y});
    }
    const float innerPixels = std::min(inner.x, inner.y) * view.pixelsPerUnit *
                              std::min(std::fabs(at.scale.x), std::fabs(at.scale.y));
    if (closed && innerPixels < 0.5f) {
      fillLocal(at, ellipseOutline(outer, segments), {0.0f, 0.0f}, color);
    } else {
      mesh.fillBand(o, i, closed, color);
    }
    if (s.pattern.empty() || !knownPattern(s.pattern)) return;
    for (const Outline& piece : ringPatternPieces(s.pattern, outer, inner, from, from + span)) {
      fillLocal(at, piece, centroid(piece), patternColor);
    }
  }

  void drawImage(const engine::SpriteRenderer& s, const Placement& at, Vec2 size, Tint tint) {
    SDL_Texture* texture = images.get(s.image, s.gameObject().path());
    if (!texture) return;
    flush();
    const Vec2 centre = toPixels(at, {0.0f, 0.0f});
    const float w = size.x * std::fabs(at.scale.x) * view.pixelsPerUnit;
    const float h = size.y * std::fabs(at.scale.y) * view.pixelsPerUnit;
    const SDL_Color c = sdl(tint.apply(s.color));
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const int flip = (at.scale.x < 0.0f ? SDL_FLIP_HORIZONTAL : 0) |
                     (at.scale.y < 0.0f ? SDL_FLIP_VERTICAL : 0);
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -at.rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }

  void drawWorldText(const engine::Text& t, Tint tint) {
    const Placement at = placementOf(t);
    const float cap = t.size * std::fabs(at.scale.y) * view.pixelsPerUnit;
    drawText(t.text(), t.bold, cap, view.toPixels(at.position), alignOf(t.align),
             tint.apply(t.color), at.rotation);
  }

  PixelRect worldBox(const engine::Component& c, Vec2 size) const {
    const Vec2 centre = view.toPixels(c.transform().position().xy());
    const float w = std::fabs(size.x) * view.pixelsPerUnit;
    const float h = std::fabs(size.y) * view.pixelsPerUnit;
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  }

  void drawField(const engine::InputField& f, const ControlState& controls) {
    const PixelRect box = worldBox(f, f.size);
    const bool focused = controls.focused == &f;
    const float border = std::max(1.5f, box.height * 0.05f);
    Color edge = focused ? kAccent : kFieldBorder;
    Color fill = kFieldFill;
    if (!f.interactable) {
      edge = withAlpha(edge, 0.5f);
      fill = withAlpha(fill, 0.6f);
    }
    fillRoundRect(box, edge);
    fillRoundRect({box.x + border, box.y + border, box.width - 2 * border,
                   box.height - 2 * border},
                  fill);
    const float cap = f.textSize * view.pixelsPerUnit;
    const float pad = box.height * 0.3f;
    const Vec2 anchor{box.x + pad, box.y + box.height * 0.5f};
    const PixelRect inner{box.x + border, box.y, box.width - 2 * border, box.height};
    PixelRect clipped = intersect(inner, view.field);
    clip(&clipped);
    float width = 0.0f;
    if (!f.text.empty()) {
      width = drawText(f.text, false, cap, anchor, -1, kInk);
    } else if (!focused) {
      drawText(f.placeholder, false, cap, anchor, -1, kFaintInk);
    }
    if (focused && controls.caretVisible) {
      const float caretHeight = cap * 1.45f;
      fillRect({anchor.x + width + 1.0f, anchor.y - caretHeight * 0.5f,
                std::max(1.5f, cap * 0.1f), caretHeight},
               kAccent);
    }
    clip(&view.field);
  }

  static PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
  }

  Tint tintFor(const engine::Button* b, const ControlState& controls) const {
    Tint t;
    if (!b) return t;
    if (!b->interactable || !b->isEnabled()) {
      t.kind = Tint::Kind::Disabled;
    } else if (controls.pressed == b) {
      t.kind = controls.hovered == b ? Tint::Kind::Pressed : Tint::Kind::Hovered;
    } else if (controls.hovered == b && !controls.pressed) {
      t.kind = Tint::Kind::Hovered;
    }
    return t;
  }

  std::vector<Item> collect(engine::World& world) const {
    std::vector<Item> items;
    size_t sequence = 0;
    for (const auto& object : world.objects()) {
      if (object->isDestroyed() || !object->activeInHierarchy()) continue;
      const float z = object->transform.position().z;
      const engine::SpriteRenderer* sprite = nearestSprite(*object);
      const int32_t inherited = sprite ? sprite->order : 0;
      const engine::Button* button = nearestButton(*object);
      for (const auto& c : object->components()) {
        if (c->isDestroyed() || !c->isEnabled()) continue;
        const engine::Component* comp = c.get();
        if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(comp)) {
          items.push_back({ItemKind::Sprite, s->order, z, sequence++, comp, button});
        } else if (dynamic_cast<const engine::Text*>(comp)) {
          items.push_back({ItemKind::Text, inherited, z, sequence++, comp, button});
        } else if (dynamic_cast<const engine::InputField*>(comp)) {
          items.push_back({ItemKind::Field, inherited, z, sequence++, comp, nullptr});
        } else if (auto* b = dynamic_cast<const engine::Button*>(comp)) {
          if (!hasFace(*object)) {
            items.push_back({ItemKind::Face, inherited, z, sequence++, comp, b});
          }
        }
      }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.order != b.order) return a.order < b.order;
      if (a.z != b.z) return a.z > b.z;
      if (a.kind != b.kind) return static_cast<int>(a.kind) < static_cast<int>(b.kind);
      return a.sequence < b.sequence;
    });
    return items;
  }

  void drawWorld(engine::World& world, const ControlState& controls) {
    for (const Item& item : collect(world)) {
      const Tint tint = tintFor(item.button, controls);
      if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(item.component)) {
        drawSprite(*s, tint);
      } else if (auto* t = dynamic_cast<const engine::Text*>(item.component)) {
        drawWorldText(*t, tint);
      } else if (auto* f = dynamic_cast<const engine::InputField*>(item.component)) {
        drawField(*f, controls);
      } else if (auto* b = dynamic_cast<const engine::Button*>(item.component)) {
        const Color face = tint.apply(kControlFace);
        fillRoundRect(worldBox(*b, b->size), face);
      }
    }
  }

  // --- the layers over the world -------------------------------------------
  void drawGui(engine::Gui& gui, const ControlState& controls) {
    const float sx = static_cast<float>(outputWidth) / static_cast<float>(std::max(gui.screenWidth, 1));
    const float sy =
        static_cast<float>(outputHeight) / static_cast<float>(std::max(gui.screenHeight, 1));
    const auto& items = gui.items();
    for (size_t n = 0; n < items.size(); ++n) {
      const engine::Gui::Item& item = items[n];
      const PixelRect r{item.rect.x * sx, item.rect.y * sy, item.rect.width * sx,
                        item.rect.height * sy};
      if (r.width <= 0.0f || r.height <= 0.0f) continue;
      const int index = static_cast<int>(n);
      if (item.kind == engine::Gui::Item::Kind::Button) {
        Tint tint;
        if (!item.enabled) {
          tint.kind = Tint::Kind::Disabled;
        } else if (controls.pressedGuiItem == index) {
          tint.kind = Tint::Kind::Pressed;
        } else if (controls.hoveredGuiItem == index) {
          tint.kind = Tint::Kind::Hovered;
        }
        fillRoundRect(r, tint.apply(withAlpha(kControlFace, 0.94f)));
        const float cap = std::clamp(r.height * 0.22f, 8.0f, 30.0f * sy);
        drawText(item.text, true, cap, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, 0,
                 tint.apply(kInk), 0.0f, r.width * 0.9f);
      } else {
        const float cap = std::clamp(r.height * 0.4f, 8.0f, 24.0f * sy);
        drawText(item.text, false, cap, {r.x, r.y + r.height * 0.5f}, -1,
                 item.enabled ? kInk : kFaintInk, 0.0f, r.width);
      }
    }
  }

  void drawBanners(const ScreenLayers& layers) {
    for (BannerView* banner : layers.banners) {
      if (!banner || !banner->visible()) continue;
      const PixelRect r = bannerRect(view.field, banner->position());
      fillRect(r, {0.93f, 0.94f, 0.96f, 1.0f});
      const float cap = r.height * 0.24f;
      const PixelRect badge{r.x + r.height * 0.25f, r.y + r.height * 0.3f, cap * 2.6f,
                            r.height * 0.4f};
      fillRoundRect(badge, {0.98f, 0.73f, 0.20f, 1.0f});
      drawText("Ad", true, cap * 0.8f, {badge.x + badge.width * 0.5f, r.y + r.height * 0.5f}, 0,
               {0.12f, 0.12f, 0.14f, 1.0f});
      const float left = badge.x + badge.width + r.height * 0.25f;
      drawText(banner->text(), false, cap, {(left + r.x + r.width) * 0.5f, r.y + r.height * 0.5f},
               0, {0.15f, 0.17f, 0.22f, 1.0f}, 0.0f, r.x + r.width - left - r.height * 0.25f);
    }
  }

  void drawOverlays(const ScreenLayers& layers, const ControlState& controls) {
    for (OverlayView* overlay : layers.overlays) {
      if (!overlay || !overlay->active()) continue;
      fillRect({0.0f, 0.0f, static_cast<float>(outputWidth), static_cast<float>(outputHeight)},
               {0.0f, 0.0f, 0.0f, 0.78f});
      const OverlayLayout l = overlayLayout(view.field);
      const PixelRect& p = l.panel;
      fillRoundRect(p, {0.12f, 0.14f, 0.19f, 1.0f});
      const float unit = view.field.height;
      drawText(overlay->title(), true, unit * 0.028f, {p.x + p.width * 0.5f, p.y + p.height * 0.2f},
               0, kInk, 0.0f, p.width - l.closeRadius * 5.0f);
      const float left = overlay->secondsLeft();
      if (left > 0.0f) {
        const Vec2 centre{p.x + p.width * 0.5f, p.y + p.height * 0.58f};
        const float radius = unit * 0.085f;
        ringAround(centre, radius, radius * 0.09f, kAccent);
        drawText(std::to_string(static_cast<int>(std::ceil(left))), true, radius * 0.8f, centre, 0,
                 kInk);
      }
      if (overlay->closable()) {
        const Vec2 c{l.closeX, l.closeY};
        fillCircle(c, l.closeRadius, controls.closeHovered ? Color{0.40f, 0.44f, 0.54f, 1.0f}
                                                           : Color{0.28f, 0.31f, 0.39f, 1.0f});
        Outline x = crossOutline(l.closeRadius * 1.0f, l.closeRadius * 0.16f);
        for (Vec2& q : x) q = c + engine::rotateDeg(q, 45.0f);
        mesh.fillOutline(x, c, sdl(kInk));
      }
    }
  }

  void paint(engine::World& world, const ControlState& controls, const ScreenLayers& layers) {
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    view = viewOf(world, static_cast<float>(outputWidth), static_cast<float>(outputHeight));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    clip(nullptr);
    const Color bars{view.background.r * 0.55f, view.background.g * 0.55f,
                     view.background.b * 0.55f, 1.0f};
    const SDL_Color b = sdl(bars);
    SDL_SetRenderDrawColor(renderer, b.r, b.g, b.b, 255);
    SDL_RenderClear(renderer);
    clip(&view.field);
    Color background = view.background;
    background.a = 1.0f;
    const SDL_Color bg = sdl(background);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer, nullptr);
    drawWorld(world, controls);
    drawBanners(layers);
    clip(nullptr);
    drawGui(world.gui(), controls);
    drawOverlays(layers, controls);
    flush();
    texts.endFrame();
  }
};

Painter::Painter(SDL_Renderer* renderer, const std::filesystem::path& content)
    : impl_(std::make_unique<Impl>(renderer, content)) {}

Painter::~Painter() = default;

void Painter::paint(engine::World& world, const ControlState& controls,
                    const ScreenLayers& layers) {
  impl_->paint(world, controls, layers);
}

const TextTextures& Painter::texts() const { return impl_->texts; }

}  // namespace rs::render
