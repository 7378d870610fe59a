#pragma once

#include <memory>
#include <vector>

namespace rs::engine {

class GameObject;

// Two objects whose 3D boxes began to overlap in a step.
struct Contact3D {
  std::shared_ptr<GameObject> a;
  std::shared_ptr<GameObject> b;
};

// One fixed step of the 3D bodies: moves every body of an active object, then
// collects the pairs of objects whose boxes began to overlap, at least one of
// them with a body. Objects of one tree never touch each other. Nothing is
// dispatched here, so no handler runs in the middle of the step.
void stepPhysics3D(const std::vector<std::shared_ptr<GameObject>>& objects, float dt,
                   std::vector<Contact3D>& starts);

}  // namespace rs::engine
