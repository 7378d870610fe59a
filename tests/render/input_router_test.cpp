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

constexpr int32_t kControlsScene = 2;

SDL_Event mouse(Uint32 type, float x, float y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = static_cast<Sint32>(x);
  e.button.y = static_cast<Sint32>(y);
  return e;
}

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
  std::strncpy(e.text.text, typed, sizeof(e.text.text) - 1);
  return e;
}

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
  RenderInput() : f(testing::fieldFixture(), kControlsScene), router(*f.world, layers) {
    router.setOutput(540, 960, 1.0f);
  }
  engine::InputState& in() { return f.world->input(); }
  void tap(float x, float y) {
    router.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y));
    router.handle(mouse(SDL_MOUSEBUTTONUP, x, y));
  }
  size_t clicks() const { return f.events("click").size(); }

  FixtureWorld f;
  ScreenLayers layers;
  InputRouter router;
};

TEST_F(RenderInput, ATapOnTheFieldIsUse) {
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
  router.handle(mouse(SDL_MOUSEBUTTONUP, 270, 800));
  EXPECT_EQ(clicks(), 0u);
  EXPECT_FALSE(in().usePressed);
}

TEST_F(RenderInput, ALockedButtonLetsTheTapThrough) {
  tap(270, 480);
  EXPECT_TRUE(in().usePressed);
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(RenderInput, HighDensityPointsAreScaledToPixels) {
  router.setOutput(1080, 1920, 2.0f);
  // The same window at twice the density: Play is still at point (270, 300).
  tap(270, 300);
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(in().pointer, (engine::Vec2{540, 600}));
}

TEST_F(RenderInput, AWideWindowHitsThroughTheLetterbox) {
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
    in().nextFrame();
    EXPECT_EQ(router.handle(key(SDL_KEYDOWN, c.sym, c.mod, c.repeat)), c.request) << c.sym;
    EXPECT_EQ(in().usePressed, c.use) << SDL_GetKeyName(c.sym);
  }
  EXPECT_TRUE(in().keyHeld("w"));
  EXPECT_TRUE(in().keyHeld("space"));
  router.handle(key(SDL_KEYUP, SDLK_w));
  EXPECT_FALSE(in().keyHeld("w"));
  router.releaseAll();
  EXPECT_FALSE(in().keyHeld("space"));
}

TEST_F(RenderInput, EscapeGoesToTheMenuThenQuits) {
  router.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  f.world->frame(5);
  EXPECT_EQ(f.world->activeSceneIndex(), 0);
  EXPECT_FALSE(f.world->device().quitRequested());
  router.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_TRUE(f.world->device().quitRequested());
}

TEST_F(RenderInput, ATextFieldTakesFocusTypingBackspaceAndEnter) {
  auto* field = f.world->findByName("Name")->getComponent<engine::InputField>();
  tap(270, 480 + 180);
  EXPECT_EQ(router.focusedField(), field);
  EXPECT_FALSE(in().usePressed);
  router.handle(text("Ad"));
  router.handle(text("a "));
  router.handle(key(SDL_KEYDOWN, SDLK_SPACE));  // typed, not "Use"
  router.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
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
  layers.overlays.push_back(&overlay);
  tap(270, 300);  // on Play, under the overlay
  router.handle(key(SDL_KEYDOWN, SDLK_SPACE));
  router.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_FALSE(in().usePressed);
  EXPECT_EQ(clicks(), 0u);
  EXPECT_EQ(overlay.closes, 0);
  EXPECT_EQ(f.world->activeSceneIndex(), kControlsScene);

  overlay.canClose = true;
  const OverlayLayout l = overlayLayout(letterbox(540, 960));
  tap(l.closeX, l.closeY);
  EXPECT_EQ(overlay.closes, 1);
  // Closed: the game has its input back.
  tap(270, 800);
  EXPECT_TRUE(in().usePressed);
}

}  // namespace
}  // namespace rs::render
