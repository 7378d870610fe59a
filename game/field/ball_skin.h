#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// How one of the eight skins looks. Skins differ in pattern as well as in
// colour, so that they are told apart without colour vision.
struct SkinLook {
  const char* name;
  engine::Color color;
  const char* pattern;
  engine::Color patternColor;
};

// The look of skin 0 to 7 (the value of "balls"); other values read as skin 0.
const SkinLook& skinLook(int32_t skin);

// Dresses its object's sprites in the chosen skin when it is created: the
// balls a launcher copies and the ball waiting on the launcher.
class BallSkin final : public GameComponent {
  RS_COMPONENT(BallSkin)
 public:
  // The skin to wear; -1 wears the one the player chose. Menus show each skin
  // with a fixed one.
  int32_t skin = -1;
  void onCreate() override;
};

}  // namespace rs::game
