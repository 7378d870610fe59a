#pragma once

#include <box2d/b2_body.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/cached_component.h"
#include "engine/core/math.h"
#include "engine/core/physics_phase.h"
#include "engine/core/transform.h"
#include "engine/physics/carried_areas.h"

class b2World;
class b2Fixture;

namespace rs::engine {

class GameObject;
class Rigidbody2D;
class Transform;

// Box2D behind the engine's trigger areas. Every object with colliders gets
// one body: dynamic when it has a Rigidbody2D, kinematic otherwise, following
// its transform. Contacts are collected after each step, never handled inside it.
//
// Box2D's broad phase holds only the dynamic bodies. A kinematic body moves
// with its object tree, mostly as part of a turning ring: its areas are
// indexed in the frame of the tree's root (CarriedAreas), where they stand
// still, and each of its contacts with a dynamic body is decided here by the
// same overlap test, on the same transforms and in the same order, as a
// Box2D contact would be.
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
  // Box2D's world, every body placed where the last step had it.
  b2World& box2d() {
    settleAll();
    return *world_;
  }
  // Whether the body takes part in contacts: its object is active. (A
  // kinematic body is kept out of Box2D's broad phase, so Box2D's own flag
  // says no for it.)
  bool inPlay(const b2Body& body) const;

 private:
  struct BodyRecord {
    std::weak_ptr<GameObject> object;
    // The same object, for as long as `object` has not expired.
    GameObject* live = nullptr;
    b2Body* body = nullptr;
    Vec2 lastPosition;
    float lastRotation = 0.0f;
    CachedComponent<Rigidbody2D> rigidbody;
    // The object is active: the body takes part in contacts.
    bool enabled = false;
    // Its type changed since the last step: Box2D drops its contacts then and
    // finds them again only at its next search for new ones.
    bool typeChanged = false;
    // Counts the makings of its fixtures.
    uint32_t shapesVersion = 0;
    // A carried body's Box2D transform lags its place (lastPosition,
    // lastRotation) until something reads it: most steps turn the ring and
    // move every body on it, and few of them come near a ball.
    bool placeDue = false;
    CarriedAreas::Member carried;
    // A carried root, still as the last step left it, with these components:
    // nothing to do while it stays so (stillQuiet).
    bool quiet = false;
    uint32_t quietComponents = 0;
    // Where its root's place was found last.
    uint32_t rootSlot = 0;
    // What its place in its root's frame was made of when its areas were
    // last indexed, for a body that is its root or its root's child: while
    // these stay, so does that place, and the index holds it without a
    // measure. (Deeper bodies are measured each step.)
    struct Indexed {
      bool known = false;
      const Transform* parent = nullptr;
      float x = 0.0f;
      float y = 0.0f;
      float rotation = 0.0f;
      float parentScaleX = 1.0f;
      float parentScaleY = 1.0f;
      friend bool operator==(const Indexed&, const Indexed&) = default;
    } indexed;
  };
  using PairKey = std::pair<uint64_t, uint64_t>;
  // Two objects that touch in a step, by their ids, the lower first.
  struct Met {
    PairKey key;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
  };
  // The pairs met in a step, kept in order of their keys: a step meets a
  // handful, so a sorted vector that keeps its room beats a tree made anew.
  class MetPairs {
   public:
    bool contains(const PairKey& key) const;
    void add(const PairKey& key, GameObject& x, GameObject& y);
    void clear() { pairs_.clear(); }
    const std::vector<Met>& pairs() const { return pairs_; }

   private:
    std::vector<Met> pairs_;
  };
  struct Move {
    BodyRecord* record;
    GameObject* object;
    Vec2 from;
    Vec2 to;
    float rotation;
  };
  struct Placed {
    BodyRecord* record;
    GameObject* object;
    const Transform* root = nullptr;
  };
  // A parent's world place, worked out once a step for the bodies under it.
  struct WorldPlace {
    const Transform* transform;
    Vec3 position;
    float rotation;
    Vec3 scale;
    Turn turn;
  };
  // A root's world place and transform, for all it carries.
  struct RootPlace {
    const Transform* root = nullptr;
    bool made = false;
    Vec2 at;
    float rotation = 0.0f;
    b2Transform xf;
    uint64_t usedInStep = 0;
  };

