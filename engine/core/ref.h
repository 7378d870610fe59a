#pragma once

#include <memory>
#include <string>

#include "engine/core/errors.h"

namespace rs::engine {

// A reference filled in by a scene. It does not keep its target alive: once the
// target is removed, using it raises LookupError, as a missing lookup does.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const std::shared_ptr<T>& target) : target_(target) {}  // NOLINT: implicit by design
  template <class U>
  Ref(const Ref<U>& other) : target_(other.weak()) {}  // NOLINT

  T* get() const { return target_.lock().get(); }
  T& operator*() const { return require(); }
  T* operator->() const { return &require(); }
  explicit operator bool() const { return !target_.expired(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  const std::weak_ptr<T>& weak() const { return target_; }

  T& require() const {
    auto locked = target_.lock();
    if (!locked) throw LookupError("missing reference");
    return *locked;
  }

 private:
  std::weak_ptr<T> target_;
};

// An index into a scene-filled array that raises LookupError past the end.
template <class Vector>
auto& at(Vector& v, std::size_t index) {
  if (index >= v.size()) {
    throw LookupError("index " + std::to_string(index) + " out of range (size " +
                      std::to_string(v.size()) + ")");
  }
  return v[index];
}

}  // namespace rs::engine
