#pragma once

#include <cstdint>

#include "render/control_state.h"
#include "render/overlay.h"
#include "render/world_painter.h"

namespace rs::engine {
class World;
}

namespace rs::render {

// A digest of everything the window draws: each live object's place and
// activity, the drawn fields of its sprites, texts, fields, buttons and
// camera, the immediate-mode items, the controls' looks and the layers over
// the game. Two frames with the same digest show the same picture, so the
// window need not draw the second (a static menu then costs its frames'
// logic only).
uint64_t pictureSignature(engine::World& world, const ControlState& controls,
                          const ScreenLayers& layers, int32_t outputWidth, int32_t outputHeight);

}  // namespace rs::render

namespace rs::render {

// A digest of how one of the world's items is drawn: its place on the field,
// its drawn fields and the look its button gives it. The same digest in two
// frames draws the same pixels.
uint64_t itemLook(const WorldItem& item, const ControlState& controls);

}  // namespace rs::render
