#pragma once

#include <cstring>
#include <string>

namespace rs::render {

// A library the game opens only when it first needs it, so that a run that
// never plays a sound or reads an image pays nothing for the library and all
// that it pulls in. Every function is resolved at once: a library that opens
// but lacks one is treated as not there, never called half-way.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* fileName);
  // Never closed: what it started (a sound thread, decoders) may outlive any
  // one user of it, and the process ends soon after anyway.
  ~SharedLibrary() = default;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool isOpen() const { return handle_ != nullptr; }
  const std::string& fileName() const { return fileName_; }
  // Why the library is not there, as the dynamic loader said it.
  const std::string& error() const { return error_; }

  // Resolves `name` into `fn`; a missing function leaves the library closed.
  template <class Fn>
  void bind(Fn*& fn, const char* name) {
    void* symbol = find(name);
    static_assert(sizeof fn == sizeof symbol);
    std::memcpy(&fn, &symbol, sizeof fn);
  }

 private:
  void* find(const char* name);

  std::string fileName_;
  std::string error_;
  void* handle_ = nullptr;
};

}  // namespace rs::render
