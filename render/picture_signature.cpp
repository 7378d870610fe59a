/*
 * Boils what a frame would show down to 64 bits, so that frames can be compared without drawing
 * them. pictureSignature covers the whole window and itemLook a single world item; both feed a
 * Digest and share addDrawnFields for the components' own fields. The order of the adds is part of
 * the result, and pointers go in as addresses, so digests compare only within one run.
 */
#include "render/picture_signature.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/world.h"
#include "engine/media/sprite.h"
#include "engine/media/text.h"

namespace rs::render {

namespace {

// FNV-1a's mixing, eight bytes at a time: the digest runs over every live
// object each frame, and a static menu's cost is mostly this.
class Digest {
 public:
  // Copies through memcpy, so the data needs no alignment. A tail of one to seven bytes is padded
  // with zeros and has its length mixed into the top bits; otherwise one byte and the same byte
  // followed by a zero would look alike.
  void bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; p += 8, n -= 8) {
      uint64_t word = 0;
      std::memcpy(&word, p, 8);
      mix(word);
    }
    if (n > 0) {
      uint64_t word = 0;
      std::memcpy(&word, p, n);
      mix(word ^ (static_cast<uint64_t>(n) << 59));
    }
  }
  // Takes the raw bytes of the value, so it suits only types without padding or owned memory.
  // Strings, vectors, colours and rectangles have overloads of their own.
  template <class T>
  void add(const T& value) {
    bytes(&value, sizeof value);
  }
  void add(const std::string& s) {
    // The length goes first, so that "ab" then "c" differs from "a" then "bc".
    add(s.size());
    bytes(s.data(), s.size());
  }
  void add(engine::Vec2 v) {
    add(v.x);
    add(v.y);
  }
  void add(engine::Vec3 v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(engine::Color c) {
    add(c.r);
    add(c.g);
    add(c.b);
    add(c.a);
  }
  void add(const engine::PixelRect& r) {
    add(r.x);
    add(r.y);
    add(r.width);
    add(r.height);
  }
  uint64_t value() const { return h_; }

 private:
  void mix(uint64_t word) {
    h_ ^= word;
    h_ *= 1099511628211ull;
    // Multiplying carries bits only upwards; this brings the high half back into the low one.
    h_ ^= h_ >> 32;
  }

  uint64_t h_ = 1469598103934665603ull;
};

// What a component draws from its own fields.
void addDrawnFields(Digest& d, const engine::Component& c) {
  if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(&c)) {
    d.add(s->shape);
    d.add(s->size);
    d.add(s->thickness);
    d.add(s->arcFrom);
    d.add(s->arcTo);
    d.add(s->color);
    d.add(s->pattern);
    d.add(s->patternColor);
    d.add(s->image);
    d.add(s->order);
  } else if (auto* t = dynamic_cast<const engine::Text*>(&c)) {
    d.add(t->text());
    d.add(t->size);
    d.add(t->color);
    d.add(t->align);
    d.add(t->bold);
  } else if (auto* f = dynamic_cast<const engine::InputField*>(&c)) {
    d.add(f->text);
    d.add(f->placeholder);
    d.add(f->size);
    d.add(f->textSize);
    d.add(f->interactable);
  } else if (auto* b = dynamic_cast<const engine::Button*>(&c)) {
    d.add(b->interactable);
    d.add(b->size);
  } else if (auto* cam = dynamic_cast<const engine::Camera*>(&c)) {
    d.add(cam->size);
    d.add(cam->background);
  }
}

}  // namespace

uint64_t itemLook(const WorldItem& item, const ControlState& controls) {
  Digest d;
  const engine::Component& c = *item.component;
  d.add(&c);
  d.add(static_cast<int>(item.kind));
  const engine::Transform& t = c.transform();
  // World values, because the item is digested alone and a move of its parent must show in it.
  d.add(t.position());
  d.add(t.rotation());
  d.add(t.lossyScale());
  addDrawnFields(d, c);
  d.add(static_cast<int>(worldItemTint(item, controls).kind));
  d.add(item.textScale);
  d.add(item.textWidth);
  if (auto* f = dynamic_cast<const engine::InputField*>(&c)) {
    const bool focused = controls.focused == f;
    d.add(focused);
    // The caret's blinking changes only the focused field's look, so other fields keep their
    // digest.
    if (focused) d.add(controls.caretVisible);
  }
  return d.value();
}

uint64_t pictureSignature(engine::World& world, const ControlState& controls,
                          const ScreenLayers& layers, int32_t outputWidth, int32_t outputHeight) {
  Digest d;
  d.add(outputWidth);
  d.add(outputHeight);
  for (const auto& object : world.objects()) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    d.add(object.get());
    // Local values are enough here: the parent's address is added below, and live parents are
    // digested in this same loop.
    d.add(object->transform.localPosition);
    d.add(object->transform.localRotation);
    d.add(object->transform.localScale);
    d.add(object->transform.parent());
    for (const auto& c : object->components()) {
      if (c->isDestroyed()) continue;
      d.add(c.get());
      d.add(c->isEnabled());
      addDrawnFields(d, *c);
    }
  }
  for (const auto& item : world.gui().items()) {
    d.add(static_cast<int>(item.kind));
    d.add(item.rect);
    d.add(item.text);
    d.add(item.enabled);
  }
  d.add(controls.hovered);
  d.add(controls.pressed);
  d.add(controls.focused);
  d.add(controls.caretVisible);
  d.add(controls.hoveredGuiItem);
  d.add(controls.pressedGuiItem);
  d.add(controls.closeHovered);
  d.add(controls.notice);
  d.add(controls.settingsButton);
  d.add(controls.settingsHovered);
  d.add(controls.largerText);
  // Presence is added before the value, so having none differs from having one.
  d.add(controls.focusRing.has_value());
  if (controls.focusRing) d.add(*controls.focusRing);
  d.add(controls.panel.has_value());
  if (controls.panel) {
    d.add(controls.panel->title);
    for (const auto& b : controls.panel->buttons) d.add(b);
    d.add(controls.panel->focused);
    d.add(controls.panel->hovered);
    d.add(controls.panel->pressed);
  }
  for (const OverlayView* o : layers.overlays) {
    const bool active = o && o->active();
    d.add(active);
    if (!active) continue;
    d.add(o->title());
    // Whole seconds, rounded up: 4.9 and 4.2 both give 5, so the countdown changes the digest once
    // a second and not each frame.
    d.add(static_cast<int>(std::ceil(o->secondsLeft())));
    d.add(o->closable());
  }
  for (const BannerView* b : layers.banners) {
    const bool visible = b && b->visible();
    d.add(visible);
    if (visible) d.add(b->text());
  }
  return d.value();
}

}  // namespace rs::render
