#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rs::test {

// Sets environment variables for one test (a null value unsets one) and
// puts them back as they were after it.
class Environment {
 public:
  explicit Environment(std::initializer_list<std::pair<const char*, const char*>> values);
  ~Environment();
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace rs::test
