/*
 * Turns the world's live objects into a sorted list of drawable items and paints them on a canvas,
 * back to front. The list is built first, then texts are given their larger scale where the player
 * asked for one, and last each item is drawn with its button's tint. Fitting refers to items by
 * their position in the list, so it has to follow the sorting. When a layout is passed, the
 * painter also records the bounds of what it draws and the clickable area of enabled buttons.
 */
#include "render/world_painter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/media/sprite.h"
#include "engine/media/text.h"
#include "render/shapes.h"
#include "render/warnings.h"

namespace rs::render {

namespace {

using engine::Color;
using engine::PixelRect;
using engine::Vec2;

constexpr Color kFieldFill{0.13f, 0.15f, 0.20f, 1.0f};
constexpr Color kFieldBorder{0.33f, 0.37f, 0.46f, 1.0f};

using ItemKind = WorldItem::Kind;
using Item = WorldItem;

// Where a component's object is: world position, rotation and scale.
struct Placement {
  Vec2 position;
  float rotation;
  Vec2 scale;
};

Placement placementOf(const engine::Component& c) {
  const engine::Transform& t = c.transform();
  // The lossy scale includes the parents' scales, so a child of a scaled object is drawn at its
  // size in the world; only x and y matter here.
  const engine::Vec3 s = t.lossyScale();
  return {t.position().xy(), t.rotation(), {s.x, s.y}};
}

// The search starts at the object itself and climbs through its parents, so the closest sprite
// wins. Its order is what texts, fields and faceless buttons are drawn with, having none of their
// own here; null means order 0.
const engine::SpriteRenderer* nearestSprite(const engine::GameObject& o) {
  for (const engine::Transform* t = &o.transform; t; t = t->parent()) {
    if (auto* s = t->gameObject().getComponent<engine::SpriteRenderer>()) return s;
  }
  return nullptr;
}

// Starts at the object itself, then climbs. A caption or picture anywhere below a button is
// thereby tied to it: it takes the button's tint and, when texts grow, the button's room.
const engine::Button* nearestButton(const engine::GameObject& o) {
  for (const engine::Transform* t = &o.transform; t; t = t->parent()) {
    if (auto* b = t->gameObject().getComponent<engine::Button>()) return b;
  }
  return nullptr;
}

// Whether anything of the button's own object tree draws its face.
bool hasFace(const engine::GameObject& o) {
  // An inactive object ends the search of its whole branch, so a button whose only picture is
  // switched off counts as faceless and gets a plain one drawn.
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

// The result plus one, halved, is the share of the width lying left of the anchor: 0 for left, a
// half for centre, 1 for right. A word other than left or right counts as centre.
int alignOf(const std::string& align) {
  if (align == "left") return -1;
  if (align == "right") return 1;
  return 0;
}

float luma(const engine::Color& c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// A shadow mark on a see-through fill all but vanishes into the dark field,
// and a band's kind would then be told by its hue alone: there the mark is
// drawn as a denser patch of the fill's own colour instead.
engine::Color markColor(const engine::SpriteRenderer& s) {
  constexpr float kSeeThrough = 0.5f;
  const engine::Color& fill = s.color;
  const engine::Color& mark = s.patternColor;
  // A fill that is fully clear, at least half opaque, or no brighter than its mark keeps the
  // mark's own colour. Otherwise the alphas add up: a fill at 0.3 with a darker mark at 0.25 gives
  // the fill's colour at 0.55.
  if (fill.a <= 0.0f || fill.a >= kSeeThrough || luma(mark) >= luma(fill)) return mark;
  return {fill.r, fill.g, fill.b, std::min(fill.a + mark.a, 1.0f)};
}

Vec2 centroid(const Outline& o) {
  Vec2 sum;
  for (Vec2 p : o) sum = sum + p;
  // An empty outline gives the origin, which avoids dividing by zero.
  return o.empty() ? sum : sum * (1.0f / static_cast<float>(o.size()));
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give a size of zero rather than a negative one.
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// A part without a button gets the default tint. Disabled is tested first, so such a button shows
// neither hover nor press, and while one button is held down the others do not light up under the
// pointer.
Tint tintFor(const engine::Button* b, const ControlState& controls) {
  Tint t;
  if (!b) return t;
  if (!b->interactable || !b->isEnabled()) {
    t.kind = Tint::Kind::Disabled;
  } else if (controls.pressed == b) {
    // Dragged off, the button looks as it would if let go there: unpressed.
    if (controls.hovered == b) t.kind = Tint::Kind::Pressed;
  } else if (controls.hovered == b && !controls.pressed) {
    t.kind = Tint::Kind::Hovered;
  }
  return t;
}

}  // namespace

// Collects the items in the order of the world's objects and their components, numbering them as
// it goes, then sorts them for drawing. The items point at the world's components, so they are
// only good while those components exist.
std::vector<WorldItem> worldItems(const engine::World& world) {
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
        // A field is given no button even when it lies under one, so it takes no tint and is not
        // counted among a button's parts.
        items.push_back({ItemKind::Field, inherited, z, sequence++, comp, nullptr});
      } else if (auto* b = dynamic_cast<const engine::Button*>(comp)) {
        // A button is an item of its own only when nothing in its tree draws; otherwise its
        // sprites and texts are its face and a plain box would be drawn as well.
        if (!hasFace(*object)) items.push_back({ItemKind::Face, inherited, z, sequence++, comp, b});
      }
    }
  }
  // Lower orders come first and so lie underneath. Within an order the larger z comes first: of
  // two items at order 2 with z 5 and z 1, the one at z 1 ends on top. Kind decides next, and the
  // sequence number, which no two items share, settles the rest, so equal items do not swap from
  // frame to frame.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    if (a.kind != b.kind) return static_cast<int>(a.kind) < static_cast<int>(b.kind);
    return a.sequence < b.sequence;
  });
  return items;
}

