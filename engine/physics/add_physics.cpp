/*
 * Hands the world ownership of a 2D and a 3D physics, taking the returned reference before the
 * move leaves its pointer null.
 */
#include "engine/physics/add_physics.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics3d/physics3d_phase.h"

namespace rs::engine {

PhysicsWorld& addPhysics(World& world) {
  auto flat = std::make_unique<PhysicsWorld>();
  PhysicsWorld& out = *flat;
  world.addPhysics(std::move(flat));
  world.addPhysics(std::make_unique<Physics3D>());
  return out;
}

}  // namespace rs::engine
