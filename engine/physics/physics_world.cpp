#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "engine/time/clock.h"

namespace rs::engine {

namespace {

// Longest move tested in one piece when a body is swept from its old to its
// new position: well under the smallest trigger thickness the game uses.
constexpr float kSweepPiece = 0.05f;

// Roots' places kept beyond this many are pruned to those of the last step.
constexpr size_t kKeptRoots = 64;

GameObject* ownerOf(b2Fixture* f) {
  return reinterpret_cast<GameObject*>(f->GetUserData().pointer);
}

PhysicsWorld::Pair sharedPair(GameObject& a, GameObject& b) {
  return {a.shared_from_this(), b.shared_from_this()};
}

// The area Box2D finds when it weighs the polygon, worked out as it does it
// (triangles from the first corner, in floats), against the least it takes.
bool hasArea(const b2PolygonShape& shape) {
  const b2Vec2 s = shape.m_vertices[0];
  float area = 0.0f;
  for (int32 i = 0; i < shape.m_count; ++i) {
    const b2Vec2 e1 = shape.m_vertices[i] - s;
    const b2Vec2 e2 = (i + 1 < shape.m_count ? shape.m_vertices[i + 1] : shape.m_vertices[0]) - s;
    area += 0.5f * b2Cross(e1, e2);
  }
  return area > b2_epsilon;
}

bool sameTree(GameObject& x, GameObject& y) {
  return &x.transform.root() == &y.transform.root();
}

// The overlap test of a Box2D sensor contact between the two areas, with the
// contact's own order of its two sides: Box2D pairs an edge or a chain only
// with a circle or a polygon, and puts it first, and a polygon before a
// circle. Two areas of one kind keep the order given (for two circles the
// test is the same either way).
bool overlapAsContact(const b2Fixture& a, int32 childA, const b2Transform& xfA, const b2Fixture& b,
                      int32 childB, const b2Transform& xfB) {
  auto rank = [](b2Shape::Type t) {
    return t == b2Shape::e_edge || t == b2Shape::e_chain ? 2 : t == b2Shape::e_polygon ? 1 : 0;
  };
  const int ra = rank(a.GetType());
  const int rb = rank(b.GetType());
  if (ra == 2 && rb == 2) return false;
  if (ra < rb) return b2TestOverlap(b.GetShape(), childB, a.GetShape(), childA, xfB, xfA);
  return b2TestOverlap(a.GetShape(), childA, b.GetShape(), childB, xfA, xfB);
}

// Two areas whose boxes stand this far apart cannot overlap: a box holds its
// shape with its skin, and Box2D's distance between two shapes is never
// shorter than the true one, which is at least the gap between the boxes.
// The margin is far above any rounding of the two, so a test left out for
// it would have said no.
bool apart(const b2AABB& a, const b2AABB& b) {
  constexpr float kMargin = b2_linearSlop;
  return a.lowerBound.x > b.upperBound.x + kMargin || b.lowerBound.x > a.upperBound.x + kMargin ||
         a.lowerBound.y > b.upperBound.y + kMargin || b.lowerBound.y > a.upperBound.y + kMargin;
}

// Asks the broad phase itself rather than b2World::QueryAABB: that one names
// only the fixture, once for every child proxy met, so a ring's 64-segment rim
// came back many times and each time all 64 segments were tested. Here each
// hit names the child, and only children whose box meets the swept box are
// tested. Their boxes are Box2D's fattened ones, so no child that could touch
// is left out.
class ChildCollector {
 public:
  ChildCollector(const b2BroadPhase& broadPhase, std::vector<std::pair<b2Fixture*, int32>>& found)
      : broadPhase_(broadPhase), found_(found) {}
  bool QueryCallback(int32 proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
    found_.emplace_back(proxy->fixture, proxy->childIndex);
    return true;
  }

 private:
  const b2BroadPhase& broadPhase_;
  std::vector<std::pair<b2Fixture*, int32>>& found_;
};

}  // namespace

bool PhysicsWorld::MetPairs::contains(const PairKey& key) const {
  const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                   [](const Met& m, const PairKey& k) { return m.key < k; });
  return it != pairs_.end() && it->key == key;
}

