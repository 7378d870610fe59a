/*
 * Reads the build list, scene files and templates of a content folder and turns them into trees of
 * game objects. Content::open checks build.json and only records names and paths; the files behind
 * them are read on demand by buildScene and loadTemplate. Both pass the parsed JSON to
 * buildObjects, with a LoadContext that leads back to this Content, so building one tree may load
 * further templates. Repeated builds replay a BuildRecipe instead of going through the JSON again.
 * The const methods fill mutable caches and take no lock, so calls on one Content must not overlap
 * between threads.
 */
#include "engine/scene/content.h"

#include <fstream>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/scene/build_recipe.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/registry.h"

namespace rs::engine {

namespace {

// Dots and slashes are refused, so a name joined to a folder and an extension stays one file name
// in that folder: "ball-2" passes, "../x" fails on its first character.
bool plainName(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// A template read from its file, which builds a fresh tree on each call. It keeps a plain pointer
// to the content, so the content must outlive it.
class ObjectTemplate final : public Prototype {
 public:
  ObjectTemplate(std::string name, std::filesystem::path file, nlohmann::json spec,
                 const ContentLookup* content)
      : name_(std::move(name)), file_(std::move(file)), spec_(std::move(spec)), content_(content) {}
  const std::string& name() const override { return name_; }
  std::vector<std::shared_ptr<GameObject>> build() const override {
    // A template that holds a copy of itself, directly or through others, would
    // build for ever: it is a content fault.
    if (building_) throw LoadError(file_.string() + ": template \"" + name_ + "\" contains itself");
    building_ = true;
    // Clears the flag on every way out, exceptions included; otherwise one failed build would make
    // the next one report that the template contains itself.
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{building_};
    if (recipe_) return recipe_->replay();
    LoadContext ctx(file_.string(), content_);
    auto recipe = std::make_unique<BuildRecipe>(file_.string(), content_, PathScope::Template);
    auto tree = buildObjects(spec_, ctx, PathScope::Template, recipe.get());
    // loadTemplate makes its checking build before settle(), so the recipe of that build is
    // dropped and the next successful build supplies the one that is kept. When buildObjects
    // throws, nothing is stored.
    if (settled_) recipe_ = std::move(recipe);
    return tree;
  }

  // The content has put this template in place of its stand-in: from now on
  // a build names the same templates as every later build will.
  void settle() const { settled_ = true; }

 private:
  std::string name_;
  std::filesystem::path file_;
  nlohmann::json spec_;
  const ContentLookup* content_;
  mutable bool building_ = false;
  mutable bool settled_ = false;
  // The first build after the template settled, replayed by the later ones
  // (a ball launched, a level built again).
  mutable std::unique_ptr<const BuildRecipe> recipe_;
};

// Stands in for a template while it is being read, so that a template may
// refer to itself (a ball that launches copies of its own kind).
class PendingTemplate final : public Prototype {
 public:
  explicit PendingTemplate(std::string name) : name_(std::move(name)) {}
  const std::string& name() const override { return name_; }
  std::vector<std::shared_ptr<GameObject>> build() const override {
    if (auto t = real.lock()) return t->build();
    throw LoadError("template \"" + name_ + "\" is used while it is being read");
  }
  std::weak_ptr<const Prototype> real;

 private:
  std::string name_;
};

}  // namespace

nlohmann::json readJsonFile(const std::filesystem::path& file) {
  // Read whole into one buffer of the file's size: the menu's scene is some
  // 400 KB, which a stream copied twice over on its way to the parser.
  std::error_code error;
  // These overloads report through the error code instead of throwing. On failure file_size
  // returns the largest uintmax_t, so the error has to be tested before the size is used to
  // allocate the buffer.
  const bool regular = std::filesystem::is_regular_file(file, error);
  const uintmax_t size = regular ? std::filesystem::file_size(file, error) : 0;
  std::ifstream in(file, std::ios::binary);
  if (!regular || error || !in) throw LoadError(file.string() + ": cannot be read");
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  if (in.bad()) throw LoadError(file.string() + ": cannot be read");
  // A file that shrank after it was measured gives a short read, which does not set the bad bit;
  // cutting the text to the bytes received keeps trailing zeros away from the parser. An empty
  // file ends as malformed JSON.
  text.resize(static_cast<size_t>(in.gcount()));
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw LoadError(file.string() + ": malformed JSON: " + e.what());
  }
}

std::shared_ptr<Content> Content::open(const std::filesystem::path& root,
                                       std::shared_ptr<const Registry> classes) {
  if (!classes) throw LoadError(root.string() + ": no component classes to load scenes with");
  const auto buildFile = root / "build.json";
  nlohmann::json build = readJsonFile(buildFile);
  // The constructor is private, so std::make_shared cannot reach it. The classes are moved away
  // here, which is why they are tested for null earlier.
  std::shared_ptr<Content> content(new Content(root, std::move(classes)));
  if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array()) {
    throw LoadError(buildFile.string() + ": expected {\"scenes\": [scene files]}");
  }
  // Unknown keys are refused so that a misspelt "autoload" stops the load instead of being passed
  // over.
  for (const auto& [key, value] : build.items()) {
    if (key != "scenes" && key != "autoload") {
      throw LoadError(buildFile.string() + ": unknown key \"" + key + "\"");
    }
  }
  if (build.contains("autoload")) {
    const auto& list = build["autoload"];
    if (!list.is_array())
      throw LoadError(buildFile.string() + ": \"autoload\" is a list of templates");
    for (const auto& t : list) {
      if (!t.is_string())
        throw LoadError(buildFile.string() + ": \"autoload\" entries are template names");
      content->autoload_.push_back(t.get<std::string>());
    }
  }
  for (const auto& s : build["scenes"]) {
    if (!s.is_string()) throw LoadError(buildFile.string() + ": scene entries are file names");
    const std::string rel = s.get<std::string>();
    // Two dots are looked for anywhere in the text, so a name such as "a..b.json" is refused as
    // well.
    if (rel.find("..") != std::string::npos || (!rel.empty() && rel[0] == '/')) {
      throw LoadError(buildFile.string() + ": scene file \"" + rel +
                      "\" leaves the content folder");
    }
    // The position in this list is the scene's build index, so reordering the entries in
    // build.json renumbers the scenes.
    content->scenes_.push_back(root / rel);
  }
  if (content->scenes_.empty()) throw LoadError(buildFile.string() + ": the build list is empty");
  return content;
}