namespace {

// Takes the position only, not the object's rotation or scale: a caller whose size depends on
// scale multiplies it in first, as fitTexts does for sprites. The absolute values keep a mirrored
// box from getting a negative width.
PixelRect boxOn(const View& view, const engine::Component& c, Vec2 size) {
  const Vec2 centre = view.toPixels(c.transform().position().xy());
  const float w = std::fabs(size.x) * view.pixelsPerUnit;
  const float h = std::fabs(size.y) * view.pixelsPerUnit;
  return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

bool holds(const PixelRect& outer, const PixelRect& inner) {
  // One pixel of slack on each side, so that rounding does not push out a text that just fits: an
  // outer box from 100 to 200 still holds an inner one from 99 to 201.
  constexpr float kSlack = 1.0f;
  return inner.x + kSlack >= outer.x && inner.y + kSlack >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// A little in from the sides: a text grown to its room's very edge would
// read as cut off.
PixelRect inset(const PixelRect& r, float share) {
  // The share is of the width and is taken from both sides: 200 wide at 0.04 loses 8 left and 8
  // right, leaving 184. The height stays whole.
  const float d = r.width * share;
  return {r.x + d, r.y, r.width - 2.0f * d, r.height};
}

// An unturned box drawn in the world, on which texts stand or under which
// they lie hidden.
struct Panel {
  size_t index;  // in the drawing order
  PixelRect rect;
  bool opaque;
};

// The panel a text stands on: the smallest drawn before it that holds it whole.
const Panel* panelUnder(const std::vector<Panel>& panels, size_t item, const PixelRect& text) {
  const Panel* best = nullptr;
  for (const Panel& p : panels) {
    // Stopping here relies on the panels being stored in drawing order, as fitTexts collects them.
    // Of two panels of equal area the earlier is kept.
    if (p.index >= item) break;
    if (!holds(p.rect, text)) continue;
    if (!best || p.rect.width * p.rect.height < best->rect.width * best->rect.height) best = &p;
  }
  return best;
}

// Whether a panel drawn after it hides it whole: what no one sees neither
// grows nor holds anything back.
bool hiddenUnder(const std::vector<Panel>& panels, size_t item, const PixelRect& rect) {
  for (const Panel& p : panels) {
    if (p.index > item && p.opaque && holds(p.rect, rect)) return true;
  }
  return false;
}

struct Measured {
  size_t index;
  float width;  // at its own size
};

// Gives the text's anchor and the box it fills at its own size, in pixels. The box is a quarter of
// the cap taller than the measured text at the top and at the bottom. The measured size must
// already be scaled back to the text's own size.
TextPlace placeOf(const engine::Text& t, const View& view, float cap, Vec2 measured) {
  const Placement at = placementOf(t);
  TextPlace place;
  place.anchor = view.toPixels(at.position);
  const float left = place.anchor.x - measured.x * 0.5f * static_cast<float>(alignOf(t.align) + 1);
  place.rect = {left, place.anchor.y - measured.y * 0.5f - cap * 0.25f, measured.x,
                measured.y + cap * 0.5f};
  if (at.rotation != 0.0f) {
    // Turned about its anchor, it stays within the square of its farthest corner.
    const float dx = std::max(place.anchor.x - left, left + measured.x - place.anchor.x);
    const float dy = place.rect.height * 0.5f;
    // With 30 pixels to the farther side and 40 up or down, the reach is 50 and the square is 100
    // on a side, whatever the angle.
    const float reach = std::sqrt(dx * dx + dy * dy);
    place.rect = {place.anchor.x - reach, place.anchor.y - reach, reach * 2.0f, reach * 2.0f};
  }
  return place;
}

}  // namespace

// Gathers the panels, buttons and fields, then measures each visible text and notes its room, and
// lets textGrowth choose the scales from all of them together. Only textScale and textWidth of the
// items are changed. The items must be in drawing order already, since their indexes stand for
// what covers what.
void fitTexts(Canvas& canvas, const View& view, std::vector<WorldItem>& items,
              const ControlState& controls) {
  const float wanted = controls.textScale();
  // Without larger text the items keep the scale they came with, and nothing is measured.
  if (wanted <= 1.0f) return;
  std::vector<Panel> panels;
  // Each button once, from the first of its items.
  std::vector<std::pair<const engine::Button*, size_t>> buttons;
  std::vector<std::pair<size_t, PixelRect>> fields;
  for (size_t k = 0; k < items.size(); ++k) {
    const WorldItem& item = items[k];
    if (item.button && std::none_of(buttons.begin(), buttons.end(),
                                    [&](const auto& b) { return b.first == item.button; })) {
      buttons.emplace_back(item.button, k);
    }
    if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(item.component)) {
      const Placement at = placementOf(*s);
      // Only unturned boxes count as panels, because the tests against them compare upright
      // rectangles; a turned one would seem to hold texts that stick out of it.
      if (at.rotation == 0.0f && (s->shape == "box" || s->shape == "roundbox")) {
        // The sprite's scale is multiplied in here, as boxOn leaves it out. From an alpha of 0.8
        // up a panel counts as opaque, hiding what lies wholly under it.
        panels.push_back({k, boxOn(view, *s, {s->size.x * at.scale.x, s->size.y * at.scale.y}),
                          s->color.a >= 0.8f});
      }
    } else if (auto* f = dynamic_cast<const engine::InputField*>(item.component)) {
      fields.emplace_back(k, boxOn(view, *f, f->size));
    }
  }
  std::vector<FixedRect> fixed;
  // The group is the button's place in the list, the same number its own rectangle gets in the
  // fixed list below, which ties a caption to its button. Minus one stands for no button.
  auto groupOf = [&](const engine::Button* b) -> int32_t {
    for (size_t n = 0; n < buttons.size(); ++n) {
      if (buttons[n].first == b) return static_cast<int32_t>(n);
    }
    return -1;
  };
  for (size_t n = 0; n < buttons.size(); ++n) {
    const auto& [b, first] = buttons[n];
    const PixelRect r = boxOn(view, *b, b->size);
    // A button is judged by the first of its items to be drawn, so a panel drawn between its parts
    // counts as lying over it.
    if (!hiddenUnder(panels, first, r)) {
      fixed.push_back({r, static_cast<int32_t>(n), static_cast<int32_t>(first)});
    }
  }
  for (const auto& [k, r] : fields) {
    if (!hiddenUnder(panels, k, r)) fixed.push_back({r, -1, static_cast<int32_t>(k)});
  }
  // A family: the texts of one size and weight under one parent, a
  // caption's counted from its button.
  std::map<std::tuple<const engine::Transform*, float, bool>, int32_t> families;
  std::vector<Measured> texts;
  std::vector<TextPlace> places;
  for (size_t k = 0; k < items.size(); ++k) {
    const WorldItem& item = items[k];
    const auto* t = dynamic_cast<const engine::Text*>(item.component);
    if (!t) continue;
    const float ownSize = t->size * std::fabs(t->transform().lossyScale().y);
    const float cap = ownSize * view.pixelsPerUnit;
    // Measured at the size most texts are then drawn at, not at their own:
    // the font set to one size and then to another costs more than the
    // rest of the text (FreeType runs the font's size program again).
    const Vec2 measured = canvas.measureText(t->text(), t->bold, cap * wanted) * (1.0f / wanted);
    // An empty text takes no room and would only hold others back, so it keeps its scale and is
    // left out.
    if (measured.x <= 0.0f) continue;
    TextPlace place = placeOf(*t, view, cap, measured);
    if (hiddenUnder(panels, k, place.rect)) continue;
    place.group = groupOf(item.button);
    place.drawn = static_cast<int32_t>(k);
    // A caption is filed under its button's parent, not its own. Captions of buttons side by side
    // thus share a family, though each hangs under a different button.
    const engine::Transform& own = item.button ? item.button->transform() : t->transform();
    place.family =
        families
            .try_emplace({own.parent(), ownSize, t->bold}, static_cast<int32_t>(families.size()))
            .first->second;
    const Panel* panel = panelUnder(panels, k, place.rect);
    // The room a text may grow into is its button's area if it has one, else the panel it stands
    // on, else the whole field. The button comes first even when a smaller panel lies under the
    // caption.
    if (item.button) {
      place.room = inset(boxOn(view, *item.button, item.button->size), 0.04f);
    } else if (panel) {
      place.room = inset(panel->rect, 0.04f);
    } else {
      place.room = inset(view.field, 0.02f);
    }
    // Set only when the entire room lies on an opaque panel: however far the text then grows
    // inside its room, that panel stays behind it.
    if (panel && panel->opaque && holds(panel->rect, place.room)) {
      place.covers = static_cast<int32_t>(panel->index);
    }
    // Both lists get their entry together, and skipped texts enter neither, so one index serves
    // texts, places and the scales that come back.
    texts.push_back({k, measured.x});
    places.push_back(place);
  }
  const std::vector<float> scales = textGrowth(places, fixed, wanted);
  for (size_t n = 0; n < texts.size(); ++n) {
    WorldItem& item = items[texts[n].index];
    item.textScale = scales[n];
    // Font sizes are whole pixels: the drawn text is held to the width planned.
    if (scales[n] > 1.0f) item.textWidth = texts[n].width * scales[n] + 0.5f;
  }
}

namespace {

// Draws items for the length of one call. It keeps references to the canvas, view and controls, so
// it must not outlive them. A null layout switches the recording off and changes nothing in the
// drawing.
class WorldPainter {
 public:
  WorldPainter(Canvas& canvas, const View& view, const ControlState& controls, DrawnLayout* layout)
      : canvas_(canvas), view_(view), controls_(controls), layout_(layout) {}

