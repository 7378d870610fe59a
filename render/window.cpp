#include "render/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/core/gui.h"
#include "engine/core/world.h"
#include "render/draw_pacer.h"
#include "render/input_router.h"
#include "render/mixer_audio.h"
#include "render/painter.h"
#include "render/picture_signature.h"
#include "render/screenshot.h"
#include "render/tick_clock.h"
#include "render/window_icon.h"
#include "render/window_place.h"

namespace rs::render {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kDefaultFrameRate = 60;
// A frame shorter than a tick would run no game time.
constexpr int32_t kMaxFrameRate = static_cast<int32_t>(engine::kTicksPerSecond);

constexpr const char* kComposeFile = "XCOMPOSEFILE";

class SdlVideo {
 public:
  SdlVideo() {
    // The one text a player types is a level number, which no compose
    // sequence serves; yet the video start reads the locale's whole compose
    // table a character at a time, a sixth of the wait for the first
    // picture. Unless the player named a table of their own, the start
    // gets an empty one, and the variable goes again once video is up, so
    // that what the game starts later (a browser for a link) reads theirs.
    const bool composeNamed = std::getenv(kComposeFile) != nullptr;
    if (!composeNamed) setenv(kComposeFile, "/dev/null", 0);
    // Gamepads come after the first picture (FrameLoop::startGamepads).
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!composeNamed) unsetenv(kComposeFile);
  }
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

std::vector<WindowPlace> usableDisplays() {
  std::vector<WindowPlace> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
      displays.push_back({r.x, r.y, r.w, r.h});
    }
  }
  return displays;
}

// The window's frame as the window manager draws it; a title bar's worth
// when it cannot say (before the window is mapped, on some desktops).
Borders bordersOf(SDL_Window* window) {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return {32, 0, 0, 0};
  return {top, left, bottom, right};
}

// Where the window opens: the remembered place, clamped to the displays
// present, or on a first start the largest 9:16 that fits the first one.
WindowPlace placeFor(SDL_Window* window, const WindowOptions& options, const DesktopPrefs& prefs) {
  const std::vector<WindowPlace> displays = usableDisplays();
  const Borders borders = bordersOf(window);
  if (prefs.place) return restorePlace(*prefs.place, displays, borders);
  if (displays.empty()) return {0, 0, std::max(options.width, 90), std::max(options.height, 160)};
  return firstPlace(displays.front(), borders);
}

// Says why on stderr and gives nothing when SDL cannot open one.
std::optional<Surface> openSurface(const WindowOptions& options, const DesktopPrefs& prefs) {
  // A software renderer asked for (the pixel tests force it) puts its
  // pixels straight on the window, rather than through an OpenGL texture.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = driver && std::string_view(driver) == "software";
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Opened hidden, then placed once its frame is known, then shown. A window
  // for OpenGL is one from the start: the renderer would otherwise make the
  // window anew, at its opening place and size, and the first picture would
  // go to a drawable of that size (cut at the top and the right). Where
  // OpenGL cannot make one, a plain window takes the software renderer.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  const auto open = [&](Uint32 more) {
    return SDL_CreateWindow("ringshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(options.width, 90), std::max(options.height, 160),
                            flags | more);
  };
  Surface surface;
  if (!software) surface.window.reset(open(SDL_WINDOW_OPENGL));
  if (!surface.window) surface.window.reset(open(0));
  if (!surface.window) {
    std::cerr << "ringshot: cannot open a window: " << SDL_GetError() << '\n';
    return std::nullopt;
  }
  SDL_Window* window = surface.window.get();
  SDL_SetWindowMinimumSize(window, 180, 320);
  // Placed before the renderer is made, which then draws at the final size
  // from its first picture (the software one into a picture of the
  // window's size, which a later resize would make again).
  const WindowPlace p = placeFor(window, options, prefs);
  SDL_SetWindowSize(window, p.width, p.height);
  SDL_SetWindowPosition(window, p.x, p.y);
  // No vsync: the loop paces itself by sleeping.
  surface.renderer.reset(SDL_CreateRenderer(window, -1, 0));
  if (!surface.renderer) {
    surface.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  }
  if (!surface.renderer) {
    std::cerr << "ringshot: cannot draw in the window: " << SDL_GetError() << '\n';
    return std::nullopt;
  }
  setWindowIcon(window);
  if (options.fullscreen || prefs.fullscreen) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  SDL_ShowWindow(window);
  // Text input (and an input method's window) only while a text field has focus.
  SDL_StopTextInput();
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
// went by, the picture out when it changed, then a wait for the next frame's
// start that an event cuts short.
class FrameLoop {
 public:
  FrameLoop(engine::World& world, const std::filesystem::path& content,
            const WindowOptions& options, Surface& surface, MixerAudio& audio, DesktopPrefs& prefs,
            Gamepads& gamepads)
      : world_(world),
        options_(options),
        surface_(surface),
        audio_(audio),
        prefs_(prefs),
        gamepads_(gamepads),
        painter_(surface.renderer.get(), content),
        router_(world, options.layers, prefs) {
    painter_.keepStillPart();
    painter_.hide([this](const engine::GameObject& o) { return hiddenBurst(o); });
    takeRefreshRate();
    // The player's sound setting is the game's own audio pause, remembered:
    // it holds from the first frame, so the menu shows it as it opens.
    if (world_.device().audioPaused() == prefs_.sound)
      world_.device().setAudioPaused(!prefs_.sound);
    notePlace();
  }

