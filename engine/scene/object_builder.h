#pragma once

#include <memory>
#include <vector>

#include "engine/scene/load_context.h"

namespace rs::engine {

class GameObject;

// Builds detached objects from their scene-file form. In a scene, reference
// paths start at the scene's roots ("Ring/Surface"); in a template they start
// at the template's root, which is ".".
enum class PathScope { Scene, Template };

std::vector<std::shared_ptr<GameObject>> buildObjects(const Json& list, LoadContext& ctx,
                                                      PathScope scope);

}  // namespace rs::engine
