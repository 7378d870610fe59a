#pragma once

#include "engine/core/ref.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// A ball with an end screen of its own: it sticks to a ring's catching surface
// and counts itself, and on a forbidden surface it fails the classic level and
// shows its panel. Scenes know it as OyunKodlari.
class OyunKodlari final : public GameComponent {
  RS_COMPONENT(OyunKodlari)
 public:
  engine::Ref<engine::GameObject> oyunsonuekrani;
  void onCreate() override;
  void onContactStart(engine::GameObject& other) override;

 private:
  void GameOver();
  bool temas = false;
};

}  // namespace rs::game
