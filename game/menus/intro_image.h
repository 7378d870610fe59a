#pragma once

#include "engine/core/ref.h"
#include "engine/media/sprite.h"
#include "engine/media/text.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// The intro picture at the start of a level: for its 5 seconds no ball can be
// launched and retry does not react; afterwards the level's time starts from 0.
// It is shown once a run: a retry of the level starts play at once.
class closeImage final : public GameComponent {
  RS_COMPONENT(closeImage)
 public:
  engine::Ref<engine::Image> tanitim;
  engine::Ref<engine::GameObject> topspawner;
  engine::Ref<engine::Button> reTry;

  void onCreate() override;
  static constexpr double kIntroSeconds = 5.0;

 private:
  engine::Routine imageKapa();
  void close();
};

// The information panel: shown on the menu's first visit, hidden by its
// close button, and shown again by the menu's own button.
class Closeimage final : public GameComponent {
  RS_COMPONENT(Closeimage)
 public:
  engine::Ref<engine::GameObject> bilgi;

  void onCreate() override;
  void BilgiKapat() { bilgi->setActive(false); }
  void BilgiAc() { bilgi->setActive(true); }
};

}  // namespace rs::game
