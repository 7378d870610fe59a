#pragma once

#include <vector>

#include "game/levels/level_controller.h"
#include "game/levels/number_text.h"

namespace rs::game {

// The controller of a classic level: scored by time, failed after 100 s or by
// a ball, won at a count of exactly 0; the next level loads 1.5 s after the
// win stands.
class GameManager final : public LevelController, public ClassicOutcome {
  RS_COMPONENT(GameManager)
 public:
  std::vector<engine::Ref<engine::Text>> LeaderBoards;
  bool gm1 = false;
  int32_t toplamSkor = 0;

  void onCreate() override;
  void onFrame() override;
  void EndGame() override;
  void wingame() override;
  // The score totals; filled in with the score store.
  void toplamScore();

 private:
  engine::Routine yenilevel();
  void skipToNextLevelOnTap();
  engine::Ref<engine::Text> liderbord;
  int32_t mevcutLevel = 0;
  // The frame in which the win stood (-1 before), and whether a tap has
  // already cut its wait short.
  int64_t winStoodInFrame_ = -1;
  bool skipped_ = false;
  NumberText elapsedShown_{"Elapsed Time : ", 0};
  NumberText scoreShown_{"Score = ", 0};
};

}  // namespace rs::game
