#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/kit/files.h"

namespace rs::test {

// The level fixtures copied to a fresh folder, with a test's own objects
// added to their scenes, so that the levels under test are the frozen ones.
class ContentCopy {
 public:
  // All of the fixtures' scenes, or the first `scenes` of the build list (the
  // menu and the levels after it) with their solutions.
  explicit ContentCopy(const std::string& name, std::optional<int32_t> scenes = std::nullopt);

  const std::filesystem::path& dir() const { return dir_; }
  // Adds an object at the root of the scene with this build index.
  void addRoot(int32_t scene, nlohmann::json object);
  // The end screen's continue button ("EndScreen/ContinueButton") of the
  // scene calls `call` on the component of the object at `path`, and loses
  // its shipped relay, which would otherwise be a second way to a continue.
  void bindContinueButton(int32_t scene, const std::string& path, const std::string& component,
                          const std::string& call = "odulbutonu");
  // Takes the components of this class off the objects the run creates once
  // at its start ("autoload" of build.json), e.g. the shipped continue when a
  // test puts its own into the levels. Throws when no such object holds one.
  void removeAutoloadedComponent(const std::string& component);
  // The run creates none of the shipped once-per-run objects.
  void dropAutoloads();
  // Writes the changed scenes, templates and build list; call before the
  // content is opened.
  void save();

 private:
  nlohmann::json& scene(int32_t index);
  nlohmann::json& continueButton(int32_t index);
  std::filesystem::path dir_;
  std::map<int32_t, nlohmann::json> scenes_;
  std::map<std::string, nlohmann::json> templates_;
  bool dropAutoloads_ = false;
};

// A root object with one component of each class, e.g. {"reklamdeneme"}.
nlohmann::json objectWith(const std::string& name, std::initializer_list<const char*> classes);

// Writes the ints to a fresh save file at `path` before a run.
void seedStore(const std::filesystem::path& path, const std::map<std::string, int32_t>& ints);

// A copy of the level fixtures with their first `scenes` scenes, for the tools.
std::filesystem::path copyShippedContent(const std::string& name, int32_t scenes);

}  // namespace rs::test
