#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace rs::engine {

class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  Transform transform{*this};

  uint64_t id() const { return id_; }
  // Whether the object is in a running world (an object of a template is not).
  bool inWorld() const { return world_ != nullptr; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const {
    if (activeInHierarchy_ == Unknown) activeInHierarchy_ = findActiveInHierarchy() ? Yes : No;
    return activeInHierarchy_ == Yes;
  }
  void setActive(bool active);

  bool isDestroyed() const { return destroyed_; }
  bool isCreated() const { return created_; }
  bool survivesLoads() const { return persistent_; }
  // Carries the object over scene loads (set on roots).
  void markPersistent() { persistent_ = true; }

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added or removed, so that a lookup can be
  // kept until then.
  uint32_t componentsVersion() const { return componentsVersion_; }
  void addComponent(std::shared_ptr<Component> component);
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    addComponent(std::move(c));
    return ref;
  }

  // The first component of the type on this object, or nullptr.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (c->isDestroyed()) continue;
      if (auto* t = componentAs<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::shared_ptr<T> getComponentShared() const {
    for (const auto& c : components_) {
      if (c->isDestroyed()) continue;
      if (auto* t = componentAs<T>(c.get())) return std::shared_ptr<T>(c, t);
    }
    return nullptr;
  }
  template <class T>
  T& requireComponent() const {
    if (auto* t = getComponent<T>()) return *t;
    throw LookupError("no " + std::string(T::kClassName) + " on \"" + name + "\"");
  }
  // The component on this object or on its nearest ancestor that has one.
  template <class T>
  T& requireComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->parent()) {
      if (auto* c = t->gameObject().getComponent<T>()) return *c;
    }
    throw LookupError("no " + std::string(T::kClassName) + " on \"" + name + "\" or its ancestors");
  }

  // Path of names from the root, for messages.
  std::string path() const;

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  World* world() const { return world_; }
  bool findActiveInHierarchy() const;
  // Forgets the answer of this object and of everything under it, whose
  // answers hang on this one's.
  void forgetActiveInHierarchy();
  // After a switch or a move: what is active may have changed, and with it
  // what waits for its creation.
  void hierarchyChanged();
  uint64_t id_ = 0;
  World* world_ = nullptr;
  bool active_ = true;
  bool created_ = false;
  bool destroyed_ = false;
  bool persistent_ = false;
  uint32_t componentsVersion_ = 0;
  // Asked for by every phase of the frame, for every component: kept until
  // this object or one above it is switched or moves to another parent.
  enum Answer : uint8_t { Unknown, Yes, No };
  mutable Answer activeInHierarchy_ = Unknown;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace rs::engine
