// A player without a pointer, in a real window under Xvfb: from the menu
// through a level to the next with the keyboard only, and again with a
// gamepad only (SDL's virtual joystick, plugged in while the game runs),
// whose rumble follows the game's vibrations; and the window's own answers
// to the desktop: a lost focus pauses a level, Escape on the menu asks
// before quitting, the fullscreen keys, a link that does not open, the
// settings. The window runs in
// this process, so the test re-runs itself under xvfb-run.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop_device.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/media/sprite.h"
#include "platform/device/device.h"
#include "render/notices.h"
#include "render/panels.h"
#include "render/view.h"
#include "render/window.h"
#include "tests/kit/content_copy.h"
#include "tests/kit/process.h"
#include "tests/kit/test_session.h"
#include "tests/render/render_test_support.h"

namespace rs::render {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInside = "RS_DESKTOP_PATHS_INSIDE";

// Runs one of the tests below in a process of its own under Xvfb.
void runInsideXvfb(const std::string& test) {
  if (!testing::onPath("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is missing (Debian packages xvfb, xauth): no window test";
  }
  const std::string firstDisplay = std::to_string(100 + (getpid() + 400) % 800);
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  const test::ProcessResult r = test::runProcess(
      {"timeout", "240", "xvfb-run", "-a", "-n", firstDisplay, "-s", "-screen 0 1280x1024x24", self,
       "--gtest_filter=DesktopPathsInside." + test},
      {.env = {{kInside, "1"}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}},
       .keepOut = true});
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
}

TEST(DesktopPaths, KeyboardOnlyFromTheMenuThroughALevelToTheNext) {
  runInsideXvfb("Keyboard");
}
TEST(DesktopPaths, GamepadOnlyFromTheMenuThroughALevelToTheNext) {
  runInsideXvfb("Gamepad");
}
TEST(DesktopPaths, TheSettingsPanelsSoundIsTheGamesOwnMute) {
  runInsideXvfb("SettingsSound");
}
TEST(DesktopPaths, ReducedMotionTurnedOnOrOffHoldsAtOnceInTheSceneOnScreen) {
  runInsideXvfb("ReducedMotionMidScene");
}
TEST(DesktopPaths, ALostFocusPausesALevelUntilThePlayerResumes) {
  runInsideXvfb("FocusLost");
}
TEST(DesktopPaths, EscapeOnTheMenuClosesAPanelThenAsksBeforeQuitting) {
  runInsideXvfb("EscapeOnTheMenu");
}
TEST(DesktopPaths, F11AndAltEnterTurnFullscreenOnAndOffAndItIsKept) {
  runInsideXvfb("FullscreenKeys");
}
TEST(DesktopPaths, ALinkThatDidNotOpenIsToldOnScreenAndItsAddressCopied) {
  runInsideXvfb("LinkNotOpened");
}
TEST(DesktopPaths, TheWindowOpensAtItsRememberedPlaceWithAPictureOfItsSize) {
  runInsideXvfb("RememberedPlace");
}
TEST(DesktopPaths, TheEmptyComposeTableOfTheStartIsNotLeftToWhatTheGameStarts) {
  runInsideXvfb("ComposeFile");
}
TEST(DesktopPaths, ScriptedTapsOnASlowMachineComeInTheFramesTheyWouldHeadless) {
  runInsideXvfb("SlowFrames");
}

// The taps of a level's shipped solution, in seconds from its start.
std::vector<double> solutionTaps(const fs::path& file) {
  std::vector<double> taps;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    double t = 0.0;
    std::string verb;
    if (line.empty() || line[0] == '#' || !(words >> t >> verb) || verb != "use") continue;
    taps.push_back(t);
  }
  return taps;
}

// What the player does, one step a frame: close the menu's "How to play"
// (back), move to the first control (Continue) and press it, play the
// level's solution with the launch key, then move to the first control of
// the win screen (Next) and press it.
enum class Input { Back, Move, Press, Launch };

