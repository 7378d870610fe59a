#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/audio_output.h"
#include "engine/core/device_state.h"
#include "engine/core/game_object.h"
#include "engine/core/gui.h"
#include "engine/core/input_state.h"
#include "engine/core/physics_phase.h"
#include "engine/core/prototype.h"
#include "engine/core/world_slots.h"
#include "engine/store/prefs.h"
#include "engine/time/clock.h"
#include "engine/trace/trace.h"

namespace rs::engine {

struct WorldOptions {
  // Debug log lines go to `errors` as well as to the trace.
  bool logToStderr = true;
  // Where hook errors (and log lines, above) are written; never null.
  std::ostream* errors = &std::cerr;
  // Headless runs have no wall clock: real time follows the simulated one.
  bool simulatedRealTime = true;
};

// The running game: the objects of the active scene and those that survive
// loads, the frame loop in its fixed phases, and the services the components
// reach through their protected operations.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- set-up --------------------------------------------------------------
  void setScenes(std::shared_ptr<const SceneSource> scenes) { scenes_ = std::move(scenes); }
  void setStore(KeyValueStore* store) { prefs_.attach(store); }
  void setAudio(AudioOutput* audio) { device_.setAudio(audio); }
  Trace& trace() { return trace_; }
  Prefs& prefs() { return prefs_; }
  DeviceState& device() { return device_; }
  const DeviceState& device() const { return device_; }
  InputState& input() { return input_; }
  const InputState& input() const { return input_; }
  Gui& gui() { return gui_; }
  // Plugs a simulation into the fixed step, after those added before it.
  void addPhysics(std::unique_ptr<PhysicsPhase> phase) { physics_.push_back(std::move(phase)); }
  // The phase of that type, or nullptr (for tests and benchmarks).
  template <class T>
  T* findPhysics() const {
    for (const auto& p : physics_) {
      if (auto* t = dynamic_cast<T*>(p.get())) return t;
    }
    return nullptr;
  }

  // Services of other layers (advertising, game service, ...) by type.
  template <class T>
  void provide(T* service) {
    services_.provide(service);
  }
  template <class T>
  T* service() const {
    return services_.find<T>();
  }
  // State kept per world (see WorldStates).
  template <class T>
  T& state() {
    return states_.get<T>();
  }

  // --- frame loop ----------------------------------------------------------
  // Runs one frame of the given length in ticks (input must be set before).
  void frame(int64_t frameTicks);
  void setRealTime(double seconds) { clock_.realSeconds = seconds; }
  // Called after the removals, where a window draws.
  std::function<void()> onDraw;
  // Called at the start of each frame, before creation, to feed input.
  std::function<void()> onInput;

  // A paused world's frames run only the input (so that the player or a
  // script can resume it) and the drawing: no game time, physics, steps,
  // gui, routines, loads or removals. The frame count goes on. Traced as
  // `pause` and `resume` with the reason, on a change only; it takes effect
  // from the next frame.
  void setPaused(bool paused, const std::string& reason);
  bool paused() const { return paused_; }

  const FrameClock& clock() const { return clock_; }
  float deltaTime() const { return clock_.deltaTime(); }
  float time() const { return clock_.time(); }
  double realTime() const { return clock_.realSeconds; }
  int64_t frameCount() const { return clock_.frame; }

  // --- scenes --------------------------------------------------------------
  // Loads now, before the first frame; throws LoadError.
  void loadSceneNow(int32_t index);
  // Loads at the end of the current frame; an unknown scene is reported and
  // nothing loads. Returns whether the scene exists.
  bool loadScene(int32_t index);
  bool loadScene(std::string_view name);
  int32_t activeSceneIndex() const { return sceneIndex_; }
  std::string activeSceneName() const;
  int32_t sceneCount() const { return scenes_ ? scenes_->sceneCount() : 0; }

