/*
 * Works out where a body stands between physics steps.
 */
#include "engine/physics/colliders.h"

#include "engine/core/game_object.h"

namespace rs::engine {

Vec2 Rigidbody2D::position() const {
  // The step empties pending_, then writes that target to the transform.
  return pending_ ? *pending_ : transform().position().xy();
}

}  // namespace rs::engine
