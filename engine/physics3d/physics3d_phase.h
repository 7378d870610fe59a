#pragma once

#include "engine/core/physics_phase.h"

namespace rs::engine {

// The 3D bodies as a phase of the fixed step: their collision starts.
class Physics3D final : public PhysicsPhase {
 public:
  void step(const std::vector<std::shared_ptr<GameObject>>& objects, float seconds,
            std::vector<Touch>& touches) override;
};

}  // namespace rs::engine
