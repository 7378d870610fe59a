#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;

namespace rs::engine {

// The areas of bodies that move only with the tree that carries them (a
// turning ring's rim, its pins and the balls stuck to it), indexed in the
// frame of that tree's root. There they stand still however the root turns,
// so a turning ring costs the index nothing; an area is indexed again only
// when it moves in its root's frame, changes root or changes shape.
//
// The index only chooses which areas may touch: the caller decides each one
// with the areas' own world transforms, as Box2D would.
class CarriedAreas {
 public:
  struct Area {
    void* owner = nullptr;  // what the caller gave `place`
    b2Fixture* fixture = nullptr;
    int32 child = 0;
  };
  struct Group;
  // One body's place in the index; kept by the caller, one per body.
  struct Member {
    Group* group = nullptr;
    std::vector<Area> areas;
    std::vector<int32> proxies;
    b2Transform inRoot;
    float reach = 0.0f;
    uint32_t shapesVersion = 0;
    // Where the body stood in its root's frame when last indexed, as the
    // caller's `follow` measures it.
    b2Vec2 offset{0.0f, 0.0f};
    float turn = 0.0f;  // radians
  };

  CarriedAreas();
  ~CarriedAreas();
  CarriedAreas(const CarriedAreas&) = delete;
  CarriedAreas& operator=(const CarriedAreas&) = delete;

  // Indexes the body's areas under `root`, whose world transform this step is
  // `rootXf`, unless they are indexed there already as they stand.
  // `shapesVersion` changes whenever the body's fixtures are made anew;
  // `offset` and `turn` are kept for `follow` to measure drift against.
  void place(Member& member, void* owner, const void* root, const b2Transform& rootXf,
             const b2Body& body, uint32_t shapesVersion, b2Vec2 offset, float turn);
  // Like `place`, for a caller that has not placed the body's Box2D transform:
  // when the body, at `offset` and turned by `turn` (radians) in the root's
  // frame, is indexed under `root` with these shapes and has not drifted
  // since, the root's place is taken and true returned. Otherwise nothing
  // changes and the caller places the body and calls `place`, giving the same
  // measures.
  bool follow(Member& member, const void* root, const b2Transform& rootXf, b2Vec2 offset,
              float turn, uint32_t shapesVersion);
  // For a caller that knows the body has not moved in its root's frame since
  // it was indexed there: takes the root's place and returns true when the
  // body is indexed under `root` with these shapes.
  bool keep(Member& member, const void* root, const b2Transform& rootXf, uint32_t shapesVersion);
  void remove(Member& member);

  // Calls `found(area)` for every area whose (fattened) box may meet `box`,
  // given in world coordinates, as of the last `place` of each root.
  template <class F>
  void query(const b2AABB& box, F&& found) const;
  // The same for the areas that may meet the shape's child at `xf` (world):
  // its box is taken in each root's frame, where it is no larger than the
  // shape, instead of a world box turned into that frame.
  template <class F>
  void query(const b2Shape& shape, int32 child, const b2Transform& xf, F&& found) const;

 private:
  template <class F>
  struct Visitor {
    const b2DynamicTree* tree;
    F* found;
    bool QueryCallback(int32 proxy) {
      (*found)(*static_cast<const Area*>(tree->GetUserData(proxy)));
      return true;
    }
  };
  Group& groupFor(const void* root);
  static b2AABB inFrame(const b2Transform& frame, const b2AABB& box);

  std::vector<std::unique_ptr<Group>> groups_;
};

struct CarriedAreas::Group {
  const void* root = nullptr;
  b2Transform xf;
  b2DynamicTree tree;
  int32 members = 0;
  // A circle in the root's frame holding every box the tree was given (it
  // only grows while the group lives): a query far from it is far from
  // every area, and skips the tree. Most queries are a ball far from most
  // groups, each area that never moves being a group of its own.
  b2AABB bound;
  bool bounded = false;
  b2Vec2 centre{0.0f, 0.0f};
  float reach = 0.0f;
};

namespace carried_detail {
// Whether the box stands farther than `reach` from the point.
inline bool farFrom(const b2AABB& box, const b2Vec2& point, float reach) {
  const float dx = std::max({box.lowerBound.x - point.x, point.x - box.upperBound.x, 0.0f});
  const float dy = std::max({box.lowerBound.y - point.y, point.y - box.upperBound.y, 0.0f});
  return dx * dx + dy * dy > reach * reach;
}
}  // namespace carried_detail

inline bool CarriedAreas::keep(Member& member, const void* root, const b2Transform& rootXf,
                               uint32_t shapesVersion) {
  if (!member.group || member.group->root != root || member.shapesVersion != shapesVersion) {
    return false;
  }
  member.group->xf = rootXf;
  return true;
}

template <class F>
void CarriedAreas::query(const b2AABB& box, F&& found) const {
  for (const auto& g : groups_) {
    if (carried_detail::farFrom(box, b2Mul(g->xf, g->centre), g->reach)) continue;
    Visitor<std::remove_reference_t<F>> visitor{&g->tree, &found};
    g->tree.Query(&visitor, inFrame(g->xf, box));
  }
}

template <class F>
void CarriedAreas::query(const b2Shape& shape, int32 child, const b2Transform& xf,
                         F&& found) const {
  b2AABB world;
  shape.ComputeAABB(&world, xf, child);
  for (const auto& g : groups_) {
    if (carried_detail::farFrom(world, b2Mul(g->xf, g->centre), g->reach)) continue;
    Visitor<std::remove_reference_t<F>> visitor{&g->tree, &found};
    b2AABB box;
    shape.ComputeAABB(&box, b2MulT(g->xf, xf), child);
    g->tree.Query(&visitor, box);
  }
}

}  // namespace rs::engine
