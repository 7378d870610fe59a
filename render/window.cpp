#include "render/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/core/gui.h"
#include "engine/core/world.h"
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

void setHints() {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touches arrive as mouse events; mouse events are not made into touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// The window and what draws in it.
struct Surface {
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
};

// Says why on stderr and gives nothing when SDL cannot open one.
std::optional<Surface> openSurface(const WindowOptions& options) {
  // A software renderer asked for (the pixel tests force it) puts its
  // pixels straight on the window, rather than through an OpenGL texture.
  if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
      driver && std::string_view(driver) == "software") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  Surface surface;
  surface.window.reset(SDL_CreateWindow("ringshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(options.width, 90), std::max(options.height, 160),
                                        flags));
  if (!surface.window) {
    std::cerr << "ringshot: cannot open a window: " << SDL_GetError() << '\n';
    return std::nullopt;
  }
  SDL_SetWindowMinimumSize(surface.window.get(), 180, 320);
  // Text input (and an input method's window) only while a text field has focus.
  SDL_StopTextInput();
  // No vsync: the loop paces itself by sleeping.
  surface.renderer.reset(SDL_CreateRenderer(surface.window.get(), -1, 0));
  if (!surface.renderer) {
    surface.renderer.reset(SDL_CreateRenderer(surface.window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!surface.renderer) {
    std::cerr << "ringshot: cannot draw in the window: " << SDL_GetError() << '\n';
    return std::nullopt;
  }
  return surface;
}

// The window's sound for as long as it is open, also when a frame throws (a
// content fault found by the session's checks): the world outlives it.
class AttachedAudio {
 public:
  explicit AttachedAudio(engine::World& world) : world_(world) {
    world_.setAudio(&audio_);
    audio_.setPaused(world_.device().audioPaused());
  }
  ~AttachedAudio() { world_.setAudio(nullptr); }
  AttachedAudio(const AttachedAudio&) = delete;
  AttachedAudio& operator=(const AttachedAudio&) = delete;
  MixerAudio& audio() { return audio_; }

 private:
  engine::World& world_;
  MixerAudio audio_;
};

// The screen saver as the game wants it: SDL keeps the screen awake by
// default; the game asks for it when it wants it.
class ScreenSaver {
 public:
  ScreenSaver() { SDL_EnableScreenSaver(); }
  void follow(const engine::World& world) {
    if (world.device().screenAwake() == awake_) return;
    awake_ = world.device().screenAwake();
    if (awake_) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }

 private:
  bool awake_ = false;
};

// The window's frame loop: events in, a frame of the game for the time that
// went by, the picture out, then a sleep to the next frame's start.
class FrameLoop {
 public:
  FrameLoop(engine::World& world, const std::filesystem::path& content,
            const WindowOptions& options, Surface& surface, MixerAudio& audio)
      : world_(world),
        options_(options),
        surface_(surface),
        audio_(audio),
        painter_(surface.renderer.get(), content),
        router_(world, options.layers) {}

  // What the last frame showed over the game, for its screenshot.
  const ControlState& shown() const { return shown_; }

  // Until the player or the game quits, or the frame limit is reached.
  void run() {
    while (!world_.device().quitRequested()) {
      if (!takeEvents()) {
        world_.device().quit();
        return;
      }
      if (!presence_.active()) {
        waitWhileAway();
        continue;
      }
      audio_.setSuspended(false);
      const Clock::time_point now = Clock::now();
      const int64_t frameTicks = ticksSinceLastFrame(now);
      if (frameTicks <= 0) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(1'000'000'000 / kMaxFrameRate));
        continue;
      }
      const double seconds = std::chrono::duration<double>(now - start_).count();
      playFrame(frameTicks, seconds);
      draw(seconds);
      if (options_.frameLimit && frames_ >= *options_.frameLimit) return;
      sleepToNextFrame();
    }
  }

 private:
  // Hands the window's events to the router; false when the window closes.
  bool takeEvents() {
    bool closing = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_WINDOWEVENT) {
        const bool wasActive = presence_.active();
        presence_.note(event.window);
        if (wasActive && !presence_.active()) router_.releaseAll();
      }
      switch (router_.handle(event)) {
        case WindowRequest::Close:
          closing = true;
          break;
        case WindowRequest::ToggleFullscreen:
          toggleFullscreen();
          break;
        case WindowRequest::None:
          break;
      }
    }
    return !closing;
  }

  void toggleFullscreen() {
    SDL_Window* window = surface_.window.get();
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  // Hidden or in the background: game time stands still, nothing is drawn,
  // and the loop sleeps until something happens.
  void waitWhileAway() {
    audio_.setSuspended(true);
    SDL_WaitEventTimeout(nullptr, 250);
    last_ = Clock::now();
    deadline_ = last_;
    ticks_.reset();
  }

  int64_t ticksSinceLastFrame(Clock::time_point now) {
    const int64_t elapsed =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_).count();
    last_ = now;
    return ticks_.advance(elapsed);
  }

  // The output's size in pixels, for the input's places and the game's gui.
  void takeOutputSize() {
    int outputWidth = 1;
    int outputHeight = 1;
    int windowWidth = 1;
    SDL_GetRendererOutputSize(surface_.renderer.get(), &outputWidth, &outputHeight);
    SDL_GetWindowSize(surface_.window.get(), &windowWidth, nullptr);
    router_.setOutput(
        outputWidth, outputHeight,
        static_cast<float>(outputWidth) / static_cast<float>(std::max(windowWidth, 1)));
    world_.gui().screenWidth = outputWidth;
    world_.gui().screenHeight = outputHeight;
  }

  void playFrame(int64_t frameTicks, double seconds) {
    takeOutputSize();
    world_.setRealTime(seconds);
    world_.frame(frameTicks);
    ++frames_;
    if (options_.afterFrame) options_.afterFrame();
    screenSaver_.follow(world_);
  }

  void draw(double seconds) {
    const bool caretOn = std::fmod(seconds, 1.0) < 0.55;
    ControlState controls = router_.controls(caretOn);
    if (options_.notices) controls.notice = options_.notices->current();
    painter_.paint(world_, controls, options_.layers);
    shown_ = controls;
    SDL_RenderPresent(surface_.renderer.get());
  }

  // After a long frame the loop starts afresh rather than rushing to catch up.
  void sleepToNextFrame() {
    const auto interval = std::chrono::nanoseconds(1'000'000'000 / frameRateOf(world_));
    deadline_ += interval;
    const Clock::time_point after = Clock::now();
    if (deadline_ < after - interval) deadline_ = after;
    std::this_thread::sleep_until(deadline_);
  }

  engine::World& world_;
  const WindowOptions& options_;
  Surface& surface_;
  MixerAudio& audio_;
  ScreenSaver screenSaver_;
  Painter painter_;
  InputRouter router_;
  TickClock ticks_;
  Presence presence_;
  const Clock::time_point start_ = Clock::now();
  Clock::time_point last_ = start_;
  Clock::time_point deadline_ = start_;
  int64_t frames_ = 0;
  ControlState shown_;
};

}  // namespace

int runWindow(engine::World& world, const std::filesystem::path& content,
              const WindowOptions& options) {
  setHints();
  SdlVideo video;
  if (!video.ok()) {
    std::cerr << "ringshot: cannot open a window: " << SDL_GetError()
              << " (--headless runs without one)\n";
    return 2;
  }
  std::optional<Surface> surface = openSurface(options);
  if (!surface) return 2;
  AttachedAudio audio(world);
  int exitCode = 0;
  {
    FrameLoop loop(world, content, options, *surface, audio.audio());
    loop.run();
    if (options.screenshot &&
        !saveScreenshot(world, content, *options.screenshot, options.layers, loop.shown())) {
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