Content::~Content() = default;

// Nine digits at most, so the largest value, 999999999, fits in an int32_t without overflow. For
// "12" the value goes 1, then 1 * 10 + 2 = 12, and is returned only when there are at least 13
// scenes; otherwise the result is -1.
int32_t Content::indexOf(std::string_view name) const {
  // Only the plain decimal form of an index names a scene: "07" and " 7" do not.
  if (name.empty() || name.size() > 9) return -1;
  if (name.size() > 1 && name[0] == '0') return -1;
  int32_t value = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value < sceneCount() ? value : -1;
}

std::string Content::nameOf(int32_t index) const {
  return std::to_string(index);
}

std::filesystem::path Content::sceneFile(int32_t index) const {
  // A negative index becomes a huge size_t, so at() throws std::out_of_range for it too. That is
  // not a LoadError, which is why buildScene tests the range first.
  return scenes_.at(static_cast<size_t>(index));
}

// The reference points into sceneCache_. Adding other scenes leaves it valid, as map nodes do not
// move, but it ends when buildScene erases the entry. A file that fails the checks is not cached.
const nlohmann::json& Content::sceneJson(int32_t index) const {
  auto it = sceneCache_.find(index);
  if (it != sceneCache_.end()) return it->second;
  const auto file = sceneFile(index);
  nlohmann::json j = readJsonFile(file);
  if (!j.is_object() || !j.contains("objects")) {
    throw LoadError(file.string() + ": expected {\"objects\": [...]}");
  }
  for (const auto& [key, value] : j.items()) {
    if (key != "objects" && key != "comment") {
      throw LoadError(file.string() + ": unknown key \"" + key + "\"");
    }
  }
  return sceneCache_.emplace(index, std::move(j)).first->second;
}

