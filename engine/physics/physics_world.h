#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/physics_phase.h"

class b2World;
class b2Body;
class b2Fixture;

namespace rs::engine {

class GameObject;
class Rigidbody2D;

// Box2D behind the engine's trigger areas. Every object with colliders gets
// one body: dynamic when it has a Rigidbody2D, kinematic otherwise, following
// its transform. Contacts are collected after each step, never handled inside it.
class PhysicsWorld final : public PhysicsPhase {
 public:
  struct Pair {
    std::shared_ptr<GameObject> a;
    std::shared_ptr<GameObject> b;
  };

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void objectCreated(GameObject& object) override { attach(object); }
  void componentsAdded(GameObject& object, const std::vector<Component*>& fresh) override;
  void componentRemoved(GameObject& object) override { refresh(object); }
  void objectRemoved(GameObject& object) override { detach(object); }
  // Its contact starts, then its stays.
  void step(const std::vector<std::shared_ptr<GameObject>>& objects, float seconds,
            std::vector<Touch>& touches) override;

  // Gives the object its body; for an object that has one, takes in new colliders.
  void attach(GameObject& object);
  void detach(GameObject& object);
  // After a collider or rigid body was removed from the object.
  void refresh(GameObject& object);

  // One fixed step: contacts that began in it and those that went on from the
  // step before. Colliders of one object tree never touch each other.
  void step(const std::vector<std::shared_ptr<GameObject>>& objects, std::vector<Pair>& starts,
            std::vector<Pair>& stays);

  size_t bodyCount() const { return bodies_.size(); }
  b2World& box2d() { return *world_; }

 private:
  struct BodyRecord {
    std::weak_ptr<GameObject> object;
    b2Body* body = nullptr;
    Vec2 lastPosition;
    float lastRotation = 0.0f;
    // The object's rigid body as of its component list's version.
    Rigidbody2D* rigidbody = nullptr;
    uint32_t componentsVersion = 0;
    bool rigidbodyKnown = false;
  };
  using PairKey = std::pair<uint64_t, uint64_t>;

  void createFixtures(BodyRecord& record, GameObject& object);
  static Rigidbody2D* rigidbodyOf(BodyRecord& record, const GameObject& object);
  void sweep(BodyRecord& record, GameObject& object, Vec2 from, Vec2 to, float rotation,
             std::map<PairKey, Pair>& touched);

  std::unique_ptr<b2World> world_;
  // By object id: bodies are visited in the order their objects were made,
  // whatever the memory addresses.
  std::map<uint64_t, BodyRecord> bodies_;
  std::set<PairKey> previous_;
};

}  // namespace rs::engine
