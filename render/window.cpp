#include "render/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <string_view>
#include <thread>

#include "engine/core/world.h"
#include "engine/core/gui.h"
#include "render/input_router.h"
#include "render/mixer_audio.h"
#include "render/painter.h"
#include "render/screenshot.h"
#include "render/tick_clock.h"

namespace rs::render {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kDefaultFrameRate = 60;
// A frame shorter than a tick would run no game time.
constexpr int32_t kMaxFrameRate = static_cast<int32_t>(engine::kTicksPerSecond);

class SdlVideo {
 public:
  SdlVideo() { ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
  // The window owns SDL for the rest of the process: SDL_Quit also closes
  // what video brought up behind it (the D-Bus connection).
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Whether the window can be seen and has the player's attention.
struct Presence {
  bool shown = true;
  bool focused = true;
  bool active() const { return shown && focused; }

  void note(const SDL_WindowEvent& e) {
    switch (e.event) {
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
        shown = false;
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_EXPOSED:
        shown = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        focused = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused = true;
        break;
      default:
        break;
    }
  }
};

int32_t frameRateOf(const engine::World& world) {
  const int32_t asked = world.device().targetFrameRate();
  return asked <= 0 ? kDefaultFrameRate : std::min(asked, kMaxFrameRate);
}

}  // namespace

int runWindow(engine::World& world, const std::filesystem::path& content,
              const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touches arrive as mouse events; mouse events are not made into touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SdlVideo video;
  if (!video.ok()) {
    std::cerr << "ringshot: cannot open a window: " << SDL_GetError()
              << " (--headless runs without one)\n";
    return 2;
  }
  // A software renderer asked for (the pixel tests force it) puts its
  // pixels straight on the window, rather than through an OpenGL texture.
  if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
      driver && std::string_view(driver) == "software") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<SDL_Window, WindowDeleter> window(
      SDL_CreateWindow("ringshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       std::max(options.width, 90), std::max(options.height, 160), flags));
  if (!window) {
    std::cerr << "ringshot: cannot open a window: " << SDL_GetError() << '\n';
    return 2;
  }
  SDL_SetWindowMinimumSize(window.get(), 180, 320);
  // Text input (and an input method's window) only while a text field has focus.
  SDL_StopTextInput();
  // No vsync: the loop paces itself by sleeping.
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateRenderer(window.get(), -1, 0));
  if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) {
    std::cerr << "ringshot: cannot draw in the window: " << SDL_GetError() << '\n';
    return 2;
  }

  MixerAudio audio;
  world.setAudio(&audio);
  // Also when a frame throws (a content fault found by the session's checks):
  // the world outlives this output.
  struct AudioDetach {
    engine::World& world;
    ~AudioDetach() { world.setAudio(nullptr); }
  } detach{world};
  audio.setPaused(world.device().audioPaused());
  // SDL keeps the screen awake by default; the game asks for it when it wants it.
  SDL_EnableScreenSaver();
  bool screenAwake = false;

  int exitCode = 0;
  {
    Painter painter(renderer.get(), content);
    InputRouter router(world, options.layers);
    TickClock ticks;
    Presence presence;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    Clock::time_point deadline = start;
    int64_t frames = 0;
    bool closing = false;

    while (!closing && !world.device().quitRequested()) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) {
          const bool wasActive = presence.active();
          presence.note(event.window);
          if (wasActive && !presence.active()) router.releaseAll();
        }
        switch (router.handle(event)) {
          case WindowRequest::Close:
            closing = true;
            break;
          case WindowRequest::ToggleFullscreen: {
            const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
            SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
          }
          case WindowRequest::None:
            break;
        }
      }
      if (closing) {
        world.device().quit();
        break;
      }

      if (!presence.active()) {
        // Hidden or in the background: game time stands still, nothing is
        // drawn, and the loop sleeps until something happens.
        audio.setSuspended(true);
        SDL_WaitEventTimeout(nullptr, 250);
        last = Clock::now();
        deadline = last;
        ticks.reset();
        continue;
      }
      audio.setSuspended(false);

      const Clock::time_point now = Clock::now();
      const int64_t elapsed =
          std::chrono::duration_cast<std::chrono::nanoseconds>(now - last).count();
      const int64_t frameTicks = ticks.advance(elapsed);
      last = now;
      if (frameTicks <= 0) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(1'000'000'000 / kMaxFrameRate));
        continue;
      }

      int outputWidth = 1;
      int outputHeight = 1;
      int windowWidth = 1;
      SDL_GetRendererOutputSize(renderer.get(), &outputWidth, &outputHeight);
      SDL_GetWindowSize(window.get(), &windowWidth, nullptr);
      router.setOutput(
          outputWidth, outputHeight,
          static_cast<float>(outputWidth) / static_cast<float>(std::max(windowWidth, 1)));
      world.gui().screenWidth = outputWidth;
      world.gui().screenHeight = outputHeight;

      const double seconds = std::chrono::duration<double>(now - start).count();
      world.setRealTime(seconds);
      world.frame(frameTicks);
      ++frames;

      if (world.device().screenAwake() != screenAwake) {
        screenAwake = world.device().screenAwake();
        if (screenAwake) {
          SDL_DisableScreenSaver();
        } else {
          SDL_EnableScreenSaver();
        }
      }

      const bool caretOn = std::fmod(seconds, 1.0) < 0.55;
      painter.paint(world, router.controls(caretOn), options.layers);
      SDL_RenderPresent(renderer.get());

      if (options.frameLimit && frames >= *options.frameLimit) break;

      // Sleep to the next frame's start; after a long frame start afresh
      // rather than rushing to catch up.
      const auto interval = std::chrono::nanoseconds(1'000'000'000 / frameRateOf(world));
      deadline += interval;
      const Clock::time_point after = Clock::now();
      if (deadline < after - interval) deadline = after;
      std::this_thread::sleep_until(deadline);
    }

    if (options.screenshot &&
        !saveScreenshot(world, content, *options.screenshot, options.layers)) {
      exitCode = 1;
    }
  }
  return exitCode;
}

}  // namespace rs::render

// Debian's libdbus keeps a read buffer of the session-bus connection that SDL
// opens for the window; the leak checker of sanitized builds is told so
// rather than failing every windowed run. Unused in other builds.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
