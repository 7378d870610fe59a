#pragma once

#include "render/canvas.h"
#include "render/control_state.h"
#include "render/drawn_layout.h"
#include "render/view.h"

namespace rs::engine {
class World;
}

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

}  // namespace rs::render
