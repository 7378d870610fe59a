/*
 * Resolves slash-separated paths by walking down the object tree one name at a time. Template
 * paths start at the first root's children, scene paths at the root names.
 */
#include "engine/scene/scene_paths.h"

#include "engine/core/game_object.h"

namespace rs::engine {

namespace {

GameObject* childByPath(GameObject& from, const std::string& path) {
  GameObject* at = &from;
  size_t start = 0;
  // With <=, an empty path or a trailing slash still yields one empty part, which must match a
  // child's name.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    GameObject* next = nullptr;
    for (Transform* c : at->transform.children()) {
      if (c->gameObject().name == part) {
        next = &c->gameObject();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

}  // namespace

GameObject* objectAtPath(PathScope scope, const std::vector<GameObject*>& roots,
                         const std::string& path) {
  if (roots.empty()) return nullptr;
  if (scope == PathScope::Template) {
    if (path == ".") return roots.front();
    return childByPath(*roots.front(), path);
  }
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (GameObject* r : roots) {
    if (r->name != head) continue;
    if (slash == std::string::npos) return r;
    // A miss here moves on to the next root: with two roots named "Ring", "Ring/Surface" can still
    // be found under the second.
    if (GameObject* g = childByPath(*r, path.substr(slash + 1))) return g;
  }
  return nullptr;
}

}  // namespace rs::engine
