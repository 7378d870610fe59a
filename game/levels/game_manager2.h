#pragma once

#include "game/levels/level_controller.h"
#include "game/levels/number_text.h"

namespace rs::game {

// The controller of a timed level: the classic outline plus a countdown in
// seconds that fails the level when it runs out. A win loads no scene: the win
// screen's buttons lead on.
class GameManager2 final : public LevelController, public TimedOutcome {
  RS_COMPONENT(GameManager2)
 public:
  float time = 0.0f;
  engine::Ref<engine::Text> timeT;
  engine::Ref<engine::Text> uc;
  engine::Ref<engine::Text> iki;
  engine::Ref<engine::Text> bir;
  // Ours, beside the captions: says why a countdown's end failed the level.
  engine::Ref<engine::Text> timesUp;
  float totalScore1 = 0.0f;
  float totalScore2 = 0.0f;
  bool gm2 = false;

  void onCreate() override;
  void onFrame() override;
  void EndGame() override;
  void wingame() override;
  void toplamScore() {}

 private:
  void hideCaptions();
  NumberText scoreShown_{"Score = ", 0};
  NumberText finalScoreShown_{"Score = ", 0};
  NumberText timeShown_{"Time Left = ", 1};
};

}  // namespace rs::game
