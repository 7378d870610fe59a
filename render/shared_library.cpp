#include "render/shared_library.h"

#include <dlfcn.h>

namespace rs::render {

SharedLibrary::SharedLibrary(const char* fileName) : fileName_(fileName) {
  // Local: its symbols stay out of the way of anything loaded later; it finds
  // the SDL2 the game is already linked with.
  handle_ = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* why = dlerror();
    error_ = why != nullptr ? why : "cannot be opened";
  }
}

void* SharedLibrary::find(const char* name) {
  if (handle_ == nullptr) return nullptr;
  dlerror();
  void* symbol = dlsym(handle_, name);
  if (symbol == nullptr) {
    error_ = std::string(name) + " is missing from it";
    // Left open: it may already have started something, and it is never used.
    handle_ = nullptr;
  }
  return symbol;
}

}  // namespace rs::render