  // Builds, fits and draws the whole list. The buttons' areas are recorded in a second pass over
  // the objects because a button with a face of its own has no item in the list.
  void paint(const engine::World& world) {
    std::vector<Item> items = worldItems(world);
    fitTexts(canvas_, view_, items, controls_);
    paint(items, 0, items.size());
    if (!layout_) return;
    // Every button's clickable area, faced or not.
    for (const auto& object : world.objects()) {
      if (object->isDestroyed() || !object->activeInHierarchy()) continue;
      const auto* b = object->getComponent<engine::Button>();
      if (!b || !b->isEnabled()) continue;
      const engine::SpriteRenderer* sprite = nearestSprite(*object);
      layout_->items.push_back({DrawnItem::Kind::Button, object->path(), object->path(),
                                box(*b, b->size), sprite ? sprite->order : 0});
    }
  }

  // Draws the items from `from` up to but not including `to`, cutting the range at the list's end.
  // It does not fit texts: each is drawn with the scale its item already carries.
  void paint(const std::vector<Item>& items, size_t from, size_t to) {
    for (size_t k = from; k < to && k < items.size(); ++k) {
      const Item& item = items[k];
      const Tint tint = tintFor(item.button, controls_);
      if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(item.component)) {
        sprite(*s, tint);
        note(DrawnItem::Kind::Sprite, item, spriteBounds(*s), s->color.a);
      } else if (auto* t = dynamic_cast<const engine::Text*>(item.component)) {
        note(DrawnItem::Kind::Text, item, text(*t, tint, item));
      } else if (auto* f = dynamic_cast<const engine::InputField*>(item.component)) {
        field(*f);
        note(DrawnItem::Kind::Button, item, box(*f, f->size));
      } else if (auto* b = dynamic_cast<const engine::Button*>(item.component)) {
        // Nothing is noted here: the pass over the objects records this button's area, and a note
        // would enter it twice.
        canvas_.fillRoundRect(box(*b, b->size), tint.apply(kControlFace), cornerLimit());
      }
    }
  }

