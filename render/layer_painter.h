#pragma once

#include <string>

#include "render/canvas.h"
#include "render/control_state.h"
#include "render/overlay.h"
#include "render/view.h"

namespace rs::engine {
class Gui;
}

namespace rs::render {

// What lies over the world: the immediate-mode labels and buttons (in the
// window's pixels, scaled when the output is not the window), the banner
// strips on the field, and the overlays over everything.
void paintGui(Canvas& canvas, const engine::Gui& gui, const ControlState& controls);
// Each of them draws its texts larger with the player's larger text
// (ControlState::textScale), as far as their boxes leave room.
void paintBanners(Canvas& canvas, const View& view, const ScreenLayers& layers,
                  const ControlState& controls);
// The player's notice (ControlState::notice) in a strip at the foot of the field.
void paintNotice(Canvas& canvas, const View& view, const ControlState& controls);
// The window's own controls: the menu's settings button, the focus ring,
// and the panel that is up (ControlState).
void paintWindowControls(Canvas& canvas, const View& view, const ControlState& controls);
void paintOverlays(Canvas& canvas, const View& view, const ScreenLayers& layers,
                   const ControlState& controls);

}  // namespace rs::render
