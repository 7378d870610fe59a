#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/media/text.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// The menu's entries of the daily level and the endless run: their buttons start them, and
// their lines say what each holds ("Preparing..." while its level is proven, else the
// player's results), with the past days' results below the daily's.
class ModeEntries final : public GameComponent {
  RS_COMPONENT(ModeEntries)
 public:
  engine::Ref<engine::Text> dailyLine;
  engine::Ref<engine::Text> endlessLine;
  engine::Ref<engine::Text> pastDays;
  int32_t pastDayCount = 3;

  void onCreate() override;
  void onFrame() override;
  void Daily();
  void Endless();

 private:
  void show();

  int32_t framesShown_ = 0;
};

}  // namespace rs::game
