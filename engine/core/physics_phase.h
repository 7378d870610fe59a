#pragma once

#include <memory>
#include <vector>

namespace rs::engine {

class Component;
class GameObject;

// A simulation stepped on the fixed physics clock (the 2D trigger areas, the
// 3D bodies). The world tells it of objects as they are created, change
// their components or go; after each step it reports the pairs of objects
// that touch, and the world runs their handlers, never inside the step.
// Phases step in the order they were added, each one's contacts handled
// before the next steps.
class PhysicsPhase {
 public:
  enum class Contact { Start, Stay, Start3D };
  struct Touch {
    std::shared_ptr<GameObject> a;
    std::shared_ptr<GameObject> b;
    Contact kind = Contact::Start;
  };

  virtual ~PhysicsPhase() = default;
  // The object's creation, before its first step of any kind.
  virtual void objectCreated(GameObject& /*object*/) {}
  // Components added to a live object are about to be created.
  virtual void componentsAdded(GameObject& /*object*/, const std::vector<Component*>& /*fresh*/) {}
  virtual void componentRemoved(GameObject& /*object*/) {}
  virtual void objectRemoved(GameObject& /*object*/) {}
  // One fixed step of `seconds`; the touches of the step, in the order their
  // handlers run.
  virtual void step(const std::vector<std::shared_ptr<GameObject>>& objects, float seconds,
                    std::vector<Touch>& touches) = 0;
};

}  // namespace rs::engine
