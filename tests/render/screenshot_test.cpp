// The drawing itself, in process: the software renderer into a surface, read
// back pixel by pixel.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/media/text.h"
#include "render/painter.h"
#include "render/screenshot.h"
#include "render/texture_cache.h"
#include "tests/kit/environment.h"
#include "tests/render/render_test_support.h"

namespace rs::render {
namespace {

using testing::FixtureWorld;
using testing::hex;
using testing::near;
using testing::Picture;

// An offscreen software canvas of any size.
struct Canvas {
  Canvas(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Picture picture() {
    SDL_RenderFlush(renderer);
    return Picture::of(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

TEST(RenderScreenshot, DrawsTheLevelThroughItsCamera) {
  FixtureWorld f(testing::fieldFixture(), 1);
  f.world->frame(5);
  const auto file = testing::scratch("level.png");
  ASSERT_TRUE(saveScreenshot(*f.world, testing::fieldFixture(), file));
  testing::expectFieldLevel(Picture::load(file));
  std::filesystem::remove(file);
}

TEST(RenderScreenshot, KeepsThePortraitFieldOnAWideOutput) {
  FixtureWorld f(testing::fieldFixture(), 1);
  f.world->frame(5);
  Canvas canvas(960, 960);
  Painter(canvas.renderer, testing::fieldFixture()).paint(*f.world, {}, {});
  const Picture p = canvas.picture();
  // The 540x960 field sits in the middle, with darker bars on both sides.
  EXPECT_TRUE(near(p.at(100, 480), hex(0x090b12), 2)) << "left bar";
  EXPECT_TRUE(near(p.at(860, 480), hex(0x090b12), 2)) << "right bar";
  EXPECT_EQ(p.at(212, 5), hex(0x101521)) << "the field's left edge";
  // The ring's top, 210 pixels further right than on a 540-wide output.
  EXPECT_TRUE(near(p.at(480, 198), hex(0xe8b33a)));
}

TEST(RenderScreenshot, ALetterIsRasterisedOncePerSize) {
  // Letters an earlier run left in the letter cache would go on the page
  // before they are drawn.
  const test::Environment cache({{"XDG_CACHE_HOME", testing::scratch("letters").c_str()}});
  FixtureWorld f(testing::fieldFixture(), 1);
  Canvas canvas(540, 960);
  Painter painter(canvas.renderer, testing::fieldFixture());
  for (int i = 0; i < 3; ++i) {
    f.world->frame(5);
    painter.paint(*f.world, {}, {});
  }
  auto* count = f.world->findByName("Count")->getComponent<engine::Text>();
  ASSERT_EQ(count->text(), "12");
  EXPECT_EQ(painter.glyphs().rasterisedCount(), 2);
  count->color = {1.0f, 0.0f, 0.0f, 0.5f};  // a colour is a modulation, not a new letter
  painter.paint(*f.world, {}, {});
  EXPECT_EQ(painter.glyphs().rasterisedCount(), 2);
  count->setText("21");  // the same letters in another order
  painter.paint(*f.world, {}, {});
  EXPECT_EQ(painter.glyphs().rasterisedCount(), 2);
  count->setText("13");
  painter.paint(*f.world, {}, {});
  EXPECT_EQ(painter.glyphs().rasterisedCount(), 3);
  count->size *= 2.0f;  // another size is another set of letters
  painter.paint(*f.world, {}, {});
  EXPECT_EQ(painter.glyphs().rasterisedCount(), 5);
  EXPECT_EQ(painter.texts().renderCount(), 0) << "unturned text is drawn from the atlas";
}

TEST(RenderScreenshot, TurnedTextIsDrawnWholeAndTurned) {
  FixtureWorld f(testing::fieldFixture(), 1);
  f.world->findByName("Count")->transform.setRotation(30.0f);
  f.world->frame(5);
  Canvas canvas(540, 960);
  Painter painter(canvas.renderer, testing::fieldFixture());
  painter.paint(*f.world, {}, {});
  EXPECT_EQ(painter.texts().renderCount(), 1);
  EXPECT_EQ(painter.glyphs().rasterisedCount(), 0);
  const Picture p = canvas.picture();
  EXPECT_GT(p.count(220, 820, 320, 920, testing::hex(0xffffff), 12), 300) << "no turned text";
}

TEST(RenderScreenshot, AnUnwritableFileIsReportedNotThrown) {
  FixtureWorld f(testing::fieldFixture(), 1);
  f.world->frame(5);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(saveScreenshot(*f.world, testing::fieldFixture(), "/nonexistent-dir/shot.png"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("/nonexistent-dir/shot.png"),
            std::string::npos);
}

}  // namespace
}  // namespace rs::render
