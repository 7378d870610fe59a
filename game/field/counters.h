#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/media/text.h"
#include "game/field/launchers.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// The on-screen count of stuck balls; the count is one value for the class,
// kept in the world so that two runs in one process count apart.
class sayi final : public GameComponent {
  RS_COMPONENT(sayi)
 public:
  struct Count {
    int32_t topsayisi = 0;
    int32_t baslangictopu = 0;
  };
  engine::Ref<engine::Text> text;
  void onCreate() override { worldState<Count>().topsayisi = 0; }
  void onFrame() override { text->setText(std::to_string(worldState<Count>().topsayisi)); }
};

// Notes that a ball touched its object.
class sayac final : public GameComponent {
  RS_COMPONENT(sayac)
 public:
  bool test = false;
  engine::Ref<engine::GameObject> obje;
  void onCreate() override;
  void onContactStart(engine::GameObject& other) override;

 private:
  engine::Ref<SpawnTop> spawn;
};

}  // namespace rs::game
