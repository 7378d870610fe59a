/*
 * Keeps an object's cached active state, component list and world in step. A switch, a move or a
 * new component first updates the object, then drops what was remembered about it.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace rs::engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

bool GameObject::findActiveInHierarchy() const {
  // Answers without asking the parent, so a No can be cached under an Unknown parent. It stays
  // right whatever the parents do, until this object itself is switched.
  if (!active_) return false;
  const Transform* parent = transform.parent();
  return !parent || parent->gameObject().activeInHierarchy();
}

void GameObject::forgetActiveInHierarchy() {
  if (activeInHierarchy_ == Unknown) return;  // nothing under it was asked since
  activeInHierarchy_ = Unknown;
  for (Transform* child : transform.children()) child->gameObject().forgetActiveInHierarchy();
}

void GameObject::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  // Clears the cached answers before noteActivation, so the world cannot read stale ones.
  hierarchyChanged();
  if (world_) world_->noteActivation(*this);
}

void GameObject::hierarchyChanged() {
  forgetActiveInHierarchy();
  if (world_) {
    world_->creationsDue_ = true;
    world_->forgetLookups();
  }
}

void GameObject::addComponent(std::shared_ptr<Component> component) {
  component->owner_ = this;
  component->ownHooks_ = component->ownHooks();
  components_.push_back(std::move(component));
  ++componentsVersion_;
  if (world_) {
    world_->creationsDue_ = true;
    world_->forgetHooks();
  }
}

std::string GameObject::path() const {
  std::string p = name;
  for (const Transform* t = transform.parent(); t; t = t->parent()) {
    p = t->gameObject().name + "/" + p;
  }
  return p;
}

}  // namespace rs::engine
