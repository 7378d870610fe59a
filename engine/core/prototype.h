#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rs::engine {

class GameObject;

// Something that builds a detached tree of objects: an object template, or a
// scene's list of roots. The first object of a tree is its root; parents come
// before their children.
class Prototype {
 public:
  virtual ~Prototype() = default;
  virtual const std::string& name() const = 0;
  virtual std::vector<std::shared_ptr<GameObject>> build() const = 0;
};

// A reference to an object template, filled in by a scene.
using TemplateRef = std::shared_ptr<const Prototype>;

// The build list as the engine sees it.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual int32_t sceneCount() const = 0;
  // Index of the scene with this name, or -1.
  virtual int32_t indexOf(std::string_view name) const = 0;
  virtual std::string nameOf(int32_t index) const = 0;
  // All objects of the scene (every root with its descendants); throws LoadError.
  virtual std::vector<std::shared_ptr<GameObject>> buildScene(int32_t index) const = 0;
};

}  // namespace rs::engine
