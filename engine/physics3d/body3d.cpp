#include "engine/physics3d/body3d.h"

#include "engine/core/game_object.h"

namespace rs::engine {

void Rigidbody3D::integrate(float dt) {
  // The scene loader refuses a mass of 0 or less; one set in code gets no push
  // rather than an infinite one.
  if (mass > 0.0f) velocity = velocity + force_ * (dt / mass);
  force_ = {};
  transform().setPosition(transform().position() + velocity * dt);
}

}  // namespace rs::engine
