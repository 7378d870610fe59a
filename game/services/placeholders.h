#pragma once

#include "game/vocabulary/game_component.h"

namespace rs::game {

// Components the scenes may carry that do nothing at all: they keep the
// scenes' objects loadable under their fixed class names.

class analitiks final : public GameComponent {
  RS_COMPONENT(analitiks)
 public:
  void onCreate() override {}
  void onFrame() override {}
};

class analitycs final : public GameComponent {
  RS_COMPONENT(analitycs)
 public:
  void onCreate() override {}
};

class banner final : public GameComponent {
  RS_COMPONENT(banner)
};

// Its one operation does nothing either.
class odullu final : public GameComponent {
  RS_COMPONENT(odullu)
 public:
  void Reklamac() {}
};

}  // namespace rs::game
