#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/prototype.h"
#include "engine/scene/content.h"

namespace rs::engine {

// A content folder's build list with one more scene after it, given as JSON
// rather than as a file: a level made while the game runs. The extra scene
// takes the index after the folder's last one (extraIndex()) and is named by
// it, as the folder's scenes are; it is built over the folder's templates and
// sounds. Put it into a world with World::setScenes after the session opened
// the folder, so that the folder's autoloads and settings still apply.
//
// Like Content, an overlay belongs to the thread that plays its world: it
// caches nothing itself, but the folder under it does.
class SceneOverlay final : public SceneSource, public ContentLookup {
 public:
  // Throws LoadError naming the scene when it is not {"objects": [...]}.
  SceneOverlay(std::shared_ptr<const Content> base, nlohmann::json extra,
               std::string extraFile = "generated scene");

  // A new extra scene for the next load of extraIndex(); the one playing is
  // already built and stays as it is. Throws LoadError as the constructor.
  void replaceExtra(nlohmann::json extra, std::string extraFile = "generated scene");
  int32_t extraIndex() const { return base_->sceneCount(); }
  const nlohmann::json& extra() const { return extra_; }
  const std::shared_ptr<const Content>& base() const { return base_; }

  int32_t sceneCount() const override { return base_->sceneCount() + 1; }
  int32_t indexOf(std::string_view name) const override;
  std::string nameOf(int32_t index) const override;
  std::vector<std::shared_ptr<GameObject>> buildScene(int32_t index) const override;

  TemplateRef loadTemplate(const std::string& name) const override;
  std::filesystem::path soundPath(const std::string& name) const override;
  const Registry& classes() const override { return base_->classes(); }

 private:
  std::shared_ptr<const Content> base_;
  nlohmann::json extra_;
  std::string extraFile_;
};

}  // namespace rs::engine
