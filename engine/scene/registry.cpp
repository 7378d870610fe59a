/*
 * Keeps component classes in a map sorted by name; a class is looked up there first, then its
 * fields or operations are searched in listed order. Pointers and references handed out point into
 * that map, whose nodes stay put when more classes are added.
 */
#include "engine/scene/registry.h"

#include "engine/core/errors.h"

namespace rs::engine {

const FieldBinding* ClassInfo::field(std::string_view n) const {
  for (const auto& f : fields) {
    // If two fields share a name, the first one listed wins.
    if (f.name == n) return &f;
  }
  return nullptr;
}

const OperationBinding* ClassInfo::operation(std::string_view n) const {
  for (const auto& o : operations) {
    if (o.name == n) return &o;
  }
  return nullptr;
}

std::shared_ptr<Registry> Registry::withEngineClasses() {
  auto registry = std::make_shared<Registry>();
  registerEngineClasses(*registry);
  return registry;
}

void Registry::add(ClassInfo info) {
  // Copied because info is handed over to the map below, while the key and the error text still
  // need the name.
  std::string name = info.name;
  if (!classes_.try_emplace(name, std::move(info)).second) {
    throw LoadError("component class \"" + name + "\" is registered twice");
  }
}

const ClassInfo* Registry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

const ClassInfo& Registry::require(std::string_view name) const {
  if (const ClassInfo* info = find(name)) return *info;
  throw LoadError("unknown component class \"" + std::string(name) + "\"");
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : classes_) out.push_back(name);
  return out;
}

}  // namespace rs::engine
