#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rs::engine {

class GameObject;
class Prefs;
class World;

// What a callback that outlives the component which made it may do in that
// component's world: the handlers a service keeps and calls later on the
// frame loop (a rewarded video's, a sign-in's answer). It names the world,
// not the component, and must not outlive the world.
class WorldReach {
 public:
  void log(const std::string& line) const;
  Prefs& prefs() const;
  bool loadScene(int32_t index) const;
  bool loadScene(std::string_view name) const;
  int64_t frameCount() const;
  // An empty object in the world, carried over scene loads when asked.
  GameObject& createObject(std::string name) const;
  void dontDestroyOnLoad(GameObject& object) const;
  template <class T>
  T* service() const;

 private:
  friend class Component;
  explicit WorldReach(World& world) : world_(&world) {}
  World* world_;
};

}  // namespace rs::engine
