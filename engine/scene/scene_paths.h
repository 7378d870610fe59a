#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rs::engine {

class GameObject;

// In a scene, reference paths start at the scene's roots ("Ring/Surface"); in
// a template they start at the template's root, which is ".".
enum class PathScope { Scene, Template };

// The object a reference path names among the roots of one build, or nullptr.
GameObject* objectAtPath(PathScope scope, const std::vector<GameObject*>& roots,
                         const std::string& path);

}  // namespace rs::engine
