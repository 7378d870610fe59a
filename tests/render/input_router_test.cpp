// The window's input: which events raise "Use", which go to a control.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/gui.h"
#include "engine/core/world.h"
#include "engine/media/text.h"
#include "render/input_router.h"
#include "render/layer_layout.h"
#include "render/view.h"
#include "tests/render/render_test_support.h"

namespace rs::render {
namespace {

using testing::FixtureWorld;

// Feeds hand-built SDL events to one InputRouter over a fixture world and checks where each ends
// up: in the world's input state as "Use", pointer or held keys, or with a button, panel, text
// field or overlay. Events go in through router.handle(); results are read back from the input
// state, the world's recorded events and router.controls(). State carries over within a test: a
// raised "Use" stays up until nextFrame(), and recorded events add up, so the order of steps and
// the running totals matter.
constexpr int32_t kControlsScene = 2;

// Fills the button part of the event, so it suits only button presses and releases. Fractions of a
// point are cut off by the cast to whole numbers.
SDL_Event mouse(Uint32 type, float x, float y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = static_cast<Sint32>(x);
  e.button.y = static_cast<Sint32>(y);
  return e;
}

// The scancode stays zero, so the router has just the key symbol, modifiers and repeat flag to go
// by.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event text(const char* typed) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the buffer holds; the zeroed event supplies the terminator,
  // and longer text is cut.
  std::strncpy(e.text.text, typed, sizeof(e.text.text) - 1);
  return e;
}

// An overlay whose answers a test sets through its public fields. close() also takes it down, so
// after one close the router finds it inactive.
class Overlay final : public OverlayView {
 public:
  bool active() const override { return shown; }
  std::string title() const override { return "Advertisement"; }
  float secondsLeft() const override { return 3.0f; }
  bool closable() const override { return canClose; }
  void close() override {
    ++closes;
    shown = false;
  }
  bool shown = true;
  bool canClose = true;
  int closes = 0;
};

// A 540x960 window on the controls scene: world (x, y) is at pixel
// (270 + 60x, 480 - 60y).
struct RenderInput : ::testing::Test {
  RenderInput() : f(testing::fieldFixture(), kControlsScene), router(*f.world, layers, prefs) {
    // At scale 1 an event's point is also its pixel, so tests can use the world-to-pixel formula
    // directly.
    router.setOutput(540, 960, 1.0f);
  }
  engine::InputState& in() { return f.world->input(); }
  // Press and release at the same place, since a button clicks only when both land on it.
  void tap(float x, float y) {
    router.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y));
    router.handle(mouse(SDL_MOUSEBUTTONUP, x, y));
  }
  // Counts clicks since the fixture was built, not since the last check.
  size_t clicks() const { return f.events("click").size(); }

  // Presses Enter on the panel's button with this caption, reached by arrows.
  void choose(const std::string& caption) {
    // Reaches a button at most seven steps down from the one focused at the start; the bound ends
    // the walk if the caption is not there.
    for (int tries = 0; tries < 8; ++tries) {
      const auto c = router.controls(false);
      // A failed assertion leaves only this helper; the calling test runs on.
      ASSERT_TRUE(c.panel) << "no panel is up";
      if (c.panel->buttons.at(static_cast<size_t>(c.panel->focused)) == caption) {
        router.handle(key(SDL_KEYDOWN, SDLK_RETURN));
        return;
      }
      router.handle(key(SDL_KEYDOWN, SDLK_DOWN));
    }
    FAIL() << "no button " << caption;
  }

  FixtureWorld f;
  ScreenLayers layers;
  DesktopPrefs prefs;
  // Stays last: members are built in the order declared, and the router is given the world, layers
  // and prefs above.
  InputRouter router;
};

TEST_F(RenderInput, ATapOnTheFieldIsUse) {
  // Pixel (270, 800) is world (0, -5.3), clear of the scene's controls; other tests use the same
  // spot for a plain "Use".
  tap(270, 800);
  EXPECT_TRUE(in().usePressed);
  EXPECT_TRUE(in().pointerPressed[0]);
  EXPECT_EQ(in().pointer, (engine::Vec2{270, 800}));
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(RenderInput, ATapOnAButtonClicksItInsteadOfUse) {
  tap(270 + 80, 480 - 180);  // inside Play's 3x1 units around (0, 3)
  EXPECT_FALSE(in().usePressed);
  EXPECT_FALSE(in().pointerPressed[0]);
  ASSERT_EQ(clicks(), 1u);
  EXPECT_EQ(f.events("click")[0]["object"], "Play");
}

TEST_F(RenderInput, APressDraggedOffTheButtonDoesNotClick) {
  router.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 300));
  EXPECT_EQ(router.controls(false).pressed,
            f.world->findByName("Play")->getComponent<engine::Button>());
  // Where the release lands decides the click, and a press that began on a button does not turn
  // into "Use" either.
  router.handle(mouse(SDL_MOUSEBUTTONUP, 270, 800));
  EXPECT_EQ(clicks(), 0u);
  EXPECT_FALSE(in().usePressed);
}

