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

class LoadContext;
using Json = nlohmann::json;

struct FieldBinding {
  std::string name;
  // Reads the value into the component; references resolve later through the context.
  std::function<void(Component&, const Json&, LoadContext&)> assign;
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

class Registry {
 public:
  static Registry& instance();
  void add(ClassInfo info);
  const ClassInfo* find(std::string_view name) const;
  const ClassInfo& require(std::string_view name) const;  // throws LoadError
  std::vector<std::string> names() const;

 private:
  std::map<std::string, ClassInfo, std::less<>> classes_;
};

}  // namespace rs::engine
