#pragma once

#include <vector>

#include "engine/core/math.h"

namespace rs::engine {

class GameObject;

// Position (with z for drawing order), rotation about the axis perpendicular to
// the field in degrees, and scale, relative to the parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition;
  float localRotation = 0.0f;
  Vec3 localScale{1.0f, 1.0f, 1.0f};

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDeg);
  Vec3 lossyScale() const;
  // Turns the object about its own perpendicular axis.
  void rotate(float deg) { localRotation += deg; }

  Transform* parent() const { return parent_; }
  // Re-parents the object; with keepWorld the object stays where it is on screen.
  void setParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  Transform& root();
  bool isAncestorOf(const Transform& other) const;

  // World point of a point given in this transform's local space.
  Vec2 transformPoint(Vec2 local) const;

  // Its world place, from its parent's world position, rotation and scale:
  // what position() gives, for a caller that keeps the parents' places (the
  // physics step asks for every body, and most share their parents).
  Vec3 positionUnder(Vec3 parentPosition, float parentRotation, Vec3 parentScale) const;
  // The same, with the parent's rotation given as its turn (turnOf).
  Vec3 positionUnder(Vec3 parentPosition, Turn parentTurn, Vec3 parentScale) const;

 private:
  // transformPoint, for this transform placed at `at` (its own position()).
  Vec2 pointAt(Vec3 at, Vec2 local) const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace rs::engine