TEST_F(RenderInput, ALockedButtonLetsTheTapThrough) {
  // The window's centre, world (0, 0), where the locked button stands.
  tap(270, 480);
  EXPECT_TRUE(in().usePressed);
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(RenderInput, HighDensityPointsAreScaledToPixels) {
  // Point (270, 300) becomes pixel (540, 600). At 120 pixels a unit that is (960 - 600) / 120 = 3
  // units up, Play's centre.
  router.setOutput(1080, 1920, 2.0f);
  // The same window at twice the density: Play is still at point (270, 300).
  tap(270, 300);
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(in().pointer, (engine::Vec2{540, 600}));
}

TEST_F(RenderInput, AWideWindowHitsThroughTheLetterbox) {
  // 960 high gives a field 540 wide, leaving bars of (1500 - 540) / 2 = 480 on each side.
  router.setOutput(1500, 960, 1.0f);  // the field spans x 480..1020
  tap(750, 300);
  EXPECT_EQ(clicks(), 1u);
  tap(270, 300);  // left bar: not Play
  EXPECT_EQ(clicks(), 1u);
  EXPECT_TRUE(in().usePressed);
}

TEST_F(RenderInput, KeysRaiseUseAndAreHeldByName) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    bool repeat;
    bool use;
    WindowRequest request;
  };
  // An auto-repeated Space is no new "Use", and Alt+Enter asks for fullscreen in place of it.
  const Case cases[] = {
      {SDLK_SPACE, KMOD_NONE, false, true, WindowRequest::None},
      {SDLK_RETURN, KMOD_NONE, false, true, WindowRequest::None},
      {SDLK_KP_ENTER, KMOD_NONE, false, true, WindowRequest::None},
      {SDLK_SPACE, KMOD_NONE, true, false, WindowRequest::None},
      {SDLK_w, KMOD_NONE, false, false, WindowRequest::None},
      {SDLK_RETURN, KMOD_LALT, false, false, WindowRequest::ToggleFullscreen},
      {SDLK_F11, KMOD_NONE, false, false, WindowRequest::ToggleFullscreen},
  };
  for (const Case& c : cases) {
    // Drops the "Use" of the case before, which would otherwise fail the next case that expects
    // none.
    in().nextFrame();
    EXPECT_EQ(router.handle(key(SDL_KEYDOWN, c.sym, c.mod, c.repeat)), c.request) << c.sym;
    EXPECT_EQ(in().usePressed, c.use) << SDL_GetKeyName(c.sym);
  }
  // Held keys outlast nextFrame(): W and Space went down in the loop and were not released.
  EXPECT_TRUE(in().keyHeld("w"));
  EXPECT_TRUE(in().keyHeld("space"));
  router.handle(key(SDL_KEYUP, SDLK_w));
  EXPECT_FALSE(in().keyHeld("w"));
  router.releaseAll();
  EXPECT_FALSE(in().keyHeld("space"));
}

TEST_F(RenderInput, EscapeInALevelPausesAndOnlyAnExplicitActionResumes) {
  router.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_TRUE(f.world->paused());
  EXPECT_EQ(router.panel(), PanelKind::Pause);
  const float before = f.world->time();
  router.handle(key(SDL_KEYDOWN, SDLK_SPACE));  // on the panel: presses Resume, no "Use"
  EXPECT_FALSE(in().usePressed);
  EXPECT_FALSE(f.world->paused());
  router.handle(key(SDL_KEYDOWN, SDLK_p));
  ASSERT_TRUE(f.world->paused());
  f.world->frame(5);
  // Exact equality is meant: any step of game time would change it.
  EXPECT_EQ(f.world->time(), before) << "a paused world ran game time";
  // Focus lost pauses too; an already paused world stays as it is.
  router.pause("focus");
  choose("Menu");
  EXPECT_FALSE(f.world->paused());
  f.world->frame(5);
  EXPECT_EQ(f.world->activeSceneIndex(), 0);
  EXPECT_FALSE(f.world->device().quitRequested());
  // Two pauses, from Escape and P: the focus pause found the world already paused and recorded
  // nothing. The two resumes come from Resume and Menu.
  ASSERT_EQ(f.events("pause").size(), 2u);
  EXPECT_EQ(f.events("pause")[0]["reason"], "key");
  EXPECT_EQ(f.events("resume").size(), 2u);
}

TEST_F(RenderInput, EscapeOnTheMenuAsksBeforeQuitting) {
  f.world->loadScene(0);
  f.world->frame(5);
  router.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_FALSE(f.world->device().quitRequested());
  ASSERT_EQ(router.panel(), PanelKind::Quit);
  EXPECT_FALSE(f.world->paused()) << "the menu does not pause";
  router.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));  // closes the question
  EXPECT_EQ(router.panel(), PanelKind::None);
  // Each answer takes the question down, so it has to be raised again before the next choice.
  router.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  choose("Cancel");
  EXPECT_EQ(router.panel(), PanelKind::None);
  router.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  choose("Quit");
  EXPECT_TRUE(f.world->device().quitRequested());
}

