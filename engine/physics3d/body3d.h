#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rs::engine {

// A body that moves in three dimensions under the forces pushed on it. It
// never turns, and nothing pushes back: boxes only report that they began to
// overlap.
class Rigidbody3D final : public Component {
  RS_COMPONENT(Rigidbody3D)
 public:
  float mass = 1.0f;
  Vec3 velocity;  // world units per second

  // A continuous push that acts through the next physics step: the heavier
  // the body, the less it speeds up. Pushes made between two steps add up.
  void addForce(Vec3 force) { force_ = force_ + force; }
  Vec3 pendingForce() const { return force_; }

  // One fixed physics step: the gathered force changes the velocity, then
  // the velocity moves the object; the force is used up.
  void integrate(float dt);

  // The objects whose boxes overlapped this body's at the last step, by id;
  // a pair that was not among them has just begun to touch.
  const std::set<uint64_t>& touching() const { return touching_; }
  void setTouching(std::set<uint64_t> ids) { touching_ = std::move(ids); }

 private:
  Vec3 force_;
  std::set<uint64_t> touching_;
};

// An axis-aligned box around the object's world position (plus `offset`),
// scaled with the object. It does not turn with the object.
class BoxCollider3D final : public Component {
  RS_COMPONENT(BoxCollider3D)
 public:
  Vec3 size{1.0f, 1.0f, 1.0f};
  Vec3 offset;
};

}  // namespace rs::engine
