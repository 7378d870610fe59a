#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

#include "game/vocabulary/game_component.h"

namespace rs::game {

// What a won level leaves behind, bound to the win screen's animation: the
// score saved through the run's score store, and the level's stars.
//
// Stars: a win is worth one star, a score of `twoStars` or more two, of
// `threeStars` or more three. The level's grade key becomes stars + 1 unless it
// already holds more, and the next level's grade key becomes 1 (open), so the
// menu's buttons unlock and show stars as the player goes.
class LevelResult final : public GameComponent {
  RS_COMPONENT(LevelResult)
 public:
  int32_t twoStars = 8000;
  int32_t threeStars = 9000;
  // Shown as the win is recorded: the first one, two or three, as earned.
  std::vector<engine::Ref<engine::GameObject>> stars;
  // Classic levels: the score of the classic controller.
  void Record();
  // Timed levels: the score of the timed controller.
  void Record2();
  // The stars a score earns here, 1 to 3.
  int32_t starsFor(int32_t score) const {
    return score >= threeStars ? 3 : score >= twoStars ? 2 : 1;
  }

 private:
  void award(int32_t score);
};

}  // namespace rs::game
