/*
 * Adds one JSON scene after the last scene of a base content: requests for the extra index or its
 * name are answered here, the others go to the base. The JSON is checked when it is stored, but
 * turned into objects only when that scene is built.
 */
#include "engine/scene/scene_overlay.h"

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/scene/object_builder.h"

namespace rs::engine {

namespace {

// The same shape a scene file must have.
void checkScene(const nlohmann::json& j, const std::string& file) {
  // The order matters: indexing a const JSON object by a key it lacks is undefined, so contains()
  // has to come first.
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    throw LoadError(file + ": expected {\"objects\": [...]}");
  }
  for (const auto& [key, value] : j.items()) {
    if (key != "objects" && key != "comment") {
      throw LoadError(file + ": unknown key \"" + key + "\"");
    }
  }
}

}  // namespace

SceneOverlay::SceneOverlay(std::shared_ptr<const Content> base, nlohmann::json extra,
                           std::string extraFile)
    : base_(std::move(base)) {
  if (!base_) throw LoadError(extraFile + ": no content folder to lay the scene over");
  replaceExtra(std::move(extra), std::move(extraFile));
}

void SceneOverlay::replaceExtra(nlohmann::json extra, std::string extraFile) {
  // Checked before either member changes, so a refused scene leaves the previous one and its file
  // name in place.
  checkScene(extra, extraFile);
  extra_ = std::move(extra);
  extraFile_ = std::move(extraFile);
}

int32_t SceneOverlay::indexOf(std::string_view name) const {
  // With three scenes in the base, the extra one has index 3 and answers to "3", even if the base
  // knows that name too.
  if (name == nameOf(extraIndex())) return extraIndex();
  return base_->indexOf(name);
}

std::string SceneOverlay::nameOf(int32_t index) const {
  return index == extraIndex() ? std::to_string(index) : base_->nameOf(index);
}

std::vector<std::shared_ptr<GameObject>> SceneOverlay::buildScene(int32_t index) const {
  if (index != extraIndex()) return base_->buildScene(index);
  LoadContext ctx(extraFile_, this);
  return buildObjects(extra_["objects"], ctx, PathScope::Scene);
}

TemplateRef SceneOverlay::loadTemplate(const std::string& name) const {
  return base_->loadTemplate(name);
}

std::filesystem::path SceneOverlay::soundPath(const std::string& name) const {
  return base_->soundPath(name);
}

}  // namespace rs::engine
