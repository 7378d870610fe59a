/*
 * Rebuilds a tree by running the recorded steps in order on a fresh Replay, then resolves its
 * references by path from the new roots and hands the objects to the caller.
 */
#include "engine/scene/build_recipe.h"

#include "engine/core/game_object.h"

namespace rs::engine {

GameObject& BuildRecipe::Replay::object(int32_t index) const {
  return *objects[static_cast<size_t>(index)];
}

Component& BuildRecipe::Replay::component(int32_t object, int32_t index) const {
  return *objects[static_cast<size_t>(object)]->components()[static_cast<size_t>(index)];
}

std::vector<std::shared_ptr<GameObject>> BuildRecipe::replay() const {
  Replay r{{}, LoadContext(file_, content_)};
  for (const Step& step : steps_) step(r);
  r.ctx.objectPath.clear();
  r.ctx.field.clear();
  std::vector<GameObject*> roots;
  roots.reserve(roots_.size());
  for (int32_t i : roots_) roots.push_back(&r.object(i));
  // Comes after all the steps, when every object a path may lead to exists.
  r.ctx.resolveAll([&](const std::string& path) { return objectAtPath(scope_, roots, path); });
  return std::move(r.objects);
}

}  // namespace rs::engine