struct Player {
  engine::World& world;
  const test::TestSession& run;
  std::vector<double> taps;
  std::function<void(Input)> send;
  std::function<void()> release = [] {};

  int step = 0;
  int64_t wait = 0;
  size_t tap = 0;
  double levelStart = 0.0;
  bool done = false;

  bool won() const {
    for (const auto& e : run.events("active", "object", "WinScreen")) {
      if (e["active"] == true) return true;
    }
    return false;
  }

  void frame(int64_t f) {
    release();
    if (f < wait) return;
    switch (step) {
      case 0:
        if (f < 10) return;
        send(Input::Back);
        break;
      case 1:
        send(Input::Move);
        break;
      case 2:
        send(Input::Press);
        break;
      case 3:
        if (world.activeSceneIndex() != 1) return;
        levelStart = world.time();
        break;
      case 4:
        if (tap < taps.size()) {
          if (world.time() - levelStart + 0.01 >= taps[tap]) {
            send(Input::Launch);
            ++tap;
          }
          return;
        }
        // The fixture goes on to the next level by itself; a win screen
        // is pressed through.
        if (world.activeSceneIndex() == 2) {
          step = 7;
          return;
        }
        if (!won()) return;
        break;
      case 5:
        send(Input::Move);
        break;
      case 6:
        send(Input::Press);
        break;
      default:
        if (world.activeSceneIndex() == 2 && !done) {
          done = true;
          // As a ball of a later level does when it sticks.
          world.service<platform::Device>()->vibrate(30);
          SDL_Event quit{};
          quit.type = SDL_QUIT;
          SDL_PushEvent(&quit);
        }
        return;
    }
    ++step;
    wait = f + 3;
  }
};

void pushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
}

struct Level {
  test::ContentCopy content{"paths", 3};
  Level() { content.save(); }
};

void playInWindow(Level& level, test::TestSession& run, Player& player, Gamepads& pads) {
  run.load(0);
  app::DesktopDevice device(run.world(), "", [](const std::string&, const std::string&) {});
  device.rumble = [&pads](int32_t ms) { pads.rumble(ms); };
  run.world().provide<platform::Device>(&device);
  DesktopPrefs prefs;
  WindowOptions options;
  options.frameLimit = 60 * 30;
  options.prefs = &prefs;
  options.gamepads = &pads;
  options.beforeEvents = [&player](int64_t f) { player.frame(f); };
  EXPECT_EQ(runWindow(run.world(), level.content.dir(), options), 0);
  run.world().provide<platform::Device>(nullptr);
}

void expectMenuLevelNext(const test::TestSession& run, const Player& player) {
  std::vector<int64_t> scenes;
  for (const auto& e : run.events("scene_load")) scenes.push_back(e["index"]);
  EXPECT_EQ(scenes, (std::vector<int64_t>{0, 1, 2})) << "stopped at step " << player.step;
  EXPECT_EQ(player.tap, player.taps.size());
  EXPECT_TRUE(player.done);
  if (::testing::Test::HasFailure()) {
    for (const auto& e : run.events()) {
      const std::string k = e["event"];
      if (k == "scene_load" || k == "input" || k == "click" || k == "pause" || k == "resume" ||
          k == "active" || k == "log") {
        std::cerr << e.dump() << '\n';
      }
    }
  }
}

TEST(DesktopPathsInside, Keyboard) {
  if (!std::getenv(kInside)) GTEST_SKIP() << "run by DesktopPaths.KeyboardOnly...";
  Level level;
  test::TestSession run(test::contentRun(level.content.dir().string()));
  Player player{run.world(), run, solutionTaps(level.content.dir() / "solutions" / "1.txt"), {}};
  player.send = [](Input i) {
    switch (i) {
      case Input::Back:
        pushKey(SDLK_ESCAPE);
        break;
      case Input::Move:
        pushKey(SDLK_TAB);
        break;
      case Input::Press:
        pushKey(SDLK_RETURN);
        break;
      case Input::Launch:
        pushKey(SDLK_SPACE);
        break;
    }
  };
  Gamepads pads;
  playInWindow(level, run, player, pads);
  expectMenuLevelNext(run, player);
}