  void createFixtures(BodyRecord& record, GameObject& object);
  void setEnabled(BodyRecord& record, bool enabled);
  void setType(BodyRecord& record, b2BodyType type);
  static void syncBroadPhase(BodyRecord& record);
  void collectCarried(const b2AABB& box, std::vector<std::pair<b2Fixture*, int32>>& found) const;
  void carriedContacts(BodyRecord& record, GameObject& object, MetPairs& current);
  void sweep(BodyRecord& record, GameObject& object, Vec2 from, Vec2 to, float rotation,
             MetPairs& touched);
  // `slot` is where the caller found it last.
  const RootPlace& rootPlace(const Transform& root, uint32_t& slot) {
    if (slot < roots_.size()) {
      RootPlace& r = roots_[slot];
      if (r.root == &root && madeFrom(r, root)) {
        r.usedInStep = steps_;
        return r;
      }
    }
    return makeRootPlace(root, slot);
  }
  const RootPlace& makeRootPlace(const Transform& root, uint32_t& slot);
  static bool sameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
  }
  // Whether the kept place was made from the root's fields as they stand.
  static bool madeFrom(const RootPlace& r, const Transform& root) {
    return r.made && sameBits(root.localPosition.x, r.at.x) &&
           sameBits(root.localPosition.y, r.at.y) && sameBits(root.localRotation, r.rotation);
  }
  // What position() and rotation() give for the transform, and its root.
  void worldPlace(const Transform& transform, Vec3& position, float& rotation,
                  const Transform*& root);
  static BodyRecord::Indexed indexedFrom(const Transform& transform);
  static bool stillQuiet(const BodyRecord& record, const GameObject& object);
  // Gives the body's Box2D transform its place, if it lags.
  void settle(BodyRecord& record);
  void settleAll();
  const WorldPlace& parentPlace(const Transform& transform) {
    if (lastPlace_ < places_.size() && places_[lastPlace_].transform == &transform) {
      return places_[lastPlace_];
    }
    return findParentPlace(transform);
  }
  const WorldPlace& findParentPlace(const Transform& transform);
  bool boxStepMatters() const;
  bool touchedBefore(const PairKey& key) const {
    return std::binary_search(previous_.begin(), previous_.end(), key);
  }

  std::unique_ptr<b2World> world_;
  // By object id: bodies are visited in the order their objects were made,
  // whatever the memory addresses.
  std::map<uint64_t, BodyRecord> bodies_;
  // The pairs touching at the end of the last step, sorted.
  std::vector<PairKey> previous_;
  CarriedAreas carried_;
  // Any body's type changed since the last step.
  bool anyTypeChanged_ = false;
  // A carried body moved and its transform was left due: Box2D's flag for new
  // contacts, which placing it would have set, waits to be set.
  bool box2dFlagOwed_ = false;
  // Room kept from step to step, so that a step allocates nothing.
  MetPairs current_;
  MetPairs swept_;
  std::vector<Move> moves_;
  std::vector<Placed> dynamic_;
  std::vector<Placed> carriedBodies_;
  std::vector<RootPlace> roots_;
  uint64_t steps_ = 0;
  std::vector<WorldPlace> places_;
  size_t lastPlace_ = 0;
  std::vector<std::pair<b2Fixture*, int32>> found_;
  std::vector<b2AABB> groupBoxes_;
  std::vector<int32> groupChildren_;
  std::vector<Pair> starts_;
  std::vector<Pair> stays_;
  // Box2D looks for new contacts at the start of a step only when a body was
  // placed, a fixture made or a body enabled since the last one; the same
  // flag, for the contacts decided here.
  bool newContacts_ = false;
};

}  // namespace rs::engine