// A pair already met keeps its first meeting, as a map's emplace would.
void PhysicsWorld::MetPairs::add(const PairKey& key, GameObject& x, GameObject& y) {
  const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                   [](const Met& m, const PairKey& k) { return m.key < k; });
  if (it != pairs_.end() && it->key == key) return;
  GameObject* lower = x.id() < y.id() ? &x : &y;
  GameObject* upper = lower == &x ? &y : &x;
  pairs_.insert(it, Met{key, lower, upper});
}

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::attach(GameObject& object) {
  if (bodies_.count(object.id())) {
    refresh(object);
    return;
  }
  bool hasCollider = false;
  for (const auto& c : object.components()) {
    if (!c->isDestroyed() && dynamic_cast<Collider2D*>(c.get())) hasCollider = true;
  }
  if (!hasCollider) return;
  BodyRecord& record = bodies_[object.id()];
  record.enabled = object.activeInHierarchy();
  b2BodyDef def;
  def.type = object.getComponent<Rigidbody2D>() ? b2_dynamicBody : b2_kinematicBody;
  const Vec3 p = object.transform.position();
  def.position.Set(p.x, p.y);
  def.angle = degToRad(object.transform.rotation());
  def.gravityScale = 0.0f;
  def.fixedRotation = true;
  def.allowSleep = false;
  def.awake = true;
  def.enabled = record.enabled && def.type == b2_dynamicBody;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
  record.object = object.weak_from_this();
  record.live = &object;
  record.body = world_->CreateBody(&def);
  record.lastPosition = {p.x, p.y};
  record.lastRotation = object.transform.rotation();
  createFixtures(record, object);
  syncBroadPhase(record);
}

bool PhysicsWorld::inPlay(const b2Body& body) const {
  return reinterpret_cast<const BodyRecord*>(const_cast<b2Body&>(body).GetUserData().pointer)
      ->enabled;
}

// Box2D's broad phase holds a body that takes part in contacts and moves by
// itself; the others' areas are carried (CarriedAreas).
void PhysicsWorld::syncBroadPhase(BodyRecord& record) {
  const bool wanted = record.enabled && record.body->GetType() == b2_dynamicBody &&
                      record.body->GetFixtureList() != nullptr;
  if (record.body->IsEnabled() != wanted) record.body->SetEnabled(wanted);
}

void PhysicsWorld::setEnabled(BodyRecord& record, bool enabled) {
  if (record.enabled == enabled) return;
  record.quiet = false;
  settle(record);
  record.enabled = enabled;
  if (!enabled) carried_.remove(record.carried);
  syncBroadPhase(record);
  if (!enabled) return;
  newContacts_ = true;
  // Box2D looks for new contacts at its next step when a body is enabled. A
  // kinematic body stays out of its broad phase: placing it where it is sets
  // the same flag, for the dynamic bodies' contacts among themselves.
  if (!record.body->IsEnabled()) {
    record.body->SetTransform(record.body->GetPosition(), record.body->GetAngle());
  }
}

void PhysicsWorld::setType(BodyRecord& record, b2BodyType type) {
  if (record.body->GetType() == type) return;
  record.quiet = false;
  settle(record);
  record.body->SetType(type);
  record.typeChanged = true;
  anyTypeChanged_ = true;
  if (type == b2_dynamicBody) carried_.remove(record.carried);
  syncBroadPhase(record);
}

void PhysicsWorld::componentsAdded(GameObject& object, const std::vector<Component*>& fresh) {
  for (Component* c : fresh) {
    if (dynamic_cast<Collider2D*>(c) || dynamic_cast<Rigidbody2D*>(c)) {
      attach(object);
      return;
    }
  }
}

void PhysicsWorld::step(const std::vector<std::shared_ptr<GameObject>>& objects, float /*seconds*/,
                        std::vector<Touch>& touches) {
  starts_.clear();
  stays_.clear();
  step(objects, starts_, stays_);
  for (auto& p : starts_) touches.push_back({std::move(p.a), std::move(p.b), Contact::Start});
  for (auto& p : stays_) touches.push_back({std::move(p.a), std::move(p.b), Contact::Stay});
  starts_.clear();
  stays_.clear();
}

