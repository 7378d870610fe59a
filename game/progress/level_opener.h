#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/media/text.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// A second level opener (bolumac to scenes): no limit, no continue flag, no
// sign-in.
class bolumac final : public GameComponent {
  RS_COMPONENT(bolumac)
 public:
  std::vector<engine::Ref<engine::Button>> butonlar;
  int32_t rekor = 0;

  void onCreate() override { kilit(); }
  void bolum_ac(const std::string& bolum_ismi) { loadScene(bolum_ismi); }
  // Leaves every button as the scene set it.
  void kilit() {}
};

}  // namespace rs::game
