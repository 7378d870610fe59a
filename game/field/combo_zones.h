#pragma once

#include "game/vocabulary/game_component.h"

namespace rs::game {

// A pair of combo zones that keep each other's flag the opposite of their
// own. While a ball stays in this zone and the partner's flag is set, the
// launcher's combo count is cleared on every physics step.
class comboScript final : public GameComponent {
  RS_COMPONENT(comboScript)
 public:
  bool cT = false;
  void onFrame() override;
  void onContactStay(engine::GameObject& other) override;
};

class comboOffScript final : public GameComponent {
  RS_COMPONENT(comboOffScript)
 public:
  bool cmbOff = false;
  void onFrame() override;
  void onContactStay(engine::GameObject& other) override;
};

// A marker zone that switches the combo on or off by the tag of what enters it.
class comboTest final : public GameComponent {
  RS_COMPONENT(comboTest)
 public:
  bool comboOn = false;
  bool comboOff = false;
  void onContactStart(engine::GameObject& other) override;
};

}  // namespace rs::game