void PhysicsWorld::createFixtures(BodyRecord& record, GameObject& object) {
  ++record.shapesVersion;
  const Vec3 s = object.transform.lossyScale();
  const float sx = std::fabs(s.x);
  const float sy = std::fabs(s.y);
  auto add = [&](const b2Shape& shape, float density = 1.0f) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = true;
    fd.density = density;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&object);
    record.body->CreateFixture(&fd);
    newContacts_ = true;
  };
  for (const auto& c : object.components()) {
    if (c->isDestroyed()) continue;
    if (auto* circle = componentAs<CircleCollider2D>(c.get())) {
      b2CircleShape shape;
      shape.m_radius = std::max(circle->radius * std::max(sx, sy), 0.001f);
      shape.m_p.Set(circle->offset.x * sx, circle->offset.y * sy);
      add(shape);
    } else if (auto* box = componentAs<BoxCollider2D>(c.get())) {
      b2PolygonShape shape;
      shape.SetAsBox(std::max(box->size.x * sx * 0.5f, 0.001f),
                     std::max(box->size.y * sy * 0.5f, 0.001f),
                     b2Vec2(box->offset.x * sx, box->offset.y * sy), degToRad(box->angle));
      // Box2D aborts the process when it weighs a moving body's box whose
      // corners, far from the body for their size, round onto one another.
      // Such a box is weightless; its area still touches as it is placed.
      add(shape, hasArea(shape) ? 1.0f : 0.0f);
    } else if (auto* edge = componentAs<EdgeCollider2D>(c.get())) {
      // Box2D aborts the process on a chain with two neighbours closer than
      // its linear slop (a loop's closing point counts as the first one's
      // neighbour): such points are one point here.
      const float tooClose = b2_linearSlop * b2_linearSlop;
      std::vector<b2Vec2> pts;
      for (const Vec2& q : edge->points) {
        const b2Vec2 v((q.x + edge->offset.x) * sx, (q.y + edge->offset.y) * sy);
        if (!pts.empty() && b2DistanceSquared(pts.back(), v) <= tooClose) continue;
        pts.push_back(v);
      }
      if (edge->loop) {
        while (pts.size() > 1 && b2DistanceSquared(pts.back(), pts.front()) <= tooClose) {
          pts.pop_back();
        }
      }
      if (edge->loop && pts.size() >= 3) {
        b2ChainShape shape;
        shape.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
        add(shape);
      } else if (pts.size() >= 2) {
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
          b2EdgeShape shape;
          shape.SetTwoSided(pts[i], pts[i + 1]);
          add(shape);
        }
      }
    }
  }
}

void PhysicsWorld::detach(GameObject& object) {
  auto it = bodies_.find(object.id());
  if (it == bodies_.end()) return;
  // Its place may owe Box2D the flag for new contacts.
  settle(it->second);
  carried_.remove(it->second.carried);
  world_->DestroyBody(it->second.body);
  const uint64_t id = object.id();
  std::erase_if(previous_, [id](const PairKey& k) { return k.first == id || k.second == id; });
  bodies_.erase(it);
}

void PhysicsWorld::refresh(GameObject& object) {
  auto it = bodies_.find(object.id());
  if (it == bodies_.end()) return;
  BodyRecord& r = it->second;
  r.quiet = false;
  // Fixtures are weighed where the body stands.
  settle(r);
  setType(r, object.getComponent<Rigidbody2D>() ? b2_dynamicBody : b2_kinematicBody);
  carried_.remove(r.carried);
  while (b2Fixture* f = r.body->GetFixtureList()) r.body->DestroyFixture(f);
  createFixtures(r, object);
  syncBroadPhase(r);
}

void PhysicsWorld::collectCarried(const b2AABB& box,
                                  std::vector<std::pair<b2Fixture*, int32>>& found) const {
  carried_.query(
      box, [&](const CarriedAreas::Area& area) { found.emplace_back(area.fixture, area.child); });
}

