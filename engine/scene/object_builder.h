#pragma once

#include <memory>
#include <vector>

#include "engine/scene/load_context.h"
#include "engine/scene/scene_paths.h"

namespace rs::engine {

class BuildRecipe;
class GameObject;

// Builds detached objects from their scene-file form. With a recipe, also
// writes down each step of the build, so that later builds of the same tree
// can replay it (the recipe is whole only when the build returns).
std::vector<std::shared_ptr<GameObject>> buildObjects(const Json& list, LoadContext& ctx,
                                                      PathScope scope,
                                                      BuildRecipe* record = nullptr);

}  // namespace rs::engine
