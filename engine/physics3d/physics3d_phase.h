#pragma once

#include <cstdint>
#include <set>

#include "engine/core/physics_phase.h"

namespace rs::engine {

// The 3D bodies as a phase of the fixed step: their collision starts. A
// world without a 3D body (every level but one) pays nothing for it: like a
// 2D body, a 3D body takes part from its object's or its own creation.
class Physics3D final : public PhysicsPhase {
 public:
  void objectCreated(GameObject& object) override;
  void componentsAdded(GameObject& object, const std::vector<Component*>& fresh) override;
  void componentRemoved(GameObject& object) override;
  void objectRemoved(GameObject& object) override;
  void step(const std::vector<std::shared_ptr<GameObject>>& objects, float seconds,
            std::vector<Touch>& touches) override;

 private:
  std::set<uint64_t> withBody_;  // ids of the objects that have a Rigidbody3D
};

}  // namespace rs::engine
