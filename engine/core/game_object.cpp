#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace rs::engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform; t; t = t->parent()) {
    if (!t->gameObject().active_) return false;
  }
  return true;
}

void GameObject::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (world_) world_->noteActivation(*this);
}

void GameObject::addComponent(std::shared_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  ++componentsVersion_;
}

std::string GameObject::path() const {
  std::string p = name;
  for (const Transform* t = transform.parent(); t; t = t->parent()) {
    p = t->gameObject().name + "/" + p;
  }
  return p;
}

}  // namespace rs::engine
