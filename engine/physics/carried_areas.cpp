#include "engine/physics/carried_areas.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include <algorithm>
#include <cmath>

namespace rs::engine {

namespace {

// How far an area may drift in its root's frame before it is indexed again:
// half of the margin the tree adds around each box, so that a box drifted by
// rounding, or by a slow move of its own, still holds its area.
constexpr float kDrift = 0.5f * b2_aabbExtension;

// `moved` and `turned` bound how far the body's centre and its rotation's
// terms went; an area `reach` from the centre went at most this far.
bool withinDrift(float moved, float turned, float reach) {
  return moved + reach * turned <= kDrift;
}

bool stillHolds(const b2Transform& now, const b2Transform& indexed, float reach) {
  const float moved = std::fabs(now.p.x - indexed.p.x) + std::fabs(now.p.y - indexed.p.y);
  const float turned = std::fabs(now.q.c - indexed.q.c) + std::fabs(now.q.s - indexed.q.s);
  return withinDrift(moved, turned, reach);
}

}  // namespace

CarriedAreas::CarriedAreas() = default;
CarriedAreas::~CarriedAreas() = default;

CarriedAreas::Group& CarriedAreas::groupFor(const void* root) {
  for (auto& g : groups_) {
    if (g->root == root) return *g;
  }
  groups_.push_back(std::make_unique<Group>());
  groups_.back()->root = root;
  return *groups_.back();
}

b2AABB CarriedAreas::inFrame(const b2Transform& frame, const b2AABB& box) {
  const b2Vec2 corners[4] = {box.lowerBound,
                             {box.upperBound.x, box.lowerBound.y},
                             box.upperBound,
                             {box.lowerBound.x, box.upperBound.y}};
  b2AABB out;
  out.lowerBound = out.upperBound = b2MulT(frame, corners[0]);
  for (int i = 1; i < 4; ++i) {
    const b2Vec2 c = b2MulT(frame, corners[i]);
    out.lowerBound = b2Min(out.lowerBound, c);
    out.upperBound = b2Max(out.upperBound, c);
  }
  return out;
}

bool CarriedAreas::follow(Member& member, const void* root, const b2Transform& rootXf,
                          b2Vec2 offset, float turn, uint32_t shapesVersion) {
  if (!member.group || member.group->root != root || member.shapesVersion != shapesVersion) {
    return false;
  }
  // A turn by t moves the sum of a rotation's two terms by at most twice t.
  const float moved = std::fabs(offset.x - member.offset.x) + std::fabs(offset.y - member.offset.y);
  const float turned = 2.0f * std::fabs(turn - member.turn);
  if (!withinDrift(moved, turned, member.reach)) return false;
  member.group->xf = rootXf;
  return true;
}

void CarriedAreas::place(Member& member, void* owner, const void* root, const b2Transform& rootXf,
                         const b2Body& body, uint32_t shapesVersion, b2Vec2 offset, float turn) {
  const b2Transform inRoot = b2MulT(rootXf, body.GetTransform());
  if (member.group && member.group->root == root && member.shapesVersion == shapesVersion &&
      stillHolds(inRoot, member.inRoot, member.reach)) {
    member.group->xf = rootXf;
    return;
  }
  // Out of its old group first: a group left empty goes.
  remove(member);
  Group& group = groupFor(root);
  group.xf = rootXf;
  member.group = &group;
  ++group.members;
  member.inRoot = inRoot;
  member.shapesVersion = shapesVersion;
  member.offset = offset;
  member.turn = turn;
  member.reach = 0.0f;
  b2Transform identity;
  identity.SetIdentity();
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      member.areas.push_back({owner, const_cast<b2Fixture*>(f), child});
      b2AABB own;
      f->GetShape()->ComputeAABB(&own, identity, child);
      const float x = std::max(std::fabs(own.lowerBound.x), std::fabs(own.upperBound.x));
      const float y = std::max(std::fabs(own.lowerBound.y), std::fabs(own.upperBound.y));
      member.reach = std::max(member.reach, x + y);
    }
  }
  // The areas are all in place before the tree points at them.
  for (const Area& a : member.areas) {
    b2AABB box;
    a.fixture->GetShape()->ComputeAABB(&box, inRoot, a.child);
    const int32 proxy = group.tree.CreateProxy(box, const_cast<Area*>(&a));
    member.proxies.push_back(proxy);
    const b2AABB& fat = group.tree.GetFatAABB(proxy);
    if (group.bounded) {
      group.bound.Combine(fat);
    } else {
      group.bound = fat;
      group.bounded = true;
    }
  }
  if (group.bounded) {
    group.centre = group.bound.GetCenter();
    // The margin covers the rounding of the centre's turn into the world.
    group.reach = group.bound.GetExtents().Length() + b2_linearSlop;
  }
}

void CarriedAreas::remove(Member& member) {
  if (!member.group) return;
  Group* group = member.group;
  for (const int32 proxy : member.proxies) group->tree.DestroyProxy(proxy);
  member.proxies.clear();
  member.areas.clear();
  member.group = nullptr;
  if (--group->members == 0) {
    std::erase_if(groups_, [group](const auto& g) { return g.get() == group; });
  }
}

}  // namespace rs::engine
