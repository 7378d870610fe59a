#pragma once

#include "render/canvas.h"
#include "render/control_state.h"
#include "render/drawn_layout.h"
#include "render/view.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rs::engine {
class World;
class Component;
class Button;
}  // namespace rs::engine

namespace rs::render {

// Draws every active object's enabled sprites, images, texts, text fields and
// faceless buttons through the view, in drawing order:
// lower `order` first; at equal order, the larger z first (it is farther from
// the camera); then sprites before text fields before texts; then creation
// order. A text, text field or faceless button draws at the order of the
// nearest sprite on its object or an ancestor. Everything under a button
// takes its hovered, pressed or locked look.
// With a `layout`, also records where each text, button and sprite went.
void paintWorld(Canvas& canvas, const View& view, const engine::World& world,
                const ControlState& controls, DrawnLayout* layout = nullptr);

// One thing the world draws: a sprite or image, a faceless button, a text
// field or a text, with the button whose look it takes.
struct WorldItem {
  enum class Kind { Sprite = 0, Face = 0, Field = 1, Text = 2 };
  Kind kind;
  int32_t order;
  float z;
  size_t sequence;
  const engine::Component* component;
  const engine::Button* button;
  // A text's size over its own, and the widest it may be (0: no limit), as
  // larger text leaves room for (fitTexts).
  float textScale = 1.0f;
  float textWidth = 0.0f;
};

// What paintWorld draws, in its drawing order; drawn in parts, [from, to)
// of it at a time, it makes the same picture.
std::vector<WorldItem> worldItems(const engine::World& world);
// With the player's larger text, how much larger each text of the items is
// drawn: as much as it can while it still fits its button, the panel it
// stands on or the screen, and meets nothing it did not meet at its own size.
void fitTexts(Canvas& canvas, const View& view, std::vector<WorldItem>& items,
              const ControlState& controls);
void paintWorldItems(Canvas& canvas, const View& view, const std::vector<WorldItem>& items,
                     size_t from, size_t to, const ControlState& controls);
// The look the item's button gives it in these controls' state.
Tint worldItemTint(const WorldItem& item, const ControlState& controls);

}  // namespace rs::render
