/*
 * Moves the bodies, then measures the boxes, then tests the objects pair by pair, so that every
 * overlap is judged on places from the same step. An overlapping pair is a start only if neither
 * body's touching set from the step before holds the other object. The new sets gather in the
 * entries and replace the old ones after the last pair, since the tests still read the old ones.
 */
#include "engine/physics3d/step3d.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics3d/body3d.h"

namespace rs::engine {

namespace {

struct Box {
  Vec3 min;
  Vec3 max;
};

struct Entry {
  GameObject* object = nullptr;
  Rigidbody3D* body = nullptr;
  std::vector<Box> boxes;
  std::set<uint64_t> touching;
};

std::vector<Box> boxesOf(const GameObject& o) {
  std::vector<Box> out;
  const Vec3 p = o.transform.position();
  const Vec3 s = o.transform.lossyScale();
  for (const auto& c : o.components()) {
    auto* box = dynamic_cast<BoxCollider3D*>(c.get());
    if (!box || box->isDestroyed() || !box->isEnabled()) continue;
    // With the object at x 10, scale 2, offset 1 and size 3, the centre is 12 and the half width
    // 3: the box runs from 9 to 15.
    const Vec3 centre{p.x + box->offset.x * s.x, p.y + box->offset.y * s.y,
                      p.z + box->offset.z * s.z};
    // A negative scale would otherwise swap min and max; size 1 at scale -2 still gives a half of
    // 1.
    const Vec3 half{std::fabs(box->size.x * s.x) * 0.5f, std::fabs(box->size.y * s.y) * 0.5f,
                    std::fabs(box->size.z * s.z) * 0.5f};
    out.push_back({centre - half, centre + half});
  }
  return out;
}

// Boxes that only share a face do not overlap.
bool overlap(const Box& a, const Box& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y &&
         a.min.z < b.max.z && b.min.z < a.max.z;
}

bool overlap(const Entry& a, const Entry& b) {
  for (const Box& x : a.boxes) {
    for (const Box& y : b.boxes) {
      if (overlap(x, y)) return true;
    }
  }
  return false;
}

bool wasTouching(const Entry& self, const Entry& other) {
  return self.body && self.body->touching().count(other.object->id()) != 0;
}

}  // namespace

void stepPhysics3D(const std::vector<std::shared_ptr<GameObject>>& objects, float dt,
                   std::vector<Contact3D>& starts) {
  std::vector<Entry> entries;
  for (const auto& o : objects) {
    if (o->isDestroyed() || !o->isCreated()) continue;
    Rigidbody3D* body = o->getComponent<Rigidbody3D>();
    if (!o->activeInHierarchy()) {
      // Switched back on while still overlapping, it touches anew.
      if (body) body->setTouching({});
      continue;
    }
    if (body) body->integrate(dt);
    entries.push_back({o.get(), body, {}, {}});
  }
  // Without a body nothing can begin to touch: most scenes stop here.
  if (std::none_of(entries.begin(), entries.end(), [](const Entry& e) { return e.body; })) return;
  // Waits until every body has moved, because a parent later in the list still carries its
  // children along.
  for (Entry& e : entries) e.boxes = boxesOf(*e.object);

  for (size_t i = 0; i < entries.size(); ++i) {
    Entry& a = entries[i];
    if (a.boxes.empty()) continue;
    for (size_t j = i + 1; j < entries.size(); ++j) {
      Entry& b = entries[j];
      if (b.boxes.empty() || (!a.body && !b.body)) continue;
      if (&a.object->transform.root() == &b.object->transform.root()) continue;
      if (!overlap(a, b)) continue;
      // Noted before the check for a start, so a pair that stays in contact is remembered for the
      // next step too.
      a.touching.insert(b.object->id());
      b.touching.insert(a.object->id());
      if (wasTouching(a, b) || wasTouching(b, a)) continue;
      // The lower id comes first whatever the list order: 7 and 3 give 3, 7.
      GameObject* first = a.object->id() < b.object->id() ? a.object : b.object;
      GameObject* second = first == a.object ? b.object : a.object;
      starts.push_back({first->shared_from_this(), second->shared_from_this()});
    }
  }
  for (Entry& e : entries) {
    if (e.body) e.body->setTouching(std::move(e.touching));
  }
}

}  // namespace rs::engine