 private:
  float cornerLimit() const { return view_.field.height * 0.018f; }

  Vec2 toPixels(const Placement& at, Vec2 local) const {
    // Scale first, then rotation, then position: turning before an uneven scale would skew the
    // shape instead of stretching it along its own sides.
    const Vec2 w =
        at.position + engine::rotateDeg({local.x * at.scale.x, local.y * at.scale.y}, at.rotation);
    return view_.toPixels(w);
  }

  // Outlines stay in the sprite's own units until this point, so the shape and its pattern pieces
  // go through the same transform and stay aligned when turned or mirrored.
  void fillLocal(const Placement& at, const Outline& local, Vec2 centre, SDL_Color c) {
    Outline px(local.size());
    for (size_t i = 0; i < local.size(); ++i) px[i] = toPixels(at, local[i]);
    canvas_.mesh().fillOutline(px, toPixels(at, centre), c);
  }

  // Builds the shape's outline around the origin, fills it, then fills the pattern's pieces over
  // it. Rings and images leave early for their own methods. An unknown pattern still gets its
  // plain shape, while an unknown shape is not drawn at all; both warn.
  void sprite(const engine::SpriteRenderer& s, Tint tint) {
    const Placement at = placementOf(s);
    // The larger of the two scales sets the number of steps on a curve, so a circle stretched one
    // way stays smooth along its long side.
    const float scale = std::max(std::fabs(at.scale.x), std::fabs(at.scale.y));
    const float pixelsPerLocal = view_.pixelsPerUnit * scale;
    if (pixelsPerLocal <= 0.0f) return;
    const Vec2 size{std::fabs(s.size.x), std::fabs(s.size.y)};
    const SDL_Color color = toSdl(tint.apply(s.color));
    const SDL_Color patternColor = toSdl(tint.apply(markColor(s)));
    const int segments = circleSegments(std::max(size.x, size.y) * 0.5f * pixelsPerLocal);
    const std::string who = s.gameObject().path();
    if (!knownPattern(s.pattern)) {
      warnOnce("pattern-" + who + s.pattern,
               who + ": unknown pattern \"" + s.pattern +
                   "\" (stripes, dots, star, cross, hatch, seams); drawn without it");
    }
    Outline shape;
    Vec2 area = size;
    if (s.shape == "circle") {
      shape = ellipseOutline(size * 0.5f, segments);
    } else if (s.shape == "box") {
      shape = boxOutline(size);
    } else if (s.shape == "roundbox") {
      // As many steps as the corners' own radius needs, not the box's.
      const float corner = roundBoxRadius(size);
      shape = roundBoxOutline(size, corner, circleSegments(corner * pixelsPerLocal));
    } else if (s.shape == "line") {
      // A line is a box as long as size.x and as high as its thickness; size.y is not used. The
      // pattern is laid out in this area, not in the full size.
      area = {size.x, std::fabs(s.thickness)};
      shape = boxOutline(area);
    } else if (s.shape == "ring") {
      ring(s, at, size, segments, color, patternColor);
      return;
    } else if (s.shape == "image") {
      image(s, at, size, tint);
      return;
    } else {
      warnOnce("shape-" + who + s.shape,
               who + ": unknown shape \"" + s.shape +
                   "\" (circle, ring, box, roundbox, line, image); not drawn");
      return;
    }
    fillLocal(at, shape, {0.0f, 0.0f}, color);
    if (s.pattern.empty() || !knownPattern(s.pattern)) return;
    for (const Outline& piece : patternPieces(s.pattern, area, shape, segments)) {
      fillLocal(at, piece, centroid(piece), patternColor);
    }
  }

