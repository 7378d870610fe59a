#pragma once

#include <stdexcept>
#include <string>

namespace rs::engine {

// A lookup that found nothing, a dereferenced missing reference or an index
// past the end of a scene array. It ends the hook it is raised in; the engine
// logs it and goes on with the next hook.
class LookupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Content that cannot be loaded: the message names the file, object and field.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rs::engine
