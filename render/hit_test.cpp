/*
 * Finds the control under a point, keeping the one drawn on top where several overlap. buttonAt()
 * and fieldAt() share topmost(), which filters the world's objects and compares draw order, then
 * depth. guiButtonAt() works in pixels on the immediate-mode items instead.
 */
#include "render/hit_test.h"

#include <cmath>
#include <limits>

#include "engine/core/gui.h"
#include "engine/core/world.h"
#include "engine/media/sprite.h"
#include "engine/media/text.h"
#include "render/layer_layout.h"

namespace rs::render {

namespace {

// Edges count as inside, and a negative size covers the same area as a positive one: a width of 4
// centred on x 10 covers 8 to 12.
bool covers(const engine::Component& c, engine::Vec2 size, engine::Vec2 p) {
  const engine::Vec2 centre = c.transform().position().xy();
  return std::fabs(p.x - centre.x) <= std::fabs(size.x) * 0.5f &&
         std::fabs(p.y - centre.y) <= std::fabs(size.y) * 0.5f;
}

// The nearest sprite up the parent chain, the object's own first, gives the order; with none it is
// 0.
int32_t drawOrder(const engine::GameObject& o) {
  for (const engine::Transform* t = &o.transform; t; t = t->parent()) {
    if (auto* s = t->gameObject().getComponent<engine::SpriteRenderer>()) return s->order;
  }
  return 0;
}

template <class Control, class Usable>
Control* topmost(const engine::World& world, engine::Vec2 p, Usable usable) {
  Control* best = nullptr;
  int32_t bestOrder = std::numeric_limits<int32_t>::min();
  float bestZ = 0.0f;
  for (const auto& object : world.objects()) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    auto* c = object->getComponent<Control>();
    if (!c || !c->isEnabled() || !usable(*c) || !covers(*c, c->size, p)) continue;
    const int32_t order = drawOrder(*object);
    // At equal order a z of 1 beats a z of 2, wherever the two stand in the list.
    const float z = object->transform.position().z;
    // Later in the list draws later at equal order and depth.
    if (!best || order > bestOrder || (order == bestOrder && z <= bestZ)) {
      best = c;
      bestOrder = order;
      bestZ = z;
    }
  }
  return best;
}

}  // namespace

engine::Button* buttonAt(const engine::World& world, engine::Vec2 p) {
  // A shut button that answers a refused click takes the press, to say why.
  return topmost<engine::Button>(
      world, p, [](const engine::Button& b) { return b.interactable || b.answersRefusal; });
}

engine::InputField* fieldAt(const engine::World& world, engine::Vec2 p) {
  return topmost<engine::InputField>(world, p,
                                     [](const engine::InputField& f) { return f.interactable; });
}

int guiButtonAt(engine::World& world, float x, float y) {
  // The items are those of the last frame, in the window's pixels.
  const auto& items = world.gui().items();
  // Goes backwards so that the later of two overlapping items wins; an empty list ends the loop at
  // once.
  for (size_t i = items.size(); i-- > 0;) {
    const auto& item = items[i];
    if (item.kind != engine::Gui::Item::Kind::Button || !item.enabled) continue;
    if (inside(item.rect, x, y)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace rs::render
