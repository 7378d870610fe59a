/*
 * Keeps the world's list of objects and the changes to it: scene loads, new objects, destruction,
 * tag and name searches, and error reports. Most changes are made in two stages, so that hooks can
 * ask for them in the middle of a frame. A scene load by index or name only records the index, a
 * new object is listed at once but created in the creation phase, and a destroyed one is marked
 * first and dropped from the list later. Code that changes the list also calls forgetHooks, since
 * the kept hook lists and lookup answers depend on it.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <iostream>

namespace rs::engine {

World::World(WorldOptions options) : options_(options) {}

World::~World() {
  // Routines refer to their components: end them before the objects go.
  routines_.clear();
  // The hook lists share ownership of components, so they are emptied before the objects are let
  // go.
  forgetHooks();
  for (auto& o : objects_) {
    for (auto& p : physics_) p->objectRemoved(*o);
    o->world_ = nullptr;  // an object kept beyond its world tells it nothing
  }
  objects_.clear();
}

// --- scenes ------------------------------------------------------------------

std::string World::activeSceneName() const {
  // The index stays -1 until a first scene is loaded, which gives an empty name.
  return scenes_ && sceneIndex_ >= 0 ? scenes_->nameOf(sceneIndex_) : std::string();
}

void World::loadSceneNow(int32_t index) {
  if (!scenes_ || index < 0 || index >= scenes_->sceneCount()) {
    throw LoadError("no scene with build index " + std::to_string(index));
  }
  // The new objects are built before replaceScene starts, so a build that throws leaves the
  // present scene untouched.
  replaceScene(index, scenes_->buildScene(index));
}

bool World::loadScene(int32_t index) {
  if (!scenes_ || index < 0 || index >= scenes_->sceneCount()) {
    const std::string msg = "no scene with build index " + std::to_string(index);
    log("scene load refused: " + msg);
    trace_.event("scene_load_failed", {{"index", index}, {"reason", msg}});
    return false;
  }
  // Only one load can be pending: a second request in the same frame replaces the first, and
  // runPendingLoad takes whichever is left.
  pendingLoad_ = index;
  return true;
}

bool World::loadScene(std::string_view name) {
  const int32_t index = scenes_ ? scenes_->indexOf(name) : -1;
  if (index < 0) {
    const std::string msg = "no scene named \"" + std::string(name) + "\" in the build list";
    log("scene load refused: " + msg);
    trace_.event("scene_load_failed", {{"name", name}, {"reason", msg}});
    return false;
  }
  pendingLoad_ = index;
  return true;
}

// Marks first, then ends routines, tells the physics phases, and erases last. Each step reads the
// destroyed_ marks, and the phases are handed objects that are still whole.
void World::replaceScene(int32_t index, std::vector<std::shared_ptr<GameObject>> objects) {
  for (auto& o : objects_) {
    // The root's flag decides for the whole tree, so a child of a persistent root survives even
    // though its own flag is false.
    if (!o->transform.root().gameObject().persistent_) markDestroyed(*o);
  }
  std::erase_if(routines_, [](const auto& s) {
    auto owner = s->owner.lock();
    return !owner || owner->gameObject().isDestroyed();
  });
  for (auto& o : objects_) {
    if (!o->destroyed_) continue;
    for (auto& p : physics_) p->objectRemoved(*o);
  }
  forgetHooks();
  std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
  // A removal names either an object or a component, and the unused pointer counts as expired. An
  // entry therefore goes once its one target is gone, while delayed removals of surviving objects
  // keep their due tick.
  std::erase_if(removals_, [](const PendingRemoval& r) {
    return r.object.expired() && r.component.expired();
  });
  sceneIndex_ = index;
  // A scene's fixed physics steps start with it: a level plays the same
  // however long the scene before it ran, as its solution was found.
  clock_.physicsAccumulator = 0;
  trace_.event("scene_load", {{"index", index}, {"name", scenes_->nameOf(index)}});
  // adopt throws on an empty tree, so a scene without objects must not reach it.
  if (!objects.empty()) adopt(std::move(objects));
}

// --- objects -----------------------------------------------------------------

GameObject& World::adopt(std::vector<std::shared_ptr<GameObject>> tree) {
  if (tree.empty()) throw LoadError("empty object tree");
  for (auto& o : tree) {
    o->id_ = nextId();
    o->world_ = this;
    objects_.push_back(o);
  }
  forgetHooks();
  // Without this flag runCreations would skip its walk and the new objects would get no creation
  // hook.
  creationsDue_ = true;
  return *tree.front();
}

GameObject& World::instantiate(const Prototype& prototype, Vec3 position, float rotation) {
  auto tree = prototype.build();
  if (tree.empty()) throw LoadError("template \"" + prototype.name() + "\" is empty");
  GameObject& root = *tree.front();
  root.name += "(Clone)";
  // With no parent, the local position and rotation set next are also the world ones.
  root.transform.setParent(nullptr, false);
  root.transform.localPosition = position;
  root.transform.localRotation = rotation;
  adopt(std::move(tree));
  if (trace_.enabled("instantiate")) {
    trace_.event("instantiate", {{"object", root.name}, {"template", prototype.name()}});
  }
  return root;
}

// Builds one tree just to read the root's own pose, then passes that pose on; the other overload
// builds the tree that joins the world.
GameObject& World::instantiate(const Prototype& prototype) {
  auto tree = prototype.build();
  if (tree.empty()) throw LoadError("template \"" + prototype.name() + "\" is empty");
  GameObject& root = *tree.front();
  const Vec3 p = root.transform.localPosition;
  const float r = root.transform.localRotation;
  return instantiate(prototype, p, r);
}

GameObject& World::createObject(std::string name) {
  std::vector<std::shared_ptr<GameObject>> tree{std::make_shared<GameObject>(std::move(name))};
  return adopt(std::move(tree));
}

// Marks the object and everything below it, but frees nothing: the list keeps them until
// replaceScene or runRemovals erases them.
void World::markDestroyed(GameObject& object) {
  object.destroyed_ = true;
  for (Transform* child : object.transform.children()) markDestroyed(child->gameObject());
}

void World::destroy(GameObject& object, float delaySeconds) {
  PendingRemoval r;
  r.object = object.weak_from_this();
  // Without a delay the removal is due at the current tick, so the next runRemovals takes it. At
  // tick 1000, a delay worth 500 ticks gives 1500, and the object goes in the first frame whose
  // clock reaches that.
  r.dueTick = clock_.ticks + (delaySeconds > 0.0f ? secondsToTicks(delaySeconds) : 0);
  if (delaySeconds <= 0.0f) markDestroyed(object);
  removals_.push_back(std::move(r));
}

void World::destroy(Component& component, float delaySeconds) {
  PendingRemoval r;
  r.component = component.weak_from_this();
  r.dueTick = clock_.ticks + (delaySeconds > 0.0f ? secondsToTicks(delaySeconds) : 0);
  if (delaySeconds <= 0.0f) {
    component.destroyed_ = true;
    // A kept lookup answer may be this very component, so the answers are dropped along with the
    // mark.
    forgetLookups();
  }
  removals_.push_back(std::move(r));
}

void World::dontDestroyOnLoad(GameObject& object) {
  object.transform.root().gameObject().persistent_ = true;
}

// The trace's fields are made only for somebody who takes them: these come
// many times a frame.
void World::noteActivation(GameObject& object) {
  if (!trace_.enabled("active")) return;
  trace_.event("active", {{"object", object.path()}, {"active", object.activeSelf()}});
}

void World::noteEnabled(Component& component) {
  if (!trace_.enabled("enabled")) return;
  trace_.event("enabled", {{"object", component.gameObject().path()},
                           {"component", component.className()},
                           {"enabled", component.isEnabled()}});
}

// --- lookups -----------------------------------------------------------------

GameObject* World::tryFindWithTag(std::string_view tag) const {
  // Objects are searched in the order they were adopted, so the oldest active match wins when
  // several share a tag.
  for (const auto& o : objects_) {
    if (o->tag == tag && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject& World::findWithTag(std::string_view tag) const {
  if (GameObject* o = tryFindWithTag(tag)) return *o;
  throw LookupError("no object tagged \"" + std::string(tag) + "\"");
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

GameObject* World::findByName(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->name == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

// --- log -----------------------------------------------------------------------

void World::log(const std::string& line) {
  if (options_.logToStderr) *options_.errors << line << '\n';
  trace_.event("log", {{"message", line}});
}

void World::reportHookError(const Component& c, const char* hook, const std::string& what) {
  ++hookErrors_;
  // A destroyed component may already have lost its owner, and then there is no path to ask for.
  const std::string where = c.isDestroyed() && !c.owner_ ? std::string("?") : c.gameObject().path();
  *options_.errors << "ringshot: error in " << c.className() << "." << hook << " on \"" << where
                   << "\": " << what << '\n';
  trace_.event(
      "error",
      {{"object", where}, {"component", c.className()}, {"hook", hook}, {"message", what}});
}

}  // namespace rs::engine
