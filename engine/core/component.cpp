/*
 * Passes a component's requests on to the world its object runs in. These go by way of world(),
 * which first asks gameObject() for the owner, so a component without an owner, or one whose
 * object is outside a world, raises LookupError before anything is done. setEnabled works without
 * a world and informs one only if it is there. WorldReach forwards a smaller set of calls through
 * a world pointer of its own, with no component involved.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace rs::engine {

// Needs an owner but no world, so transform() also works on an object of a template.
GameObject& Component::gameObject() const {
  if (!owner_) throw LookupError("component is not on an object");
  return *owner_;
}

Transform& Component::transform() const {
  return gameObject().transform;
}

World& Component::world() const {
  World* w = gameObject().world();
  if (!w) throw LookupError("component is not in a running scene");
  return *w;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Comes after the flag is stored, so the world sees the new state. The owner is tested directly
  // because world() would throw for a component outside a world; there only the flag changes.
  if (owner_ && owner_->world()) owner_->world()->noteEnabled(*this);
}

GameObject& Component::findWithTag(std::string_view tag) const {
  return world().findWithTag(tag);
}
GameObject* Component::tryFindWithTag(std::string_view tag) const {
  return world().tryFindWithTag(tag);
}
std::vector<GameObject*> Component::findAllWithTag(std::string_view tag) const {
  return world().findAllWithTag(tag);
}
GameObject* Component::findByName(std::string_view name) const {
  return world().findByName(name);
}
GameObject& Component::createObject(std::string name) const {
  return world().createObject(std::move(name));
}
GameObject& Component::instantiate(const Prototype& prototype, Vec3 position,
                                   float rotation) const {
  return world().instantiate(prototype, position, rotation);
}
GameObject& Component::instantiate(const Prototype& prototype) const {
  return world().instantiate(prototype);
}
void Component::dontDestroyOnLoad(GameObject& object) const {
  world().dontDestroyOnLoad(object);
}
int32_t Component::activeSceneIndex() const {
  return world().activeSceneIndex();
}
std::string Component::activeSceneName() const {
  return world().activeSceneName();
}
bool Component::loadScene(int32_t index) const {
  return world().loadScene(index);
}
bool Component::loadScene(std::string_view name) const {
  return world().loadScene(name);
}
double Component::realTime() const {
  return world().realTime();
}
int64_t Component::frameCount() const {
  return world().frameCount();
}
const InputState& Component::input() const {
  return world().input();
}
Prefs& Component::prefs() const {
  return world().prefs();
}
DeviceState& Component::device() const {
  return world().device();
}
void Component::destroy(GameObject& object, float delaySeconds) const {
  world().destroy(object, delaySeconds);
}
void Component::destroy(Component& component, float delaySeconds) const {
  world().destroy(component, delaySeconds);
}
void Component::log(const std::string& line) const {
  world().log(line);
}
float Component::deltaTime() const {
  return world().deltaTime();
}
float Component::time() const {
  return world().time();
}
// The world receives this component together with the routine. Outside a world nothing starts, as
// world() throws first.
void Component::startRoutine(Routine routine) {
  world().startRoutine(*this, std::move(routine));
}
void Component::startRoutine(Routine routine, std::string name) {
  world().startRoutine(*this, std::move(routine), std::move(name));
}

// Goes straight to world_, with no owner to look up, so the world has to be alive at the call.
void WorldReach::log(const std::string& line) const {
  world_->log(line);
}
Prefs& WorldReach::prefs() const {
  return world_->prefs();
}
bool WorldReach::loadScene(int32_t index) const {
  return world_->loadScene(index);
}
bool WorldReach::loadScene(std::string_view name) const {
  return world_->loadScene(name);
}
int64_t WorldReach::frameCount() const {
  return world_->frameCount();
}
GameObject& WorldReach::createObject(std::string name) const {
  return world_->createObject(std::move(name));
}
void WorldReach::dontDestroyOnLoad(GameObject& object) const {
  world_->dontDestroyOnLoad(object);
}

}  // namespace rs::engine