// The contacts of a dynamic body with carried areas, as Box2D's step would
// find them: a contact exists wherever the two boxes meet, except just after
// either body changed type when no body was placed, enabled or given a
// fixture since the last step (Box2D finds it again only at the end of the
// step then), and it touches when the sensor test says so.
void PhysicsWorld::carriedContacts(BodyRecord& record, GameObject& object, MetPairs& current) {
  const b2Transform& xf = record.body->GetTransform();
  for (const b2Fixture* mine = record.body->GetFixtureList(); mine; mine = mine->GetNext()) {
    for (int32 child = 0; child < mine->GetShape()->GetChildCount(); ++child) {
      carried_.query(*mine->GetShape(), child, xf, [&](const CarriedAreas::Area& area) {
        auto* other = static_cast<BodyRecord*>(area.owner);
        if (!newContacts_ && (record.typeChanged || other->typeChanged)) return;
        GameObject* otherObject = ownerOf(area.fixture);
        if (!otherObject || otherObject == &object || sameTree(object, *otherObject)) return;
        if (object.isDestroyed() || otherObject->isDestroyed()) return;
        const PairKey key = std::minmax(object.id(), otherObject->id());
        if (current.contains(key)) return;
        settle(*other);
        if (overlapAsContact(*mine, child, xf, *area.fixture, area.child,
                             other->body->GetTransform())) {
          current.add(key, object, *otherObject);
        }
      });
    }
  }
}

void PhysicsWorld::sweep(BodyRecord& record, GameObject& object, Vec2 from, Vec2 to, float rotation,
                         MetPairs& touched) {
  const Vec2 d = to - from;
  const float dist = d.length();
  if (dist <= kSweepPiece) return;
  const int pieces = static_cast<int>(std::ceil(dist / kSweepPiece));
  b2Vec2 lo(0.0f, 0.0f);
  b2Vec2 hi(0.0f, 0.0f);
  bool first = true;
  const b2Transform atOrigin(b2Vec2(0.0f, 0.0f), b2Rot(degToRad(rotation)));
  for (b2Fixture* f = record.body->GetFixtureList(); f; f = f->GetNext()) {
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      b2AABB local;
      f->GetShape()->ComputeAABB(&local, atOrigin, child);
      lo = first ? local.lowerBound : b2Min(lo, local.lowerBound);
      hi = first ? local.upperBound : b2Max(hi, local.upperBound);
      first = false;
    }
  }
  b2AABB box;
  box.lowerBound.Set(std::min(from.x, to.x) + lo.x, std::min(from.y, to.y) + lo.y);
  box.upperBound.Set(std::max(from.x, to.x) + hi.x, std::max(from.y, to.y) + hi.y);
  const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
  std::vector<std::pair<b2Fixture*, int32>>& found = found_;
  found.clear();
  ChildCollector collector(broadPhase, found);
  broadPhase.Query(&collector, box);
  collectCarried(box, found);
  // Grouped by fixture, so each other fixture is decided once over its children.
  std::sort(found.begin(), found.end());
  const b2Rot rot(degToRad(rotation));
  for (size_t begin = 0; begin < found.size();) {
    b2Fixture* other = found[begin].first;
    size_t end = begin + 1;
    while (end < found.size() && found[end].first == other) ++end;
    const size_t groupBegin = begin;
    begin = end;
    GameObject* otherObject = ownerOf(other);
    if (!otherObject || otherObject == &object || !inPlay(*other->GetBody())) continue;
    if (sameTree(object, *otherObject)) continue;
    const PairKey key = std::minmax(object.id(), otherObject->id());
    if (touched.contains(key) || current_.contains(key)) continue;
    settle(*reinterpret_cast<BodyRecord*>(other->GetBody()->GetUserData().pointer));
    const b2Transform& otherXf = other->GetBody()->GetTransform();
    // A child apart from the whole swept box is apart from every piece of it
    // (each piece's box lies in it, to within rounding far below the margin).
    groupBoxes_.clear();
    groupChildren_.clear();
    for (size_t g = groupBegin; g < end; ++g) {
      b2AABB childBox;
      other->GetShape()->ComputeAABB(&childBox, otherXf, found[g].second);
      if (apart(box, childBox)) continue;
      groupBoxes_.push_back(childBox);
      groupChildren_.push_back(found[g].second);
    }
    if (groupChildren_.empty()) continue;
    bool hit = false;
    for (int i = 1; i < pieces && !hit; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(pieces);
      const b2Transform xf(b2Vec2(from.x + d.x * t, from.y + d.y * t), rot);
      for (b2Fixture* mine = record.body->GetFixtureList(); mine && !hit; mine = mine->GetNext()) {
        for (int32 ca = 0; ca < mine->GetShape()->GetChildCount() && !hit; ++ca) {
          b2AABB mineBox;
          mine->GetShape()->ComputeAABB(&mineBox, xf, ca);
          for (size_t g = 0; g < groupChildren_.size() && !hit; ++g) {
            if (apart(mineBox, groupBoxes_[g])) continue;
            hit = b2TestOverlap(mine->GetShape(), ca, other->GetShape(), groupChildren_[g], xf,
                                otherXf);
          }
        }
      }
    }
    if (hit) touched.add(key, object, *otherObject);
  }
}

