#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rs::engine {

// Trigger areas. Every area of the game is a trigger: it reports contacts and
// never pushes anything.
class Collider2D : public Component {
 public:
  Vec2 offset;
};

class CircleCollider2D final : public Collider2D {
  RS_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;
};

class BoxCollider2D final : public Collider2D {
  RS_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1.0f, 1.0f};
  float angle = 0.0f;  // degrees
};

// A chain of line segments, open or closed; arcs are written as chains.
class EdgeCollider2D final : public Collider2D {
  RS_COMPONENT(EdgeCollider2D)
 public:
  std::vector<Vec2> points;
  bool loop = false;
};

// Makes its object a moving body: moved by position at the next physics step.
// Without it an object's areas follow its transform.
class Rigidbody2D final : public Component {
  RS_COMPONENT(Rigidbody2D)
 public:
  // Moves the body to the point (world units) at the next physics step.
  void movePosition(Vec2 target) { pending_ = target; }
  // The body's position, counting a move asked for but not yet stepped, so
  // that several frames between two steps add up.
  Vec2 position() const;
  std::optional<Vec2> takePendingMove() {
    auto p = pending_;
    pending_.reset();
    return p;
  }

 private:
  std::optional<Vec2> pending_;
};

}  // namespace rs::engine
