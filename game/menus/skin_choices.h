#pragma once

#include <array>
#include <cstdint>

namespace rs::game {

// The ball skins the menu offers: the operation that chooses each one and the
// value it stores under "balls". Every skin can be chosen at any time.
struct SkinChoice {
  const char* operation;
  int32_t value;
};

inline constexpr std::array<SkinChoice, 8> kSkinChoices{{
    {"selectClassicBall", 0},
    {"selectFootBall", 1},
    {"selectBaskettBall", 2},
    {"selectTennisBall", 3},
    {"selectBaseBall", 4},
    {"selectPokeBall", 5},
    {"selectGolfBall", 6},
    {"selectBillardBall", 7},
}};

}  // namespace rs::game
