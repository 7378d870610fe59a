#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/prototype.h"

namespace rs::engine {

class GameObject;
class Registry;
using Json = nlohmann::json;

// Where templates and sounds are found while loading.
class ContentLookup {
 public:
  virtual ~ContentLookup() = default;
  virtual TemplateRef loadTemplate(const std::string& name) const = 0;         // throws LoadError
  virtual std::filesystem::path soundPath(const std::string& name) const = 0;  // throws
  // The component classes that scene files may name.
  virtual const Registry& classes() const = 0;
};

// The state of one load: the place being read, for messages, and the
// references that resolve once every object of the tree exists.
class LoadContext {
 public:
  using Resolve = std::function<GameObject*(const std::string& path)>;

  LoadContext(std::string file, const ContentLookup* content)
      : file_(std::move(file)), content_(content) {}

  std::string objectPath;
  std::string field;

  const std::string& file() const { return file_; }
  std::string where() const;
  [[noreturn]] void fail(const std::string& what) const { throw LoadError(where() + ": " + what); }

  // Runs after the tree is built; the message prefix is captured now.
  void defer(std::function<void(const Resolve&, const std::string& where)> fn) {
    deferAt(where(), std::move(fn));
  }
  // The same, for a place named earlier: a build that replays a recipe
  // names each reference's place as the first build read it.
  void deferAt(std::string at, std::function<void(const Resolve&, const std::string& where)> fn) {
    deferred_.push_back({std::move(at), std::move(fn)});
  }
  void resolveAll(const Resolve& resolve);

  const ContentLookup& content() const;
  const Registry& classes() const;
  // A template or sound named at this place; a failure names the place too.
  TemplateRef loadTemplate(const std::string& name) const;
  std::filesystem::path soundPath(const std::string& name) const;

 private:
  struct Deferred {
    std::string where;
    std::function<void(const Resolve&, const std::string&)> fn;
  };
  std::string file_;
  const ContentLookup* content_;
  std::vector<Deferred> deferred_;
};

}  // namespace rs::engine
