#pragma once

#include <memory>
#include <string>

#include "engine/core/errors.h"

namespace rs::engine {

// A reference filled in by a scene. It does not keep its target alive: once the
// target is removed, using it raises LookupError, as a missing lookup does.
//
// Controllers use their references many times a frame; asking whether the
// target is still there is one read, where locking it was two atomic
// updates of its count. The plain pointer is used only while it is.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const std::shared_ptr<T>& target)  // NOLINT: implicit by design
      : target_(target), raw_(target.get()) {}
  template <class U>
  Ref(const Ref<U>& other) : target_(other.weak()), raw_(other.get()) {}  // NOLINT

  T* get() const { return target_.expired() ? nullptr : raw_; }
  T& operator*() const { return require(); }
  T* operator->() const { return &require(); }
  explicit operator bool() const { return !target_.expired(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  const std::weak_ptr<T>& weak() const { return target_; }

  T& require() const {
    if (target_.expired()) throw LookupError("missing reference");
    return *raw_;
  }

 private:
  std::weak_ptr<T> target_;
  T* raw_ = nullptr;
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
