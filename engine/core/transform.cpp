/*
 * Works out world position, rotation and scale from local values by walking up the parents at each
 * call; nothing is cached here. A local point is scaled, then rotated, then moved, and setPosition
 * undoes these steps in reverse. Changing one order without the other would make reading and
 * writing disagree.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace rs::engine {

Vec2 Transform::transformPoint(Vec2 local) const {
  return pointAt(position(), local);
}

Vec2 Transform::pointAt(Vec3 at, Vec2 local) const {
  const Vec3 s = lossyScale();
  const Vec2 r = rotateDeg({local.x * s.x, local.y * s.y}, rotation());
  return {at.x + r.x, at.y + r.y};
}

// The parent's place is worked out once: asked for twice, each level of the
// tree doubled the work of the one below it.
Vec3 Transform::position() const {
  if (!parent_) return localPosition;
  return positionUnder(parent_->position(), parent_->rotation(), parent_->lossyScale());
}

// The same sums as the parent's pointAt, so that both give the same place.
Vec3 Transform::positionUnder(Vec3 parentPosition, float parentRotation, Vec3 parentScale) const {
  return positionUnder(parentPosition, turnOf(parentRotation), parentScale);
}

Vec3 Transform::positionUnder(Vec3 parentPosition, Turn parentTurn, Vec3 parentScale) const {
  const Vec2 r =
      rotateBy({localPosition.x * parentScale.x, localPosition.y * parentScale.y}, parentTurn);
  // Depth is only added: the parent's rotation and z scale leave it alone, and setPosition
  // subtracts it the same way.
  return {parentPosition.x + r.x, parentPosition.y + r.y, parentPosition.z + localPosition.z};
}

void Transform::setPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  const Vec3 pp = parent_->position();
  const Vec3 ps = parent_->lossyScale();
  const Vec2 un = rotateDeg({world.x - pp.x, world.y - pp.y}, -parent_->rotation());
  // With a parent at (10, 0), turned 90 degrees and scaled by 2, world (10, 4) gives the offset
  // (0, 4), turned back to (4, 0), and local (2, 0). On an axis of scale 0 every local value lands
  // on the same place, so 0 is stored instead of dividing.
  localPosition = {ps.x != 0.0f ? un.x / ps.x : 0.0f, ps.y != 0.0f ? un.y / ps.y : 0.0f,
                   world.z - pp.z};
}

float Transform::rotation() const {
  // Angles add up without wrapping: 270 under 180 gives 450.
  return parent_ ? parent_->rotation() + localRotation : localRotation;
}

void Transform::setRotation(float worldDeg) {
  localRotation = parent_ ? worldDeg - parent_->rotation() : worldDeg;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale;
  const Vec3 ps = parent_->lossyScale();
  return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  // A parent from this object's own subtree would close a loop, and the walks up the tree would
  // never end.
  if (parent == parent_ || parent == this || (parent && isAncestorOf(*parent))) return;
  // World values have to be read before parent_ changes, since they are computed through it.
  const Vec3 pos = position();
  const float rot = rotation();
  const Vec3 scale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  owner_.hierarchyChanged();
  if (keepWorld) {
    setPosition(pos);
    setRotation(rot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1.0f, 1.0f, 1.0f};
    // World scale 3 under a parent of scale 2 becomes local 1.5.
    localScale = {ps.x != 0.0f ? scale.x / ps.x : scale.x, ps.y != 0.0f ? scale.y / ps.y : scale.y,
                  ps.z != 0.0f ? scale.z / ps.z : scale.z};
  }
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isAncestorOf(const Transform& other) const {
  // Starts at the parent, so an object is not its own ancestor; setParent tests that case
  // separately.
  for (const Transform* t = other.parent_; t; t = t->parent_) {
    if (t == this) return true;
  }
  return false;
}

}  // namespace rs::engine
