#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/media/text.h"
#include "game/field/launchers.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// The on-screen count of stuck balls; the count is one value for the class.
class sayi final : public GameComponent {
  RS_COMPONENT(sayi)
 public:
  static inline int32_t topsayisi = 0;
  static inline int32_t baslangictopu = 0;
  engine::Ref<engine::Text> text;
  void onCreate() override { topsayisi = 0; }
  void onFrame() override { text->setText(std::to_string(topsayisi)); }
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
