/*
 * Keeps the ids of the objects that have a Rigidbody3D, updated as objects and components come and
 * go, and runs the 3D step only while there are any, passing on each contact it finds as a Start3D
 * touch.
 */
#include "engine/physics3d/physics3d_phase.h"

#include "engine/core/game_object.h"
#include "engine/physics3d/body3d.h"
#include "engine/physics3d/step3d.h"

namespace rs::engine {

void Physics3D::objectCreated(GameObject& object) {
  if (object.getComponent<Rigidbody3D>()) withBody_.insert(object.id());
}

void Physics3D::componentsAdded(GameObject& object, const std::vector<Component*>& fresh) {
  for (Component* c : fresh) {
    if (dynamic_cast<Rigidbody3D*>(c)) withBody_.insert(object.id());
  }
}

void Physics3D::componentRemoved(GameObject& object) {
  // The id goes only when the lookup finds no body, so removing some other component leaves the
  // object in the set.
  if (!object.getComponent<Rigidbody3D>()) withBody_.erase(object.id());
}

void Physics3D::objectRemoved(GameObject& object) {
  withBody_.erase(object.id());
}

void Physics3D::step(const std::vector<std::shared_ptr<GameObject>>& objects, float seconds,
                     std::vector<Touch>& touches) {
  // Without a body nothing moves and nothing can begin to touch.
  if (withBody_.empty()) return;
  std::vector<Contact3D> starts;
  stepPhysics3D(objects, seconds, starts);
  for (auto& p : starts) touches.push_back({std::move(p.a), std::move(p.b), Contact::Start3D});
}

}  // namespace rs::engine
