/*
 * Gathers the controls that can take the focus into one ordered list and works out which entry a
 * key press leads to. focusTargets turns scene controls, given in world units, into pixel
 * rectangles so that they sort together with the immediate-mode buttons. moveFocus sees only
 * rectangles and returns an index, so that index names a target only while the rectangles keep the
 * targets' order. Neither function keeps state between calls.
 */
#include "render/focus_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/media/text.h"
#include "render/panels.h"

namespace rs::render {

namespace {

engine::PixelRect rectOf(const engine::Component& c, engine::Vec2 size, const View& view) {
  const engine::Vec2 centre = view.toPixels(c.transform().position().xy());
  const float w = std::fabs(size.x) * view.pixelsPerUnit;
  // A negative size still gives a positive width and height about the same centre.
  const float h = std::fabs(size.y) * view.pixelsPerUnit;
  return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

float midX(const engine::PixelRect& r) {
  return r.x + r.width * 0.5f;
}
float midY(const engine::PixelRect& r) {
  return r.y + r.height * 0.5f;
}

}  // namespace

std::vector<FocusTarget> focusTargets(engine::World& world, const View& view,
                                      bool withSettingsButton) {
  std::vector<FocusTarget> targets;
  for (const auto& object : world.objects()) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    if (auto* b = object->getComponent<engine::Button>(); b && b->isEnabled() && b->interactable) {
      targets.push_back({FocusTarget::Kind::Button, b, -1, rectOf(*b, b->size, view)});
    }
    if (auto* f = object->getComponent<engine::InputField>();
        f && f->isEnabled() && f->interactable) {
      targets.push_back({FocusTarget::Kind::Field, f, -1, rectOf(*f, f->size, view)});
    }
  }
  const auto& items = world.gui().items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind == engine::Gui::Item::Kind::Button && items[i].enabled) {
      // The index is the item's place in the gui's own list, which the sort below leaves
      // unchanged.
      targets.push_back({FocusTarget::Kind::GuiItem, nullptr, static_cast<int>(i), items[i].rect});
    }
  }
  // Rows: controls whose middles lie within half a control's height of each other.
  std::stable_sort(targets.begin(), targets.end(), [](const FocusTarget& a, const FocusTarget& b) {
    // The smaller height sets the limit: with heights 40 and 20 it is 10 pixels, so middles 8
    // apart share a row and go by x.
    const float tolerance = std::min(a.rect.height, b.rect.height) * 0.5f;
    if (std::fabs(midY(a.rect) - midY(b.rect)) > tolerance) return midY(a.rect) < midY(b.rect);
    return midX(a.rect) < midX(b.rect);
  });
  // The window's own button comes after the scene's: the first press of an
  // arrow lands on the game's first control.
  if (withSettingsButton) {
    targets.push_back({FocusTarget::Kind::Settings, nullptr, -1, settingsButtonRect(view.field)});
  }
  return targets;
}

int moveFocus(const std::vector<engine::PixelRect>& rects, int from, FocusMove move) {
  const int n = static_cast<int>(rects.size());
  if (n == 0) return -1;
  // An index left over from a longer list also starts again at the first target.
  if (from < 0 || from >= n) return 0;
  switch (move) {
    case FocusMove::Next:
      return (from + 1) % n;
    case FocusMove::Previous:
      // Adding n - 1 keeps the remainder from going negative: of 5 targets, 0 leads to 4.
      return (from + n - 1) % n;
    default:
      break;
  }
  const engine::PixelRect& here = rects[from];
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < n; ++i) {
    if (i == from) continue;
    const float dx = midX(rects[i]) - midX(here);
    const float dy = midY(rects[i]) - midY(here);
    float along = 0.0f;
    float across = 0.0f;
    switch (move) {
      case FocusMove::Up:
        along = -dy;
        across = dx;
        break;
      case FocusMove::Down:
        along = dy;
        across = dx;
        break;
      case FocusMove::Left:
        along = -dx;
        across = dy;
        break;
      default:
        along = dx;
        across = dy;
        break;
    }
    // Controls behind, or level to within a pixel, are no candidates; `along` is positive towards
    // the arrow, with y growing downwards.
    if (along <= 1.0f) continue;
    // Straight ahead first: a step aside costs more than a step forward.
    const float score = along + std::fabs(across) * 2.5f;
    // On equal scores the earlier target stays. One 100 ahead and 40 aside scores 200 and loses to
    // one 180 straight ahead.
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  if (best >= 0) return best;
  // Nothing further that way: up and left wrap to the end, down and right to the start.
  return move == FocusMove::Up || move == FocusMove::Left ? n - 1 : 0;
}

}  // namespace rs::render