// What position() and rotation() give for a parent, with its turn, worked
// out once a step however many bodies it carries. Bodies come mostly in runs
// of siblings, so the last parent asked is tried first.
const PhysicsWorld::WorldPlace& PhysicsWorld::findParentPlace(const Transform& transform) {
  for (size_t i = 0; i < places_.size(); ++i) {
    if (places_[i].transform == &transform) {
      lastPlace_ = i;
      return places_[i];
    }
  }
  WorldPlace w{&transform, transform.localPosition, transform.localRotation, transform.localScale};
  if (const Transform* parent = transform.parent()) {
    const WorldPlace& up = parentPlace(*parent);
    w.position = transform.positionUnder(up.position, up.turn, up.scale);
    w.rotation = up.rotation + transform.localRotation;
    w.scale = {up.scale.x * transform.localScale.x, up.scale.y * transform.localScale.y,
               up.scale.z * transform.localScale.z};
  }
  w.turn = turnOf(w.rotation);
  places_.push_back(w);
  lastPlace_ = places_.size() - 1;
  return places_.back();
}

// Every body carried by one root is placed with the root's transform, made
// from the root's own fields. It is kept from step to step with the fields
// it was made from (bit for bit: a rotation of -0 turns otherwise than one
// of 0) and made again only when they change: most roots are areas that never
// move, and the ring's is made once a step for all it carries.
const PhysicsWorld::RootPlace& PhysicsWorld::makeRootPlace(const Transform& root, uint32_t& slot) {
  if (slot >= roots_.size() || roots_[slot].root != &root) {
    slot = 0;
    while (slot < roots_.size() && roots_[slot].root != &root) ++slot;
    if (slot == roots_.size()) roots_.push_back({&root});
  }
  RootPlace& r = roots_[slot];
  r.usedInStep = steps_;
  if (!madeFrom(r, root)) {
    const Vec3 at = root.localPosition;
    r.made = true;
    r.at = {at.x, at.y};
    r.rotation = root.localRotation;
    r.xf = b2Transform(b2Vec2(at.x, at.y), b2Rot(degToRad(r.rotation)));
  }
  return r;
}

// The same sums as position() and rotation().
void PhysicsWorld::worldPlace(const Transform& transform, Vec3& position, float& rotation,
                              const Transform*& root) {
  const Transform* parent = transform.parent();
  if (!parent) {
    position = transform.localPosition;
    rotation = transform.localRotation;
    root = &transform;
    return;
  }
  const WorldPlace& up = parentPlace(*parent);
  position = transform.positionUnder(up.position, up.turn, up.scale);
  rotation = up.rotation + transform.localRotation;
  while (parent->parent()) parent = parent->parent();
  root = parent;
}

PhysicsWorld::BodyRecord::Indexed PhysicsWorld::indexedFrom(const Transform& transform) {
  BodyRecord::Indexed i;
  const Transform* parent = transform.parent();
  if (parent && parent->parent()) return i;
  i.known = true;
  i.parent = parent;
  if (parent) {
    i.x = transform.localPosition.x;
    i.y = transform.localPosition.y;
    i.rotation = transform.localRotation;
    i.parentScaleX = parent->localScale.x;
    i.parentScaleY = parent->localScale.y;
  }
  return i;
}

