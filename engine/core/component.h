#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/math.h"
#include "engine/core/world_reach.h"
#include "engine/routine/routine.h"

namespace rs::engine {

class DeviceState;
class GameObject;
class Gui;
struct InputState;
class Prefs;
class Prototype;
class Transform;
class World;

// The per-frame hooks a class gives a body of its own: the frame calls only
// those, since most components of a scene have neither.
enum OwnHooks : uint8_t { kOwnFrameStep = 1, kOwnGui = 2, kEveryHook = 3 };

// A hook's address names the class that gave it its latest body: the base's
// type when no class on the way down overrides it.
template <class Base, class FrameStep, class GuiHook>
constexpr uint8_t ownHooksOf(FrameStep, GuiHook) {
  return (std::is_same_v<FrameStep, void (Base::*)()> ? 0 : kOwnFrameStep) |
         (std::is_same_v<GuiHook, void (Base::*)(Gui&)> ? 0 : kOwnGui);
}

// Declares a component class's fixed name, the one the scene files use.
#define RS_COMPONENT(Name)                                                                  \
 public:                                                                                    \
  static constexpr std::string_view kClassName = #Name;                                     \
  std::string_view className() const override {                                             \
    return kClassName;                                                                      \
  }                                                                                         \
  uint8_t ownHooks() const override {                                                       \
    return ::rs::engine::ownHooksOf<::rs::engine::Component>(&Name::onFrame, &Name::onGui); \
  }                                                                                         \
  using DeclaredClass = Name;                                                               \
  static const void* classTag() {                                                           \
    static constexpr char tag = 0;                                                          \
    return &tag;                                                                            \
  }                                                                                         \
  const void* dynamicClassTag() const override {                                            \
    return classTag();                                                                      \
  }                                                                                         \
                                                                                            \
 private:

// A behaviour attached to an object. The engine calls its hooks: creation
// before the object's first frame, the frame step every frame while it is
// enabled and its object active, and the trigger contact handlers.
class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  virtual std::string_view className() const = 0;
  // Which of onFrame and onGui the class overrides (RS_COMPONENT says).
  virtual uint8_t ownHooks() const { return kEveryHook; }
  // One address per class that declares itself with RS_COMPONENT.
  virtual const void* dynamicClassTag() const { return nullptr; }

  virtual void onCreate() {}
  virtual void onFrame() {}
  virtual void onContactStart(GameObject& /*other*/) {}
  virtual void onContactStay(GameObject& /*other*/) {}
  // The object's 3D box began to overlap another object's (engine/physics3d).
  virtual void onCollisionStart3D(GameObject& /*other*/) {}
  // The immediate-mode layer, once a frame after the frame steps.
  virtual void onGui(Gui& /*gui*/) {}
  // A click on this object's button was refused because the button is shut
  // (not interactable), so that the game can say why.
  virtual void onClickRefused() {}

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isDestroyed() const { return destroyed_; }

  GameObject& gameObject() const;
  Transform& transform() const;

 protected:
  // The only ways a component reaches the engine; they mirror World's
  // operations so that game classes read like the rules they implement.
  // Lookups (active objects only; the unguarded ones throw LookupError).
  template <class T>
  T& findObjectOfType() const;
  template <class T>
  T* tryFindObjectOfType() const;
  GameObject& findWithTag(std::string_view tag) const;
  GameObject* tryFindWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  GameObject* findByName(std::string_view name) const;

  // Objects.
  GameObject& createObject(std::string name) const;
  GameObject& instantiate(const Prototype& prototype, Vec3 position, float rotation) const;
  GameObject& instantiate(const Prototype& prototype) const;
  void destroy(GameObject& object, float delaySeconds = 0.0f) const;
  void destroy(Component& component, float delaySeconds = 0.0f) const;
  void dontDestroyOnLoad(GameObject& object) const;

  // Scenes: a load takes effect at the end of the frame.
  int32_t activeSceneIndex() const;
  std::string activeSceneName() const;
  bool loadScene(int32_t index) const;
  bool loadScene(std::string_view name) const;

  // Time.
  float deltaTime() const;
  float time() const;
  double realTime() const;
  int64_t frameCount() const;

  // Input, the store, the device, services of other layers, per-world state.
  const InputState& input() const;
  Prefs& prefs() const;
  DeviceState& device() const;
  template <class T>
  T* service() const;
  template <class T>
  T& worldState() const;

  void log(const std::string& line) const;
  void startRoutine(Routine routine);
  void startRoutine(Routine routine, std::string name);
  // Runs fn under the hook guard, as the engine runs hooks: for callbacks
  // that other layers deliver to this component.
  template <class F>
  void guarded(const char* hook, F&& fn);
  // For handlers that must outlive this component but not its world.
  WorldReach reach() const { return WorldReach(world()); }

 private:
  friend class GameObject;
  friend class World;
  // The engine's own components run inside the frame and reach the world.
  friend class Animator;
  friend class AudioSource;
  friend class Button;
  friend class InputField;
  friend class Text;
  World& world() const;
  GameObject* owner_ = nullptr;
  uint8_t ownHooks_ = kEveryHook;  // ownHooks(), asked once when it joins its object
  bool enabled_ = true;
  bool created_ = false;
  bool destroyed_ = false;
};

// The component as a T, or nullptr: dynamic_cast's answer. Lookups ask it of
// every component they pass, so a final class that declares itself is known
// by its tag, without a walk of the class tree.
template <class T, class = void>
struct KnownByTag : std::false_type {};
template <class T>
struct KnownByTag<T, std::void_t<typename T::DeclaredClass>>
    : std::bool_constant<std::is_final_v<T> && std::is_same_v<typename T::DeclaredClass, T>> {};

template <class T>
T* componentAs(Component* c) {
  if constexpr (KnownByTag<T>::value) {
    return c->dynamicClassTag() == T::classTag() ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

}  // namespace rs::engine
