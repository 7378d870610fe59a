#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/game_object.h"

namespace rs::engine {

// The answer of object.getComponent<T>(), kept until the object's component
// list changes: for a base class that many kinds derive from, the lookup
// casts every component, and a hook asking each frame paid for it each frame.
template <class T>
class CachedComponent {
 public:
  T* of(const GameObject& object) {
    if (version_ != object.componentsVersion() || object_ != &object ||
        (found_ && found_->isDestroyed())) {
      found_ = object.getComponent<T>();
      version_ = object.componentsVersion();
      object_ = &object;
    }
    return found_;
  }

 private:
  T* found_ = nullptr;
  const GameObject* object_ = nullptr;
  std::optional<uint32_t> version_;
};

}  // namespace rs::engine