  void ring(const engine::SpriteRenderer& s, const Placement& at, Vec2 size, int segments,
            SDL_Color color, SDL_Color patternColor) {
    const Vec2 outer = size * 0.5f;
    // Limited to the smaller half axis, so the inner radii cannot go below zero; a thickness
    // beyond that gives a ring without a hole.
    const float thickness = std::clamp(s.thickness, 0.0f, std::min(outer.x, outer.y));
    const Vec2 inner{outer.x - thickness, outer.y - thickness};
    // The arc runs between the two angles, as the ring's arc collider does.
    const float from = std::min(s.arcFrom, s.arcTo);
    // The smaller angle is always the start, so 350 to 10 is drawn as 10 to 350, a span of 340,
    // not as the 20 degrees across zero. More than a full turn is cut to 360.
    const float span = std::min(std::max(s.arcFrom, s.arcTo) - from, 360.0f);
    if (span <= 0.0f || thickness <= 0.0f) return;
    const bool closed = span >= 360.0f;
    // An arc takes its share of a full circle's steps: 64 segments over 90 degrees give 16. The
    // floor of 2 keeps a very short arc from becoming a single flat piece.
    const int steps =
        std::max(2, static_cast<int>(std::ceil(static_cast<float>(segments) * span / 360.0f)));
    // An open arc needs a point at both ends, 17 for 16 steps; on a closed ring the last point
    // would repeat the first.
    const int points = closed ? steps : steps + 1;
    Outline o(static_cast<size_t>(points));
    Outline i(static_cast<size_t>(points));
    for (int k = 0; k < points; ++k) {
      const float a =
          engine::degToRad(from + span * static_cast<float>(k) / static_cast<float>(steps));
      const Vec2 dir{std::cos(a), std::sin(a)};
      o[static_cast<size_t>(k)] = toPixels(at, {dir.x * outer.x, dir.y * outer.y});
      i[static_cast<size_t>(k)] = toPixels(at, {dir.x * inner.x, dir.y * inner.y});
    }
    const float innerPixels = std::min(inner.x, inner.y) * view_.pixelsPerUnit *
                              std::min(std::fabs(at.scale.x), std::fabs(at.scale.y));
    // A hole less than half a pixel in radius would not show, so the ring is filled as a plain
    // ellipse instead of a band whose inner points nearly coincide.
    if (closed && innerPixels < 0.5f) {
      fillLocal(at, ellipseOutline(outer, segments), {0.0f, 0.0f}, color);
    } else {
      canvas_.mesh().fillBand(o, i, closed, color);
    }
    if (s.pattern.empty() || !knownPattern(s.pattern)) return;
    for (const Outline& piece : ringPatternPieces(s.pattern, outer, inner, from, from + span)) {
      fillLocal(at, piece, centroid(piece), patternColor);
    }
  }