// A carried root that stands as it stood at its last step, with the same
// components, state and shapes: the step would find it where it was, place
// it there and index it as it is, so it is left as it is.
bool PhysicsWorld::stillQuiet(const BodyRecord& record, const GameObject& object) {
  if (!record.quiet || !record.enabled || object.componentsVersion() != record.quietComponents) {
    return false;
  }
  const Transform& t = object.transform;
  return !t.parent() && !record.body->IsAwake() &&
         sameBits(t.localPosition.x, record.lastPosition.x) &&
         sameBits(t.localPosition.y, record.lastPosition.y) &&
         sameBits(t.localRotation, record.lastRotation);
}

// What the step would have done when the body moved: the same call with the
// same place, later.
void PhysicsWorld::settle(BodyRecord& record) {
  if (!record.placeDue) return;
  record.placeDue = false;
  box2dFlagOwed_ = false;
  record.body->SetTransform(b2Vec2(record.lastPosition.x, record.lastPosition.y),
                            degToRad(record.lastRotation));
}

void PhysicsWorld::settleAll() {
  for (auto& [key, record] : bodies_) settle(record);
}

// Box2D's step finds the contacts of the bodies in its broad phase among
// themselves; a body never meets its own fixtures. With fewer than two there,
// the step has nothing to do but run its timers and move no one: nothing
// here has a velocity, and a lone body comes back where it was placed, unless
// its mass centre is off its origin, when Box2D works its place out again
// from that centre (rounded anew). The flag for new contacts the step would
// clear, and the moves it would take in, are set again by whatever puts a
// second body there, so the next step finds the same contacts.
bool PhysicsWorld::boxStepMatters() const {
  int32_t inBroadPhase = 0;
  for (const Placed& d : dynamic_) {
    const b2Body& body = *d.record->body;
    if (!body.IsEnabled()) continue;
    if (++inBroadPhase >= 2) return true;
    const b2Vec2& centre = body.GetLocalCenter();
    if (centre.x != 0.0f || centre.y != 0.0f) return true;
  }
  return false;
}

