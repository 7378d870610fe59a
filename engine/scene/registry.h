#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"

namespace rs::engine {

class GameObject;
class LoadContext;
using Json = nlohmann::json;

// Names an object of a tree by its place, when a field is written out.
using ObjectNamer = std::function<std::string(const GameObject*)>;

struct FieldBinding {
  std::string name;
  // Reads the value into the component; references resolve later through the context.
  std::function<void(Component&, const Json&, LoadContext&)> assign;
  // Reads the value once, with every check, into what sets it
  // (engine/scene/field_replay.h): a later build of the same scene runs that
  // instead of reading the JSON again. Empty for fields read by hand and
  // types with no replay; those are read again.
  using Setter = std::function<void(Component&, LoadContext&)>;
  std::function<Setter(const Json&, LoadContext&)> decode;
  // What the field holds, as text (engine/scene/field_text.h), for comparing
  // two builds; empty for a field read by hand or of a type with no text.
  std::function<std::string(const Component&, const ObjectNamer&)> show;
};

struct OperationBinding {
  std::string name;
  bool takesText = false;
  std::function<void(Component&, const std::string&)> call;
};

// What the scene loader knows of one component class: how to make it, its
// fields by name and the operations that buttons and animation events may call.
struct ClassInfo {
  std::string name;
  std::function<std::shared_ptr<Component>()> make;
  std::vector<FieldBinding> fields;
  std::vector<OperationBinding> operations;

  const FieldBinding* field(std::string_view n) const;
  const OperationBinding* operation(std::string_view n) const;
};

// The component classes a run knows, by the names scene files use. Each layer
// adds its own with one function (registerEngineClasses here, one a layer
// above); whoever assembles a run owns the registry and hands it to the
// content it loads. A name registered twice is an error, never an overwrite.
class Registry {
 public:
  Registry() = default;
  // A registry with the engine's own classes in it.
  static std::shared_ptr<Registry> withEngineClasses();
  // Throws LoadError when the class name is already registered.
  void add(ClassInfo info);
  const ClassInfo* find(std::string_view name) const;
  const ClassInfo& require(std::string_view name) const;  // throws LoadError
  std::vector<std::string> names() const;

 private:
  std::map<std::string, ClassInfo, std::less<>> classes_;
};

void registerEngineClasses(Registry& registry);

}  // namespace rs::engine