  // A burst the player asked not to see.
  bool hiddenBurst(const engine::GameObject& o) const {
    return prefs_.reducedMotion && options_.burst && options_.burst(o);
  }

  // What the last frame showed over the game, for its screenshot.
  const ControlState& shown() const { return shown_; }

  // Until the player or the game quits, or the frame limit is reached.
  void run() {
    while (!world_.device().quitRequested()) {
      if (options_.beforeEvents) options_.beforeEvents(frames_);
      if (!takeEvents()) {
        world_.device().quit();
        return;
      }
      if (!presence_.active()) {
        startGamepads();
        waitWhileAway();
        continue;
      }
      // A paused game is silent; its sound comes back with it.
      audio_.setSuspended(world_.paused());
      const Clock::time_point now = Clock::now();
      int64_t frameTicks = ticksSinceLastFrame(now);
      // The first frame plays its tick at once rather than sleeping a tick's
      // length for it, and only that tick however long the start took (a
      // loaded machine's start is no game time): the first picture is the
      // scene after one tick. Later frames play what went by.
      if (frames_ == 0) {
        frameTicks = 1;
        ticks_.reset();
      }
      if (frameTicks <= 0) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(1'000'000'000 / kMaxFrameRate));
        continue;
      }
      const double seconds = std::chrono::duration<double>(now - start_).count();
      playDue(frameTicks, seconds);
      draw(seconds, now);
      startGamepads();
      if (limitReached()) return;
      waitForNextFrame();
    }
  }

  // The window's place and fullscreen as they are now, into the preferences.
  void keepPlace() {
    notePlace();
    prefs_.fullscreen = (SDL_GetWindowFlags(surface_.window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (windowed_) prefs_.place = *windowed_;
  }

 private:
  // Hands the window's events to the router; false when the window closes.
  bool takeEvents() {
    bool closing = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      gamepads_.note(event);
      if (event.type == SDL_WINDOWEVENT) {
        const bool wasActive = presence_.active();
        presence_.note(event.window);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) router_.pause("focus");
        if (wasActive && !presence_.active()) router_.releaseAll();
        if (event.window.event == SDL_WINDOWEVENT_MOVED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          notePlace();
        }
        if (event.window.event == SDL_WINDOWEVENT_MOVED ||
            event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
          takeRefreshRate();
        }
        // Uncovered or resized: the next picture is drawn whatever it holds.
        redraw_ = true;
      }
      switch (router_.handle(event)) {
        case WindowRequest::Close:
          closing = true;
          break;
        case WindowRequest::ToggleFullscreen:
          toggleFullscreen();
          break;
        case WindowRequest::PrefsChanged:
          soundFromPanel();
          changed();
          break;
        case WindowRequest::None:
          break;
      }
    }
    return !closing;
  }

