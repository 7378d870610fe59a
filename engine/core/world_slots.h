#pragma once

#include <any>
#include <map>
#include <memory>
#include <typeindex>

namespace rs::engine {

// Services of other layers (advertising, game service, settings, ...) by
// their type: provided as a T* and found as a T*, checked, never cast.
class ServiceSet {
 public:
  template <class T>
  void provide(T* service) {
    slots_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* find() const {
    auto it = slots_.find(std::type_index(typeid(T)));
    return it == slots_.end() ? nullptr : std::any_cast<T*>(it->second);
  }

 private:
  std::map<std::type_index, std::any> slots_;
};

// State that belongs to one running world rather than to the process (the
// current advertising manager, a sign-in asked for once): one T per world,
// made on first use, gone with the world. Two worlds in one process never
// see each other's.
class WorldStates {
 public:
  template <class T>
  T& get() {
    std::any& slot = slots_[std::type_index(typeid(T))];
    if (!slot.has_value()) slot = std::make_shared<T>();
    return *std::any_cast<std::shared_ptr<T>&>(slot);
  }

 private:
  std::map<std::type_index, std::any> slots_;
};

}  // namespace rs::engine
