// Preloaded into a program (LD_PRELOAD) by the start-up probe: notes when the
// program's first frame reaches the screen, and its peak memory by then.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct SDL_Renderer;

namespace {

long peakResidentKb() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  }
  std::fclose(status);
  return kb;
}

void note() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* path = std::getenv("RS_FIRST_PRESENT_FILE");
  if (path == nullptr) return;
  char text[96];
  const int n = std::snprintf(text, sizeof text, "%lld %ld %ld\n",
                              static_cast<long long>(now.tv_sec), now.tv_nsec, peakResidentKb());
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (write(fd, text, static_cast<size_t>(n)) != n) {
    // Nothing to do: the probe reports a run without a note.
  }
  close(fd);
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static Present real = [] {
    Present found = nullptr;
    void* symbol = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    std::memcpy(&found, &symbol, sizeof found);
    return found;
  }();
  static bool noted = false;
  real(renderer);
  if (!noted) {
    noted = true;
    note();
  }
}
