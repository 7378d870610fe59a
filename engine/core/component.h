#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"

namespace rs::engine {

class GameObject;
class Transform;
class World;
class Gui;

// Declares a component class's fixed name, the one the scene files use.
#define RS_COMPONENT(Name)                              \
 public:                                                \
  static constexpr std::string_view kClassName = #Name; \
  std::string_view className() const override {         \
    return kClassName;                                  \
  }                                                     \
                                                        \
 private:

// A behaviour attached to an object. The engine calls its hooks: creation
// before the object's first frame, the frame step every frame while it is
// enabled and its object active, and the trigger contact handlers.
class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  virtual std::string_view className() const = 0;

  virtual void onCreate() {}
  virtual void onFrame() {}
  virtual void onContactStart(GameObject& /*other*/) {}
  virtual void onContactStay(GameObject& /*other*/) {}
  // The object's 3D box began to overlap another object's (engine/physics3d).
  virtual void onCollisionStart3D(GameObject& /*other*/) {}
  // The immediate-mode layer, once a frame after the frame steps.
  virtual void onGui(Gui& /*gui*/) {}

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isDestroyed() const { return destroyed_; }

  GameObject& gameObject() const;
  Transform& transform() const;
  World& world() const;

 protected:
  // The ways a component reaches the engine; they mirror World's operations
  // so that game classes read like the rules they implement.
  template <class T>
  T& findObjectOfType() const;
  GameObject& findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  GameObject* findByName(std::string_view name) const;
  void destroy(GameObject& object, float delaySeconds = 0.0f) const;
  void destroy(Component& component, float delaySeconds = 0.0f) const;
  void log(const std::string& line) const;
  float deltaTime() const;
  float time() const;
  void startRoutine(Routine routine);

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool destroyed_ = false;
};

}  // namespace rs::engine
