#pragma once

#include <cstdint>

#include "game/vocabulary/game_component.h"

namespace rs::game {

// Three fixed level buttons (Menutiklama to scenes): each opens its level by
// name, nothing else.
class Menutiklama final : public GameComponent {
  RS_COMPONENT(Menutiklama)
 public:
  void Buton1() { loadScene(std::string("1")); }
  void Buton2() { loadScene(std::string("2")); }
  void Buton3() { loadScene(std::string("3")); }
};

// A skin button's component; the skins themselves are chosen by nextlevel.
class BallSelect final : public GameComponent {
  RS_COMPONENT(BallSelect)
 public:
  int32_t selectball = 0;
  void ballType() {}
};

}  // namespace rs::game
