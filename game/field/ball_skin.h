#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// One ball skin: the menu operation that chooses it and how it looks. Skins
// differ in pattern as well as in colour, so that they are told apart
// without colour vision; none wears the cross of the red ball, which must be
// told from the player's own ball at a glance.
struct Skin {
  const char* operation;
  const char* look;
  engine::Color color;
  const char* pattern;
  engine::Color patternColor;
};

// Every skin; its index is the value stored under "balls".
// clang-format off
inline constexpr auto kSkins = std::to_array<Skin>({
    {"selectClassicBall", "classic",    {0.949f, 0.757f, 0.306f, 1}, "",        {0, 0, 0, 0}},
    {"selectFootBall",    "football",   {0.973f, 0.976f, 0.980f, 1}, "dots",    {0.13f, 0.15f, 0.16f, 0.9f}},
    {"selectBaskettBall", "basketball", {0.992f, 0.494f, 0.078f, 1}, "seams",   {0.2f, 0.1f, 0.05f, 0.8f}},
    {"selectTennisBall",  "tennis",     {0.753f, 0.922f, 0.459f, 1}, "stripes", {1, 1, 1, 0.85f}},
    {"selectBaseBall",    "baseball",   {0.973f, 0.976f, 0.980f, 1}, "hatch",   {0.88f, 0.19f, 0.19f, 0.9f}},
    {"selectPokeBall",    "redstripe",  {0.980f, 0.322f, 0.322f, 1}, "stripes", {1, 1, 1, 0.95f}},
    {"selectGolfBall",    "golf",       {1, 1, 1, 1},                "dots",    {0.6f, 0.62f, 0.65f, 0.8f}},
    {"selectBillardBall", "billiard",   {0.13f, 0.15f, 0.16f, 1},    "star",    {1, 1, 1, 0.95f}},
});
// clang-format on
inline constexpr int32_t kSkinCount = static_cast<int32_t>(kSkins.size());

// The skin stored as `skin`; a value outside the table reads as skin 0.
const Skin& skinOf(int32_t skin);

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