// For scene 3, the first call parses the file and builds without a recipe, the second parses it
// again and records one, and from the third on the recipe is replayed with no file read.
std::vector<std::shared_ptr<GameObject>> Content::buildScene(int32_t index) const {
  if (index < 0 || index >= sceneCount()) {
    throw LoadError("no scene with build index " + std::to_string(index));
  }
  auto known = sceneRecipes_.find(index);
  if (known != sceneRecipes_.end()) return known->second->replay();
  const nlohmann::json& j = sceneJson(index);
  LoadContext ctx(sceneFile(index).string(), this);
  std::unique_ptr<BuildRecipe> recipe;
  // An index enters scenesBuilt_ only after a build succeeds, so a scene whose build threw counts
  // as not built yet.
  if (scenesBuilt_.count(index) != 0) {
    recipe = std::make_unique<BuildRecipe>(sceneFile(index).string(), this, PathScope::Scene);
  }
  auto objects = buildObjects(j["objects"], ctx, PathScope::Scene, recipe.get());
  // Built without a fault. The parsed file is read again for a second build,
  // which later builds replay.
  if (recipe) {
    sceneRecipes_.emplace(index, std::move(recipe));
  } else {
    scenesBuilt_.insert(index);
  }
  // Comes last because j refers to this entry while the objects are built. After a failed build
  // the entry stays, and the next attempt uses the parsed JSON without reading the file again.
  sceneCache_.erase(index);
  return objects;
}

TemplateRef Content::loadTemplate(const std::string& name) const {
  auto it = templates_.find(name);
  if (it != templates_.end()) return it->second;
  if (!plainName(name)) throw LoadError("template name \"" + name + "\" is not a plain name");
  const auto file = root_ / "templates" / (name + ".json");
  if (!std::filesystem::exists(file)) {
    throw LoadError("no template \"" + name + "\" (no file " + file.string() + ")");
  }
  auto pending = std::make_shared<PendingTemplate>(name);
  templates_[name] = pending;
  try {
    auto t = std::make_shared<ObjectTemplate>(name, file, readJsonFile(file), this);
    pending->real = t;
    t->build();  // every field and reference checked once, when first named
    templates_[name] = t;
    t->settle();
    return t;
  } catch (...) {
    templates_.erase(name);
    throw;
  }
}

std::filesystem::path Content::soundPath(const std::string& name) const {
  if (!plainName(name)) throw LoadError("sound name \"" + name + "\" is not a plain name");
  const auto file = root_ / "sounds" / (name + ".wav");
  if (!std::filesystem::exists(file))
    throw LoadError("sound \"" + name + "\": no file " + file.string());
  return file;
}

std::vector<TemplateRef> Content::autoloads() const {
  std::vector<TemplateRef> out;
  for (const auto& name : autoload_) {
    try {
      out.push_back(loadTemplate(name));
    } catch (const LoadError& e) {
      // Puts build.json and the entry in front of the message, since the inner error speaks of the
      // template and not of who asked for it.
      throw LoadError((root_ / "build.json").string() + ": autoload \"" + name + "\": " + e.what());
    }
  }
  return out;
}

void Content::validate() const {
  autoloads();
  // The trees are thrown away, but each scene now counts as built once, so if it was new to this
  // content its next build records a recipe.
  for (int32_t i = 0; i < sceneCount(); ++i) buildScene(i);
}

}  // namespace rs::engine