  // --- objects -------------------------------------------------------------
  GameObject& instantiate(const Prototype& prototype, Vec3 position, float rotation);
  GameObject& instantiate(const Prototype& prototype);
  // Adds a detached tree (root first) to the world.
  GameObject& adopt(std::vector<std::shared_ptr<GameObject>> tree);
  GameObject& createObject(std::string name);
  void destroy(GameObject& object, float delaySeconds = 0.0f);
  void destroy(Component& component, float delaySeconds = 0.0f);
  void dontDestroyOnLoad(GameObject& object);
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  // --- lookups (active objects only; each throws LookupError when it finds nothing)
  template <class T>
  T& findObjectOfType() const {
    if (T* t = tryFindObjectOfType<T>()) return *t;
    throw LookupError("no " + std::string(T::kClassName) + " in the scene");
  }
  // A ball's contacts and the controllers ask for the same few classes many
  // times a frame: the answer is kept until the scene changes in a way that
  // could change it (an object added, removed, switched or moved in a tree,
  // a component added, destroyed or removed).
  template <class T>
  T* tryFindObjectOfType() const {
    KnownLookup& known = knownLookup(lookupKey<T>());
    if (known.epoch != lookupEpoch_) {
      known.found = walkForObjectOfType<T>();
      known.epoch = lookupEpoch_;
    }
    return static_cast<T*>(known.found);
  }
  template <class T>
  T* walkForObjectOfType() const {
    for (const auto& o : objects_) {
      if (!o->activeInHierarchy()) continue;
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o->activeInHierarchy()) continue;
      for (const auto& c : o->components()) {
        if (c->isDestroyed()) continue;
        if (T* t = componentAs<T>(c.get())) out.push_back(t);
      }
    }
    return out;
  }
  GameObject& findWithTag(std::string_view tag) const;
  GameObject* tryFindWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  GameObject* findByName(std::string_view name) const;

  // --- routines ------------------------------------------------------------
  // Starts a routine owned by the component: it runs at once up to its first
  // wait, and dies with the component, its object or its scene.
  void startRoutine(Component& owner, Routine routine, std::string name = {});
  size_t routineCount() const { return routines_.size(); }

  // --- log -----------------------------------------------------------------
  void log(const std::string& line);
  // Runs a hook under the guard: an error ends this hook only.
  template <class F>
  void guarded(Component& c, const char* hook, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      reportHookError(c, hook, e.what());
    }
  }
  int64_t hookErrorCount() const { return hookErrors_; }

  const WorldOptions& options() const { return options_; }

 private:
  friend class GameObject;
  friend class Component;
  void reportHookError(const Component& c, const char* hook, const std::string& what);
  void noteActivation(GameObject& object);
  void noteEnabled(Component& component);
  uint64_t nextId() { return ++lastId_; }

  struct RoutineSlot {
    std::weak_ptr<Component> owner;
    Routine routine;
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
    int64_t deadlineTicks = 0;
    double deadlineReal = 0.0;
    int64_t lastResumedFrame = -1;
    std::string name;
  };
  struct PendingRemoval {
    std::weak_ptr<GameObject> object;
    std::weak_ptr<Component> component;
    int64_t dueTick = 0;
  };

  void runCreations();
  void runPhysics();
  void dispatchContact(const PhysicsPhase::Touch& touch);
  void runFrameSteps();
  void runGui();
  void runRoutines();
  void runPendingLoad();
  void runRemovals();
  bool resume(RoutineSlot& slot);
  void removeObjectNow(GameObject& object);
  void replaceScene(int32_t index, std::vector<std::shared_ptr<GameObject>> objects);
  void markDestroyed(GameObject& object);

  WorldOptions options_;
  std::shared_ptr<const SceneSource> scenes_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  std::vector<PendingRemoval> removals_;
  ServiceSet services_;
  WorldStates states_;
  std::vector<std::unique_ptr<PhysicsPhase>> physics_;
  // The components a frame step or the immediate-mode layer runs over; empty
  // between them.
  std::vector<std::shared_ptr<Component>> snapshot_;
  // The components of created objects that have a frame step, and those that
  // have a gui hook, in the order of the objects and of their components:
  // what the two loops would find walking the whole scene. Made again when
  // asked after any change to the objects, their components or their
  // creation; let go at once (after the frame steps, if they are under way),
  // so that they keep nothing alive that the scene has dropped.
  std::vector<std::shared_ptr<Component>> frameHooks_;
  std::vector<std::shared_ptr<Component>> guiHooks_;
  bool hooksKnown_ = false;
  bool walkingHooks_ = false;
  void forgetHooks() {
    // Whatever changes the hook lists (objects or components come or go)
    // may change a lookup's answer too.
    forgetLookups();
    hooksKnown_ = false;
    if (walkingHooks_) return;
    frameHooks_.clear();
    guiHooks_.clear();
  }
  void knowHooks();
  // Every change that can change a lookup's answer passes here.
  void forgetLookups() { ++lookupEpoch_; }
  struct KnownLookup {
    const void* type = nullptr;
    void* found = nullptr;  // the T* found, as void*
    uint64_t epoch = 0;
  };
  template <class T>
  static const void* lookupKey() {
    static const char key = 0;
    return &key;
  }
  KnownLookup& knownLookup(const void* type) const {
    for (KnownLookup& k : lookups_) {
      if (k.type == type) return k;
    }
    return lookups_.emplace_back(KnownLookup{type, nullptr, 0});
  }
  uint64_t lookupEpoch_ = 1;
  mutable std::vector<KnownLookup> lookups_;
  Gui gui_;
  Trace trace_;
  Prefs prefs_{trace_};
  DeviceState device_{trace_};
  InputState input_;
  FrameClock clock_;
  std::optional<int32_t> pendingLoad_;
  int32_t sceneIndex_ = -1;
  uint64_t lastId_ = 0;
  bool paused_ = false;
  // Whether an object may wait for its creation: set by whatever can make one
  // (a new object, a new component, a switch or a move in a tree), cleared
  // when the creation phase finds none.
  bool creationsDue_ = true;
  int64_t hookErrors_ = 0;
};

template <class T>
T& Component::findObjectOfType() const {
  return world().findObjectOfType<T>();
}
template <class T>
T* Component::tryFindObjectOfType() const {
  return world().tryFindObjectOfType<T>();
}
template <class T>
T* Component::service() const {
  return world().service<T>();
}
template <class T>
T& Component::worldState() const {
  return world().state<T>();
}
template <class T>
T* WorldReach::service() const {
  return world_->service<T>();
}
template <class F>
void Component::guarded(const char* hook, F&& fn) {
  world().guarded(*this, hook, std::forward<F>(fn));
}

}  // namespace rs::engine