  // Gamepads are welcome, not needed: a failure leaves the keyboard and
  // mouse. SDL takes a few milliseconds to look for them, which the first
  // picture does not wait for; those plugged in are opened then.
  void startGamepads() {
    if (gamepadsStarted_) return;
    gamepadsStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) gamepads_.start();
  }

  // The settings panel's Sound sets the game's audio pause.
  void soundFromPanel() {
    if (world_.device().audioPaused() != prefs_.sound) return;
    world_.device().setAudioPaused(!prefs_.sound);
    if (options_.soundChanged) options_.soundChanged();
  }

  // The game's own mute (its menu button) is the setting the next start
  // restores.
  void soundFromGame() {
    if (world_.device().audioPaused() != prefs_.sound) return;
    prefs_.sound = !world_.device().audioPaused();
    changed();
  }

  void changed() {
    keepPlace();
    if (options_.prefsChanged) options_.prefsChanged();
  }

  // The place of the window when it is neither fullscreen nor maximised:
  // what the next start restores.
  void notePlace() {
    SDL_Window* window = surface_.window.get();
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    WindowPlace place;
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    if (place.width > 0 && place.height > 0) windowed_ = place;
  }

  void toggleFullscreen() {
    SDL_Window* window = surface_.window.get();
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) notePlace();
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Back from fullscreen, a desktop without a window manager (and some
    // with one) leaves the window as large as the screen: it goes back to
    // its own place, which is also what the next start restores.
    if (const std::optional<WindowPlace> place = windowed_ ? windowed_ : prefs_.place;
        full && place) {
      SDL_SetWindowSize(window, place->width, place->height);
      SDL_SetWindowPosition(window, place->x, place->y);
    }
    redraw_ = true;
    changed();
  }

  // Hidden or in the background: game time stands still, nothing is drawn,
  // and the loop sleeps until something happens.
  void waitWhileAway() {
    audio_.setSuspended(true);
    SDL_WaitEventTimeout(nullptr, 250);
    last_ = Clock::now();
    deadline_ = last_;
    ticks_.reset();
    owed_ = 0;
    redraw_ = true;
  }

  int64_t ticksSinceLastFrame(Clock::time_point now) {
    const int64_t elapsed =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_).count();
    last_ = now;
    return ticks_.advance(elapsed);
  }

  bool limitReached() const {
    return (options_.frameLimit && frames_ >= *options_.frameLimit) ||
           (options_.timeLimit && world_.time() >= *options_.timeLimit);
  }

  // Plays the ticks the clock gave in one frame or, with fixed frames, in
  // as many whole ones as are due; the rest waits for the next turn. The
  // first turn plays one frame either way.
  void playDue(int64_t ticks, double seconds) {
    if (!options_.fixedFrameTicks) {
      playFrame(ticks, seconds);
      return;
    }
    const int64_t step = std::max<int64_t>(*options_.fixedFrameTicks, 1);
    owed_ = frames_ == 0 ? step : owed_ + ticks;
    while (owed_ >= step && !limitReached() && !world_.device().quitRequested()) {
      playFrame(step, seconds);
      owed_ -= step;
    }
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
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
  }

  void playFrame(int64_t frameTicks, double seconds) {
    takeOutputSize();
    world_.setRealTime(seconds);
    flashes_.follow(world_, prefs_.reducedMotion);
    world_.frame(frameTicks);
    ++frames_;
    soundFromGame();
    if (options_.afterFrame) options_.afterFrame();
    screenSaver_.follow(world_);
  }

  // Notes whether this frame's picture differs from the one on screen (a
  // picture is drawn once a second whatever it holds, for anything the
  // digest cannot see), and draws it when the display can show it.
  void draw(double seconds, Clock::time_point now) {
    const bool caretOn = std::fmod(seconds, 1.0) < 0.55;
    ControlState controls = router_.controls(caretOn);
    if (options_.notices) controls.notice = options_.notices->current();
    const uint64_t signature =
        pictureSignature(world_, controls, options_.layers, outputWidth_, outputHeight_);
    const bool stale = now - drawnAt_ >= std::chrono::seconds(1);
    shown_ = controls;
    if (redraw_ || stale || signature != drawn_) {
      wanted_ = signature;
      pending_ = true;
    }
    drawIfDue(now);
  }

  // The latest frame's picture, at the display's rate at most.
  void drawIfDue(Clock::time_point now) {
    if (!pending_ || !pacer_.mayDraw(clockNanos(now))) return;
    painter_.paint(world_, shown_, options_.layers);
    SDL_RenderPresent(surface_.renderer.get());
    pacer_.drew(clockNanos(now));
    drawn_ = wanted_;
    drawnAt_ = now;
    redraw_ = false;
    pending_ = false;
  }

  int64_t clockNanos(Clock::time_point t) const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t - start_).count();
  }

  // The refresh rate of the display the window is on (it may move to another).
  void takeRefreshRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(surface_.window.get());
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
    pacer_.setRefreshRate(known ? mode.refresh_rate : 0);
  }

  // After a long frame the loop starts afresh rather than rushing to catch
  // up. The wait is on the window's events: one that arrives is taken in the
  // next frame, which starts on time all the same. A picture held back for
  // the display is drawn on the way when its turn comes first.
  void waitForNextFrame() {
    const auto interval = std::chrono::nanoseconds(1'000'000'000 / frameRateOf(world_));
    deadline_ += interval;
    const Clock::time_point after = Clock::now();
    if (deadline_ < after - interval) deadline_ = after;
    if (pending_) {
      const Clock::time_point due = start_ + std::chrono::nanoseconds(pacer_.due());
      if (due < deadline_) {
        std::this_thread::sleep_until(due);
        drawIfDue(Clock::now());
      }
    }
    std::this_thread::sleep_until(deadline_);
  }

  engine::World& world_;
  const WindowOptions& options_;
  Surface& surface_;
  MixerAudio& audio_;
  DesktopPrefs& prefs_;
  Gamepads& gamepads_;
  ScreenSaver screenSaver_;
  Painter painter_;
  InputRouter router_;
  TickClock ticks_;
  int64_t owed_ = 0;  // ticks the clock gave that no fixed frame has played yet
  Presence presence_;
  FlashStill flashes_;
  const Clock::time_point start_ = Clock::now();
  Clock::time_point last_ = start_;
  Clock::time_point deadline_ = start_;
  Clock::time_point drawnAt_{};
  int64_t frames_ = 0;
  int32_t outputWidth_ = 1;
  int32_t outputHeight_ = 1;
  uint64_t drawn_ = 0;
  uint64_t wanted_ = 0;
  bool redraw_ = true;
  bool pending_ = false;  // a picture waits for the display's turn
  bool gamepadsStarted_ = false;
  DrawPacer pacer_;
  std::optional<WindowPlace> windowed_;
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
  DesktopPrefs ownPrefs;
  DesktopPrefs& prefs = options.prefs ? *options.prefs : ownPrefs;
  std::optional<Surface> surface = openSurface(options, prefs);
  if (!surface) return 2;
  AttachedAudio audio(world);
  Gamepads ownGamepads;
  Gamepads& gamepads = options.gamepads ? *options.gamepads : ownGamepads;
  int exitCode = 0;
  {
    FrameLoop loop(world, content, options, *surface, audio.audio(), prefs, gamepads);
    loop.run();
    loop.keepPlace();
    if (options.prefsChanged) options.prefsChanged();
    gamepads.stop();
    if (options.screenshot &&
        !saveScreenshot(world, content, *options.screenshot, options.layers, loop.shown(),
                        [&loop](const engine::GameObject& o) { return loop.hiddenBurst(o); })) {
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