TEST_F(RenderInput, TabMovesTheFocusRingAndEnterPressesWhatItIsOn) {
  // Before any arrow or Tab, Enter is "Use" as it always was.
  router.handle(key(SDL_KEYDOWN, SDLK_RETURN));
  EXPECT_TRUE(in().usePressed);
  // Clears the "Use" just raised, so the later check sees only what Enter on the ring does.
  in().nextFrame();
  EXPECT_FALSE(router.controls(false).focusRing);
  router.handle(key(SDL_KEYDOWN, SDLK_TAB));
  ASSERT_TRUE(router.controls(false).focusRing);
  // The first control in screen order is the topmost: the Play button.
  const engine::PixelRect ring = *router.controls(false).focusRing;
  // Pixel y grows downward, so less than 480 means the upper half of the window.
  EXPECT_LT(ring.y, 480.0f);
  router.handle(key(SDL_KEYDOWN, SDLK_RETURN));
  EXPECT_FALSE(in().usePressed);
  EXPECT_EQ(clicks(), 1u);
  // Down and Up come back to it; Shift+Tab goes the other way round.
  router.handle(key(SDL_KEYDOWN, SDLK_DOWN));
  EXPECT_GT(router.controls(false).focusRing->y, ring.y);
  router.handle(key(SDL_KEYDOWN, SDLK_UP));
  EXPECT_EQ(router.controls(false).focusRing->y, ring.y);
  // The ring is back on Play, the first control, so stepping backwards has to land on a different
  // one.
  router.handle(key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT));
  EXPECT_NE(router.controls(false).focusRing->y, ring.y);
  // A click puts the ring away: Space is "Use" again.
  tap(270, 800);
  EXPECT_FALSE(router.controls(false).focusRing);
}

TEST_F(RenderInput, ATextFieldTakesFocusTypingBackspaceAndEnter) {
  auto* field = f.world->findByName("Name")->getComponent<engine::InputField>();
  // Pixel y 660 is world (0, -3), on the Name field.
  tap(270, 480 + 180);
  EXPECT_EQ(router.focusedField(), field);
  EXPECT_FALSE(in().usePressed);
  router.handle(text("Ad"));
  router.handle(text("a "));
  router.handle(key(SDL_KEYDOWN, SDLK_SPACE));  // typed, not "Use"
  router.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
  // "Ad" and "a " make "Ada ", and Backspace takes the last space. The Space key press added
  // nothing: characters come from text events alone.
  EXPECT_EQ(field->text, "Ada");
  router.handle(key(SDL_KEYDOWN, SDLK_RETURN));
  EXPECT_FALSE(in().usePressed);
  ASSERT_EQ(f.events("submit").size(), 1u);
  EXPECT_EQ(f.events("submit")[0]["text"], "Ada");
  // A tap elsewhere lets go of the field and is a "Use" again.
  tap(270, 800);
  EXPECT_EQ(router.focusedField(), nullptr);
  EXPECT_TRUE(in().usePressed);
}

TEST_F(RenderInput, AnImmediateModeButtonGetsItsPress) {
  engine::Gui& gui = f.world->gui();
  // The button exists for the router only once a frame has declared it, so it is drawn before the
  // tap. The press is then reported by the same call in the next frame.
  gui.beginFrame();
  gui.button({20, 20, 200, 80}, "OK");
  tap(100, 60);
  EXPECT_FALSE(in().usePressed);
  gui.beginFrame();
  EXPECT_TRUE(gui.button({20, 20, 200, 80}, "OK"));
}

TEST_F(RenderInput, AnOverlayTakesEveryInputAndClosesFromItsControl) {
  Overlay overlay;
  overlay.canClose = false;
  // Added after the router was built, so this also relies on the router reading the layers live.
  layers.overlays.push_back(&overlay);
  tap(270, 300);  // on Play, under the overlay
  router.handle(key(SDL_KEYDOWN, SDLK_SPACE));
  router.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_FALSE(in().usePressed);
  EXPECT_EQ(clicks(), 0u);
  EXPECT_EQ(overlay.closes, 0);
  EXPECT_EQ(f.world->activeSceneIndex(), kControlsScene);

  overlay.canClose = true;
  // The close control's place comes from the layout functions, not fixed numbers, so the tap
  // follows it if the layout changes.
  const OverlayLayout l = overlayLayout(letterbox(540, 960));
  tap(l.closeX, l.closeY);
  EXPECT_EQ(overlay.closes, 1);
  // Closed: the game has its input back.
  tap(270, 800);
  EXPECT_TRUE(in().usePressed);
}

}  // namespace
}  // namespace rs::render
