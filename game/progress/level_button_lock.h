#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/media/text.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// A level button's lock and stars, from the grade stored under the button
// object's name (its level number): 0 locked (except level 1), 1 open, 2 to 4
// open with one to three stars; any other grade leaves the scene's state.
class LevelButtonLock : public GameComponent {
 public:
  engine::Ref<engine::GameObject> y1;
  engine::Ref<engine::GameObject> y2;
  engine::Ref<engine::GameObject> y3;
  // Shown on a locked button, so that a lock reads as one.
  engine::Ref<engine::GameObject> lockMark;

  void onCreate() override;
  // A click on the locked button says which levels open it.
  void onClickRefused() override;
};

class Bolummantik final : public LevelButtonLock {
  RS_COMPONENT(Bolummantik)
};

class bolummantik final : public LevelButtonLock {
  RS_COMPONENT(bolummantik)
 public:
  int32_t y = 0;
  bool isTouchOnSurface1 = false;
  int32_t rekor = 100;
  engine::Ref<engine::Text> skor;
  engine::Ref<engine::Text> oyunsonu;
};

}  // namespace rs::game