  void image(const engine::SpriteRenderer& s, const Placement& at, Vec2 size, Tint tint) {
    SDL_Texture* texture = canvas_.images().get(s.image, s.gameObject().path());
    if (!texture) return;
    // The size handed over below is made positive, so a negative scale has to be passed on as a
    // flip or the mirroring would be lost.
    const int flip =
        (at.scale.x < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (at.scale.y < 0.0f ? SDL_FLIP_VERTICAL : 0);
    canvas_.drawImage(texture, toPixels(at, {0.0f, 0.0f}),
                      {size.x * std::fabs(at.scale.x) * view_.pixelsPerUnit,
                       size.y * std::fabs(at.scale.y) * view_.pixelsPerUnit},
                      at.rotation, static_cast<SDL_RendererFlip>(flip), tint.apply(s.color));
  }

  // Returns the drawn text's bounds: its width, and the height of a line.
  PixelRect text(const engine::Text& t, Tint tint, const Item& item) {
    const Placement at = placementOf(t);
    const float cap = t.size * std::fabs(at.scale.y) * view_.pixelsPerUnit * item.textScale;
    const Vec2 anchor = view_.toPixels(at.position);
    const int align = alignOf(t.align);
    const float width = canvas_.drawText(t.text(), t.bold, cap, anchor, align, tint.apply(t.color),
                                         at.rotation, item.textWidth);
    const float left = anchor.x - width * 0.5f * static_cast<float>(align + 1);
    // The anchor is at the line's middle: a cap of 20 gives a box from 15 above it to 15 below.
    return {left, anchor.y - cap * 0.75f, width, cap * 1.5f};
  }

  PixelRect spriteBounds(const engine::SpriteRenderer& s) const {
    const Placement at = placementOf(s);
    // Turned, a shape stays within the circle about its diagonal.
    const float w = std::fabs(s.size.x * at.scale.x);
    const float h = std::fabs(s.size.y * at.scale.y);
    // Zero marks an unturned sprite, which keeps its exact width and height. A turned one of 3 by
    // 4 units gets a square of 5, whatever its angle.
    const float side = at.rotation == 0.0f ? 0.0f : std::sqrt(w * w + h * h);
    const Vec2 c = view_.toPixels(at.position);
    const float pw = (side > 0.0f ? side : w) * view_.pixelsPerUnit;
    const float ph = (side > 0.0f ? side : h) * view_.pixelsPerUnit;
    return {c.x - pw * 0.5f, c.y - ph * 0.5f, pw, ph};
  }

  // Records one drawn item for the layout, with its own path and that of its button, or an empty
  // one without a button. The alpha stays 1 unless the caller passes a sprite's own.
  void note(DrawnItem::Kind kind, const Item& item, PixelRect rect, float alpha = 1.0f) {
    if (!layout_) return;
    const engine::GameObject& o = item.component->gameObject();
    layout_->items.push_back({kind, o.path(),
                              item.button ? item.button->gameObject().path() : std::string(), rect,
                              item.order, alpha});
  }

  PixelRect box(const engine::Component& c, Vec2 size) const { return boxOn(view_, c, size); }

  // Draws the border as a filled box with a smaller one laid over it, then the text, the
  // placeholder or neither, and last the caret. The placeholder goes as soon as the field has
  // focus, before anything is typed.
  void field(const engine::InputField& f) {
    const PixelRect outer = box(f, f.size);
    const bool focused = controls_.focused == &f;
    const float border = std::max(1.5f, outer.height * 0.05f);
    Color edge = focused ? kAccent : kFieldBorder;
    Color fill = kFieldFill;
    if (!f.interactable) {
      edge = withAlpha(edge, 0.5f);
      fill = withAlpha(fill, 0.6f);
    }
    canvas_.fillRoundRect(outer, edge, cornerLimit());
    canvas_.fillRoundRect(
        {outer.x + border, outer.y + border, outer.width - 2 * border, outer.height - 2 * border},
        fill, cornerLimit() - border);
    const float ownCap = f.textSize * view_.pixelsPerUnit;
    // Larger, as far as the box's height leaves room; what is wider than
    // the box is cut at its side, as at its own size.
    const float roomCap = (outer.height - 2.0f * border) * 0.55f;
    // With an own cap of 20 and room for 26, a text scale of 1.5 is held to 1.3. Where the box has
    // less room than the own size needs, the factor stays 1. The scale must not be below 1, since
    // std::clamp needs its bounds in order.
    const float cap =
        ownCap * std::clamp(roomCap / std::max(ownCap, 1.0f), 1.0f, controls_.textScale());
    const Vec2 anchor{outer.x + outer.height * 0.3f, outer.y + outer.height * 0.5f};
    // Crossed with the field's area, so that an input box partly outside it does not draw its text
    // beyond the edge.
    const PixelRect inside =
        intersect({outer.x + border, outer.y, outer.width - 2 * border, outer.height}, view_.field);
    canvas_.clip(&inside);
    float width = 0.0f;
    if (!f.text.empty()) {
      width = canvas_.drawText(f.text, false, cap, anchor, -1, kInk);
    } else if (!focused) {
      canvas_.drawText(f.placeholder, false, cap, anchor, -1, kFaintInk);
    }
    if (focused && controls_.caretVisible) {
      const float caretHeight = cap * 1.45f;
      // The width is still 0 when there is no text, which puts the caret at the place where the
      // first letter will go.
      canvas_.fillRect({anchor.x + width + 1.0f, anchor.y - caretHeight * 0.5f,
                        std::max(1.5f, cap * 0.1f), caretHeight},
                       kAccent);
    }
    // Back to the clip of the whole field; otherwise the items drawn after this one would be cut
    // to the input box.
    canvas_.clip(&view_.field);
  }

  Canvas& canvas_;
  const View& view_;
  const ControlState& controls_;
  DrawnLayout* layout_;
};

}  // namespace

// The layout's area and scale are filled in before drawing, and the items are appended to what it
// already holds, so a layout used again has to be emptied by the caller.
void paintWorld(Canvas& canvas, const View& view, const engine::World& world,
                const ControlState& controls, DrawnLayout* layout) {
  if (layout) {
    layout->field = view.field;
    layout->pixelsPerUnit = view.pixelsPerUnit;
  }
  WorldPainter(canvas, view, controls, layout).paint(world);
}

// Draws part of a list the caller built and keeps. For larger text the caller runs fitTexts on the
// whole list first, as this does not. Nothing is recorded.
void paintWorldItems(Canvas& canvas, const View& view, const std::vector<WorldItem>& items,
                     size_t from, size_t to, const ControlState& controls) {
  WorldPainter(canvas, view, controls, nullptr).paint(items, from, to);
}

Tint worldItemTint(const WorldItem& item, const ControlState& controls) {
  return tintFor(item.button, controls);
}

}  // namespace rs::render
