#pragma once

#include <string>

namespace rs::engine {

// A sound clip named by a scene: its name and its file in the content folder.
struct AudioClip {
  std::string name;
  std::string path;
  bool empty() const { return name.empty(); }
};

}  // namespace rs::engine
