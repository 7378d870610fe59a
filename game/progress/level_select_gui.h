#pragma once

#include "engine/core/gui.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// A "Level Select" button in the immediate-mode layer; pressing it does nothing.
class gui final : public GameComponent {
  RS_COMPONENT(gui)
 public:
  static constexpr engine::PixelRect kButton{10.0f, 10.0f, 100.0f, 25.0f};
  void onGui(engine::Gui& g) override { g.button(kButton, "Level Select"); }
};

}  // namespace rs::game