void pushClick(engine::Vec2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

engine::Vec2 middle(const engine::PixelRect& r) {
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// The gear on the menu, then the settings' Sound, twice: the game's own
// audio pause follows (what the menu's mute button sets), and the game is
// told so that its mute mark can follow too.
TEST(DesktopPathsInside, SettingsSound) {
  if (!std::getenv(kInside)) GTEST_SKIP() << "run by DesktopPaths.TheSettingsPanelsSound...";
  Level level;
  test::TestSession run(test::contentRun(level.content.dir().string()));
  run.load(0);
  DesktopPrefs prefs;
  prefs.place = WindowPlace{0, 0, 540, 960};
  const engine::PixelRect field = letterbox(540.0f, 960.0f);
  const engine::PixelRect sound =
      panelLayout(field, panelButtons(PanelKind::Settings, prefs).size()).buttons[0];
  std::vector<bool> paused;  // the game's audio pause after each press of Sound
  int told = 0;
  WindowOptions options;
  options.frameLimit = 60 * 10;
  options.prefs = &prefs;
  options.soundChanged = [&] { ++told; };
  // The loop may ask more than once for a frame, and a loaded machine may
  // run two frames between asks: each step goes once, at its frame or after.
  int step = 0;
  const int64_t at[] = {10, 20, 25, 30, 35, 40};
  options.beforeEvents = [&](int64_t f) {
    if (step >= 6 || f < at[step]) return;
    const int s = step++;
    if (s == 0) pushClick(middle(settingsButtonRect(field)));
    if (s == 1 || s == 3) pushClick(middle(sound));
    if (s == 2 || s == 4) paused.push_back(run.world().device().audioPaused());
    if (s == 5) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  };
  EXPECT_EQ(runWindow(run.world(), level.content.dir(), options), 0);
  EXPECT_EQ(paused, (std::vector<bool>{true, false}));
  EXPECT_EQ(told, 2);
  EXPECT_TRUE(prefs.sound);
  std::vector<bool> traced;
  for (const auto& e : run.events("audio_pause")) traced.push_back(e["paused"]);
  EXPECT_EQ(traced, (std::vector<bool>{true, false}));
}

// The menu with a slow flash of its own: a box going from red to white in
// 20 s. Reduced motion turned on in the settings while it runs brings it to
// white at once, and a flash started then is white from its start; turned
// off again in the same scene, the next flash takes its time once more.
TEST(DesktopPathsInside, ReducedMotionMidScene) {
  if (!std::getenv(kInside)) GTEST_SKIP() << "run by DesktopPaths.ReducedMotionTurnedOn...";
  Level level;
  level.content.addRoot(0, {{"name", "Flash"},
                            {"transform", {{"position", {0.0, 0.0, 0}}}},
                            {"components",
                             {{{"class", "SpriteRenderer"},
                               {"shape", "box"},
                               {"size", {1.0, 1.0}},
                               {"color", "#ff0000"},
                               {"order", 40}},
                              {{"class", "Animator"},
                               {"clips",
                                {{{"trigger", "flash"},
                                  {"tracks",
                                   {{{"property", "color"},
                                     {"start", 0},
                                     {"end", 20},
                                     {"from", {1, 0, 0, 1}},
                                     {"to", {1, 1, 1, 1}}}}}}}}}}}});
  level.content.save();
  test::TestSession run(test::contentRun(level.content.dir().string()));
  run.load(0);
  engine::GameObject* flash = run.world().findByName("Flash");
  ASSERT_NE(flash, nullptr);
  auto* animator = flash->getComponent<engine::Animator>();
  auto* sprite = flash->getComponent<engine::SpriteRenderer>();
  DesktopPrefs prefs;
  prefs.place = WindowPlace{0, 0, 540, 960};
  const engine::PixelRect field = letterbox(540.0f, 960.0f);
  const engine::PixelRect reduced =
      panelLayout(field, panelButtons(PanelKind::Settings, prefs).size()).buttons[2];
  // The flash's green after each step that looks: 0 is red, 1 white.
  std::vector<float> green;
  WindowOptions options;
  options.frameLimit = 60 * 10;
  options.prefs = &prefs;
  int step = 0;
  const int64_t at[] = {10, 20, 30, 35, 40, 45, 50, 55, 60, 70, 75};
  options.beforeEvents = [&](int64_t f) {
    if (step >= 11 || f < at[step]) return;
    const int s = step++;
    if (s == 0 || s == 5 || s == 8) animator->setTrigger("flash");
    if (s == 1 || s == 4 || s == 6 || s == 9) green.push_back(sprite->color.g);
    if (s == 2) pushClick(middle(settingsButtonRect(field)));
    if (s == 3 || s == 7) pushClick(middle(reduced));
    if (s == 10) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  };
  EXPECT_EQ(runWindow(run.world(), level.content.dir(), options), 0);
  EXPECT_FALSE(prefs.reducedMotion);
  ASSERT_EQ(green.size(), 4u);
  EXPECT_GT(green[0], 0.0f) << "the flash runs";
  EXPECT_LT(green[0], 0.5f) << "the flash runs";
  EXPECT_EQ(green[1], 1.0f) << "turned on, the running flash is over at once";
  EXPECT_EQ(green[2], 1.0f) << "a flash started with reduced motion is over at its start";
  EXPECT_LT(green[3], 0.5f) << "turned off in the same scene, a flash takes its time again";
  EXPECT_EQ(animator->clips[0].tracks[0].end, 20.0f);
}

void pushWindowEvent(SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(what);
  SDL_PushEvent(&e);
}

void pushQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// Steps at their frames, each once, at its frame or after: the loop may ask
// more than once for a frame, and a loaded machine may run two between asks.
struct Steps {
  std::vector<int64_t> at;
  std::function<void(int)> step;
  size_t next = 0;
  void operator()(int64_t f) {
    if (next < at.size() && f >= at[next]) step(static_cast<int>(next++));
  }
};

// The window loses the focus in a level, and gets it back: the level stays
// paused, its time standing still, until Enter presses the panel's Resume.
TEST(DesktopPathsInside, FocusLost) {
  if (!std::getenv(kInside)) GTEST_SKIP() << "run by DesktopPaths.ALostFocusPauses...";
  Level level;
  test::TestSession run(test::contentRun(level.content.dir().string()));
  run.load(1);
  DesktopPrefs prefs;
  WindowOptions options;
  options.frameLimit = 60 * 10;
  options.prefs = &prefs;
  std::vector<double> times;
  std::vector<bool> paused;
  Steps steps{{10, 20, 40, 50, 70}, [&](int s) {
                if (s == 0) {
                  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                }
                if (s >= 1 && s <= 3) {
                  times.push_back(run.world().time());
                  paused.push_back(run.world().paused());
                }
                if (s == 2) pushKey(SDLK_RETURN);
                if (s == 4) pushQuit();
              }};
  options.beforeEvents = [&](int64_t f) { steps(f); };
  EXPECT_EQ(runWindow(run.world(), level.content.dir(), options), 0);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_EQ(paused, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(times[0], times[1]) << "no game time went by while paused";
  EXPECT_GT(times[2], times[1]);
  const auto pauses = run.events("pause");
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(pauses[0]["reason"], "focus");
  EXPECT_EQ(run.count("resume"), 1);
}

// The window starts its video with an empty compose table unless the player
// named one; either way the environment is the player's again once the
// window is up, for a browser the game opens to inherit.
TEST(DesktopPathsInside, ComposeFile) {
  if (!std::getenv(kInside)) GTEST_SKIP() << "run by DesktopPaths.TheEmptyComposeTable...";
  Level level;
  for (const char* named : {static_cast<const char*>(nullptr), "/tmp/players.compose"}) {
    SCOPED_TRACE(named ? named : "none named");
    if (named) setenv("XCOMPOSEFILE", named, 1);
    test::TestSession run(test::contentRun(level.content.dir().string()));
    run.load(1);
    DesktopPrefs prefs;
    WindowOptions options;
    options.frameLimit = 3;
    options.prefs = &prefs;
    std::vector<std::string> seen;
    options.beforeEvents = [&seen](int64_t) {
      const char* now = std::getenv("XCOMPOSEFILE");
      seen.emplace_back(now ? now : "");
    };
    EXPECT_EQ(runWindow(run.world(), level.content.dir(), options), 0);
    EXPECT_EQ(seen, std::vector<std::string>(3, named ? named : ""));
    unsetenv("XCOMPOSEFILE");
  }
}

// A machine so loaded that each turn of the window's loop takes 40 ticks or
// more, and a script whose taps are 15 ticks apart: with the headless frame
// fixed, each tap still comes in the frame it would headless.
TEST(DesktopPathsInside, SlowFrames) {
  if (!std::getenv(kInside)) GTEST_SKIP() << "run by DesktopPaths.ScriptedTapsOnASlowMachine...";
  Level level;
  test::TestSession run(test::contentRun(level.content.dir().string()));
  run.load(1);
  run.session().useScript("0.5 use\n0.55 use\n0.6 use\n", "slow.input");
  DesktopPrefs prefs;
  WindowOptions options;
  options.timeLimit = 1.0;
  options.prefs = &prefs;
  options.fixedFrameTicks = test::TestSession::kFrameTicks;
  options.beforeEvents = [](int64_t) {
    std::this_thread::sleep_for(std::chrono::milliseconds(140));
  };
  EXPECT_EQ(runWindow(run.world(), level.content.dir(), options), 0);
  const auto taps = run.events("input");
  ASSERT_EQ(taps.size(), 3u);
  std::vector<int64_t> frames;
  for (size_t i = 0; i < taps.size(); ++i) {
    SCOPED_TRACE(taps[i].dump());
    EXPECT_NEAR(taps[i]["time"].get<double>(), 0.5 + 0.05 * static_cast<double>(i), 1e-9);
    frames.push_back(taps[i]["frame"]);
  }
  EXPECT_EQ(frames, (std::vector<int64_t>{29, 32, 35}));
  EXPECT_EQ(run.world().frameCount(), 60) << "a second of game time in frames of 1/60 s";
}

// On the menu with its "How to play" up: Escape closes it, the next asks
// whether to quit, Escape again says no, and Enter on the question's Quit
// ends the run, long before its frame limit.
TEST(DesktopPathsInside, EscapeOnTheMenu) {
  if (!std::getenv(kInside)) GTEST_SKIP() << "run by DesktopPaths.EscapeOnTheMenu...";
  Level level;
  test::TestSession run(test::contentRun(level.content.dir().string()));
  run.load(0);
  engine::GameObject* info = run.world().findByName("Info");
  ASSERT_NE(info, nullptr);
  ASSERT_FALSE(info->transform.children().empty());
  const engine::GameObject& panel = info->transform.children().front()->gameObject();
  DesktopPrefs prefs;
  WindowOptions options;
  options.frameLimit = 60 * 20;
  options.prefs = &prefs;
  std::vector<bool> shown;
  std::vector<bool> quitting;
  int64_t last = 0;
  Steps steps{{10, 20, 30, 40, 50, 60}, [&](int s) {
                if (s < 2) shown.push_back(panel.activeInHierarchy());
                if (s < 4) pushKey(SDLK_ESCAPE);
                if (s == 4) pushKey(SDLK_RETURN);
                quitting.push_back(run.world().device().quitRequested());
              }};
  options.beforeEvents = [&](int64_t f) {
    last = f;
    steps(f);
  };
  EXPECT_EQ(runWindow(run.world(), level.content.dir(), options), 0);
  EXPECT_EQ(shown, (std::vector<bool>{true, false})) << "the first Escape closes the menu's panel";
  EXPECT_EQ(quitting, (std::vector<bool>(5, false))) << "no Escape quits by itself";
  EXPECT_TRUE(run.world().device().quitRequested());
  EXPECT_LT(last, 60) << "Enter on Quit ends the run";
}

// F11 and Alt+Enter each turn fullscreen on and off; the setting kept is
// the window's last.
TEST(DesktopPathsInside, FullscreenKeys) {
  if (!std::getenv(kInside)) GTEST_SKIP() << "run by DesktopPaths.F11AndAltEnter...";
  Level level;
  test::TestSession run(test::contentRun(level.content.dir().string()));
  run.load(0);
  DesktopPrefs prefs;
  prefs.place = WindowPlace{10, 20, 360, 640};
  WindowOptions options;
  options.frameLimit = 60 * 20;
  options.prefs = &prefs;
  std::vector<bool> full;
  Steps steps{{10, 20, 30, 40, 50, 60}, [&](int s) {
                if (s > 0) full.push_back(prefs.fullscreen);
                if (s == 0 || s == 2) pushKey(SDLK_F11, KMOD_NONE);
                if (s == 1 || s == 3) pushKey(SDLK_RETURN, KMOD_LALT);
                if (s == 4) pushKey(SDLK_F11, KMOD_NONE);
                if (s == 5) pushQuit();
              }};
  options.beforeEvents = [&](int64_t f) { steps(f); };
  EXPECT_EQ(runWindow(run.world(), level.content.dir(), options), 0);
  EXPECT_EQ(full, (std::vector<bool>{true, false, true, false, true}));
  EXPECT_TRUE(prefs.fullscreen);
  // The place kept is the window's own, not the fullscreen one.
  ASSERT_TRUE(prefs.place.has_value());
  EXPECT_EQ(prefs.place->width, 360);
  EXPECT_EQ(prefs.place->height, 640);
}

// The software renderer's window is placed before its renderer is made, the
// OpenGL one's after: either way it opens at the size the player left it,
// and the first frame is drawn at the window's size. (Only the size: the
// display a test finds may be another test's, whose frame moves the window
// in a little.)
TEST(DesktopPathsInside, RememberedPlace) {
  if (!std::getenv(kInside)) GTEST_SKIP() << "run by DesktopPaths.TheWindowOpensAt...";
  Level level;
  for (const WindowPlace& place : {WindowPlace{10, 40, 360, 640}, WindowPlace{300, 40, 405, 720}}) {
    test::TestSession run(test::contentRun(level.content.dir().string()));
    run.load(0);
    DesktopPrefs prefs;
    prefs.place = place;
    WindowOptions options;
    options.frameLimit = 3;
    options.prefs = &prefs;
    int32_t firstWidth = 0;
    int32_t firstHeight = 0;
    options.afterFrame = [&] {
      if (firstWidth != 0) return;
      firstWidth = run.world().gui().screenWidth;
      firstHeight = run.world().gui().screenHeight;
    };
    EXPECT_EQ(runWindow(run.world(), level.content.dir(), options), 0);
    ASSERT_TRUE(prefs.place.has_value());
    EXPECT_EQ(prefs.place->width, place.width);
    EXPECT_EQ(prefs.place->height, place.height);
    EXPECT_EQ(firstWidth, place.width);
    EXPECT_EQ(firstHeight, place.height);
  }
}

// A link whose opener is missing: the window's notice says so, and the
// address is on the desktop's clipboard.
TEST(DesktopPathsInside, LinkNotOpened) {
  if (!std::getenv(kInside)) GTEST_SKIP() << "run by DesktopPaths.ALinkThatDidNotOpen...";
  Level level;
  test::TestSession run(test::contentRun(level.content.dir().string()));
  run.load(0);
  Notices notices;
  app::DesktopDevice device(run.world(), "/nonexistent/opener",
                            [&notices](const std::string& address, const std::string& why) {
                              tellLinkNotOpened(notices, address, why);
                            });
  run.world().provide<platform::Device>(&device);
  DesktopPrefs prefs;
  WindowOptions options;
  options.frameLimit = 60 * 10;
  options.prefs = &prefs;
  options.notices = &notices;
  options.afterFrame = [&device] { device.poll(); };
  const std::string address = "https://example.org/ringshot";
  std::string shown;
  std::string clipboard;
  Steps steps{{10, 40}, [&](int s) {
                if (s == 0) {
                  // As the menu's link buttons do.
                  run.world().service<platform::Device>()->openLink(address);
                  return;
                }
                shown = notices.current();
                if (char* text = SDL_GetClipboardText()) {
                  clipboard = text;
                  SDL_free(text);
                }
                pushQuit();
              }};
  options.beforeEvents = [&](int64_t f) { steps(f); };
  EXPECT_EQ(runWindow(run.world(), level.content.dir(), options), 0);
  run.world().provide<platform::Device>(nullptr);
  EXPECT_EQ(shown.rfind("The link did not open (", 0), 0u) << shown;
  EXPECT_NE(shown.find("\nCopied to the clipboard: " + address), std::string::npos) << shown;
  EXPECT_EQ(clipboard, address);
}

struct VirtualPad {
  SDL_Joystick* joystick = nullptr;
  int rumbles = 0;
  // SDL stops a rumble at its end by asking for none: only starts count.
  static int rumble(void* self, Uint16 low, Uint16 high) {
    if (low != 0 || high != 0) ++static_cast<VirtualPad*>(self)->rumbles;
    return 0;
  }
};

TEST(DesktopPathsInside, Gamepad) {
  if (!std::getenv(kInside)) GTEST_SKIP() << "run by DesktopPaths.GamepadOnly...";
  Level level;
  test::TestSession run(test::contentRun(level.content.dir().string()));
  Player player{run.world(), run, solutionTaps(level.content.dir() / "solutions" / "1.txt"), {}};
  VirtualPad pad;
  int held = -1;
  auto press = [&](SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(pad.joystick, b, 1);
    held = b;
  };
  player.release = [&] {
    if (held >= 0) SDL_JoystickSetVirtualButton(pad.joystick, held, 0);
    held = -1;
  };
  player.send = [&](Input i) {
    if (!pad.joystick) {
      // Plugged in while the game runs, as a player would.
      SDL_VirtualJoystickDesc desc{};
      desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.naxes = SDL_CONTROLLER_AXIS_MAX;
      desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
      desc.button_mask = (1u << desc.nbuttons) - 1;
      desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
      desc.name = "ringshot test pad";
      desc.userdata = &pad;
      desc.Rumble = &VirtualPad::rumble;
      const int index = SDL_JoystickAttachVirtualEx(&desc);
      ASSERT_GE(index, 0) << SDL_GetError();
      pad.joystick = SDL_JoystickOpen(index);
      ASSERT_NE(pad.joystick, nullptr) << SDL_GetError();
    }
    switch (i) {
      case Input::Back:
        press(SDL_CONTROLLER_BUTTON_B);
        break;
      case Input::Move:
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        break;
      case Input::Press:
      case Input::Launch:
        press(SDL_CONTROLLER_BUTTON_A);
        break;
    }
  };
  Gamepads pads;
  playInWindow(level, run, player, pads);
  expectMenuLevelNext(run, player);
  ASSERT_GT(run.count("vibrate"), 0);
  EXPECT_EQ(pad.rumbles, run.count("vibrate")) << "each vibration rumbles the pad once";
  if (pad.joystick) SDL_JoystickClose(pad.joystick);
}

}  // namespace
}  // namespace rs::render