void PhysicsWorld::step(const std::vector<std::shared_ptr<GameObject>>& /*objects*/,
                        std::vector<Pair>& starts, std::vector<Pair>& stays) {
  MetPairs& swept = swept_;
  MetPairs& current = current_;
  swept.clear();
  current.clear();
  moves_.clear();
  dynamic_.clear();
  carriedBodies_.clear();
  ++steps_;
  places_.clear();
  lastPlace_ = 0;
  for (auto& [key, record] : bodies_) {
    if (record.object.expired()) continue;
    GameObject* object = record.live;
    const bool active = object->activeInHierarchy() && !object->isDestroyed();
    if (active && stillQuiet(record, *object)) continue;
    record.quiet = false;
    if (record.enabled != active) setEnabled(record, active);
    if (!active) continue;
    Rigidbody2D* rb = record.rigidbody.of(*object);
    const b2BodyType type = rb ? b2_dynamicBody : b2_kinematicBody;
    if (record.body->GetType() != type) setType(record, type);
    Vec3 p;
    float rot = 0.0f;
    const Transform* root = nullptr;
    worldPlace(object->transform, p, rot, root);
    Vec2 target{p.x, p.y};
    if (rb) {
      if (auto move = rb->takePendingMove()) {
        moves_.push_back({&record, object, target, *move, rot});
        target = *move;
        object->transform.setPosition({target.x, target.y, p.z});
        // What was worked out under it no longer holds.
        places_.clear();
        lastPlace_ = 0;
      }
    }
    if (!(target == record.lastPosition) || rot != record.lastRotation) {
      record.lastPosition = target;
      record.lastRotation = rot;
      newContacts_ = true;
      if (rb) {
        record.body->SetTransform(b2Vec2(target.x, target.y), degToRad(rot));
      } else {
        record.placeDue = true;
        box2dFlagOwed_ = true;
      }
    }
    // Only a body that moves by itself needs the solver: a kinematic one is
    // placed by its transform, and its contacts with an awake body are
    // updated all the same. Left awake, each would be an island of its own.
    if (rb) {
      record.body->SetAwake(true);
    } else if (record.body->IsAwake()) {
      record.body->SetAwake(false);
    }
    (rb ? dynamic_ : carriedBodies_).push_back({&record, object, root});
    if (!rb && root == &object->transform) {
      record.quiet = true;
      record.quietComponents = object->componentsVersion();
    }
  }
  // A body that stands where it was indexed in its root's frame only takes
  // the root's place; the others are placed and indexed again. One made of
  // the same fields as when it was indexed stands there without a measure.
  for (const Placed& k : carriedBodies_) {
    BodyRecord& record = *k.record;
    const Transform& root = *k.root;
    const RootPlace& r = rootPlace(root, record.rootSlot);
    if (record.indexed.known && indexedFrom(k.object->transform) == record.indexed &&
        carried_.keep(record.carried, &root, r.xf, record.shapesVersion)) {
      continue;
    }
    const b2Vec2 offset =
        b2MulT(r.xf.q, b2Vec2(record.lastPosition.x - r.at.x, record.lastPosition.y - r.at.y));
    const float turn = degToRad(record.lastRotation - r.rotation);
    if (carried_.follow(record.carried, &root, r.xf, offset, turn, record.shapesVersion)) continue;
    settle(record);
    carried_.place(record.carried, &record, &root, r.xf, *record.body, record.shapesVersion, offset,
                   turn);
    record.indexed = indexedFrom(k.object->transform);
  }
  // The places of roots gone or moved away from their bodies go, now and then.
  if (roots_.size() > kKeptRoots) {
    std::erase_if(roots_, [this](const RootPlace& r) { return r.usedInStep != steps_; });
  }

  // Decided before the step, on the transforms its contacts would be tested with.
  for (const Placed& d : dynamic_) carriedContacts(*d.record, *d.object, current);

  // Sweep after every body is in place, so that a fast body is tested against
  // where the others are during this step. A pair that touches where the body
  // ends its move needs no sweep: the touch is what counts.
  for (const Move& m : moves_) sweep(*m.record, *m.object, m.from, m.to, m.rotation, swept);

  if (boxStepMatters()) {
    // Box2D looks for new contacts first when a body was placed since its
    // last step; one due body placed now sets that as the others would have.
    if (box2dFlagOwed_) {
      for (auto& [key, record] : bodies_) {
        if (record.placeDue) {
          settle(record);
          break;
        }
      }
    }
    world_->Step(kPhysicsStepSeconds, 1, 1);
  } else {
    // The moves of a lone ball wait in Box2D's broad phase for its next
    // search for new contacts, and each removal of a body looks through all
    // of them: searched now, as the step would have, they stay few. A body
    // finds nothing with its own fixtures.
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
  }
  newContacts_ = false;
  if (anyTypeChanged_) {
    for (auto& [key, record] : bodies_) record.typeChanged = false;
    anyTypeChanged_ = false;
  }

  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    GameObject* a = ownerOf(c->GetFixtureA());
    GameObject* b = ownerOf(c->GetFixtureB());
    if (!a || !b || a == b || sameTree(*a, *b)) continue;
    if (a->isDestroyed() || b->isDestroyed()) continue;
    current.add(std::minmax(a->id(), b->id()), *a, *b);
  }
  for (const Met& m : current.pairs()) {
    (touchedBefore(m.key) ? stays : starts).push_back(sharedPair(*m.a, *m.b));
  }
  for (const Met& m : swept.pairs()) {
    if (!current.contains(m.key) && !touchedBefore(m.key)) starts.push_back(sharedPair(*m.a, *m.b));
  }
  previous_.clear();
  // A pair met only along a sweep counts as touching for the next step too, so
  // that two bodies flying close together do not start again every step.
  for (const Met& m : current.pairs()) previous_.push_back(m.key);
  for (const Met& m : swept.pairs()) {
    if (!current.contains(m.key)) previous_.push_back(m.key);
  }
  std::sort(previous_.begin(), previous_.end());
}

}  // namespace rs::engine
