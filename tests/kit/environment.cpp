#include "tests/kit/environment.h"

#include <cstdlib>

namespace rs::test {

namespace {

void put(const char* name, const char* value) {
  if (value) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

}  // namespace

Environment::Environment(std::initializer_list<std::pair<const char*, const char*>> values) {
  for (const auto& [name, value] : values) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    put(name, value);
  }
}

Environment::~Environment() {
  // Backwards, so that a variable named twice ends as it began.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    put(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
  }
}

}  // namespace rs::test
