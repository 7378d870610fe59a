#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/prototype.h"
#include "engine/scene/load_context.h"

namespace rs::engine {

class BuildRecipe;

// A content folder: build.json (the build list), scenes, templates/ and
// sounds/. Scene index n is named "n"; names are looked up only here, so no
// outside text ever becomes a file path.
class Content final : public SceneSource,
                      public ContentLookup,
                      public std::enable_shared_from_this<Content> {
 public:
  // Reads the build list; throws LoadError naming the file. Scenes and
  // templates may name the classes of the registry.
  static std::shared_ptr<Content> open(const std::filesystem::path& root,
                                       std::shared_ptr<const Registry> classes);

  ~Content() override;

  const std::filesystem::path& root() const { return root_; }

  int32_t sceneCount() const override { return static_cast<int32_t>(scenes_.size()); }
  int32_t indexOf(std::string_view name) const override;
  std::string nameOf(int32_t index) const override;
  std::vector<std::shared_ptr<GameObject>> buildScene(int32_t index) const override;
  std::filesystem::path sceneFile(int32_t index) const;

  TemplateRef loadTemplate(const std::string& name) const override;
  std::filesystem::path soundPath(const std::string& name) const override;
  const Registry& classes() const override { return *classes_; }

  // Templates made once when the game starts, before the first scene, that
  // live for the whole run (services, the score store): "autoload" in build.json.
  std::vector<TemplateRef> autoloads() const;

  // Builds every scene of the build list once; throws the first LoadError.
  void validate() const;

 private:
  Content(std::filesystem::path root, std::shared_ptr<const Registry> classes)
      : root_(std::move(root)), classes_(std::move(classes)) {}
  const nlohmann::json& sceneJson(int32_t index) const;

  std::filesystem::path root_;
  std::shared_ptr<const Registry> classes_;
  std::vector<std::filesystem::path> scenes_;
  std::vector<std::string> autoload_;
  // A scene's parsed file until a build of it succeeds; the scenes built once
  // from their files; the recipe of the second build, which every later
  // build replays. Most scenes are built once only (the menu; each level at
  // the check of every scene), and a recipe takes about as much memory as
  // the tree it makes, so it is kept only for a scene that is built again.
  mutable std::map<int32_t, nlohmann::json> sceneCache_;
  mutable std::set<int32_t> scenesBuilt_;
  mutable std::map<int32_t, std::shared_ptr<const BuildRecipe>> sceneRecipes_;
  mutable std::map<std::string, std::shared_ptr<const Prototype>> templates_;
};

// Reads a JSON file; a missing or malformed file is a LoadError naming it.
nlohmann::json readJsonFile(const std::filesystem::path& file);

}  // namespace rs::engine
