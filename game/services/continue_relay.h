#pragma once

#include "game/vocabulary/game_component.h"

namespace rs::game {

// The rewarded-video button of a level whose continue component lives outside
// the level's scene (made once when the run starts): a scene's button can
// only name objects of its own scene, and a continue component in every level
// would add another copy at each load. The press goes to the continue
// component alive in the world: reklamdeneme, or else reklamodulzamanli.
class ContinueRelay final : public GameComponent {
  RS_COMPONENT(ContinueRelay)
 public:
  void odulbutonu();
};

}  // namespace rs::game
