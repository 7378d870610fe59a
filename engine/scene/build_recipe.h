#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/load_context.h"
#include "engine/scene/scene_paths.h"

namespace rs::engine {

class Component;
class GameObject;

// What one build of a tree did, step by step, with the values it read already
// decoded: replaying it makes the same objects in the same order, with the
// same names, components and fields, without reading the JSON again. Content
// is read-only while a game runs, so a scene's or a template's recipe holds
// for the whole run. Only a build that succeeded is kept as a recipe: every
// check of the JSON has passed by then, and a replay redoes none of them.
class BuildRecipe {
 public:
  // The objects of one replay, by the order they were made in.
  struct Replay {
    std::vector<std::shared_ptr<GameObject>> objects;
    LoadContext ctx;
    GameObject& object(int32_t index) const;
    Component& component(int32_t object, int32_t index) const;
  };
  using Step = std::function<void(Replay&)>;

  BuildRecipe(std::string file, const ContentLookup* content, PathScope scope)
      : file_(std::move(file)), content_(content), scope_(scope) {}

  void add(Step step) { steps_.push_back(std::move(step)); }
  void addRoot(int32_t object) { roots_.push_back(object); }

  // A new tree, as the recorded build made it; references resolve within it.
  std::vector<std::shared_ptr<GameObject>> replay() const;

 private:
  std::string file_;
  const ContentLookup* content_;
  PathScope scope_;
  std::vector<Step> steps_;
  std::vector<int32_t> roots_;
};

}  // namespace rs::engine
