// The field's still part kept in a texture between paints: the picture must
// be the one a whole paint makes, frame after frame, while the ring turns,
// balls fly and stick, the win shows and the next level comes in.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "render/painter.h"
#include "render/still_layer.h"
#include "render/view.h"
#include "tests/kit/test_session.h"
#include "tests/render/render_test_support.h"

namespace rs::render {
namespace {

using testing::Picture;

struct Offscreen {
  Offscreen()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~Offscreen() {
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

bool drawsObject(const std::vector<WorldItem>& items, const std::string& path) {
  return std::any_of(items.begin(), items.end(),
                     [&](const WorldItem& i) { return i.component->gameObject().path() == path; });
}

TEST(StillLayer, APaintThatKeepsTheStillPartIsPixelForPixelAWholePaint) {
  test::LevelWorld level;
  level.session().loadScript(test::levelFixtures() / "solutions" / "1.txt");
  level.load(1);
  Offscreen kept;
  Offscreen whole;
  Painter keeping(kept.renderer, test::levelFixtures());
  keeping.keepStillPart();
  Painter plain(whole.renderer, test::levelFixtures());
  int32_t differ = 0;
  // The level played by its solution to the next level: the ring turns all
  // along, balls fly over the still parts and stick to the ring.
  for (int64_t f = 0; f < 400; ++f) {
    level.frames(1);
    keeping.paint(level.world(), {}, {});
    plain.paint(level.world(), {}, {});
    if (!kept.picture().samePixels(whole.picture()) && differ++ < 3) {
      ADD_FAILURE() << "frame " << f << " differs";
    }
  }
  EXPECT_EQ(differ, 0);
  EXPECT_FALSE(level.events("scene_load", "index", 2).empty()) << "the level was won";
}

// A new scene's first frames have nothing standing still yet: a texture then
// would hold the background alone, filled and copied for nothing (and a
// window's first picture would wait for it).
TEST(StillLayer, NoTextureIsMadeUntilSomethingStandsStill) {
  test::LevelWorld level;
  level.load(1);
  Offscreen kept;
  Painter keeping(kept.renderer, test::levelFixtures());
  keeping.keepStillPart();
  for (int32_t f = 0; f < StillLayer::kStillFrames + 2; ++f) {
    level.frames(1);
    keeping.paint(level.world(), {}, {});
    if (f + 1 < StillLayer::kStillFrames) {
      ASSERT_FALSE(keeping.stillPart()->holdsTexture()) << "frame " << f;
    }
  }
  EXPECT_TRUE(keeping.stillPart()->holdsTexture());
}

TEST(StillLayer, WhatTurnsIsDrawnEachFrameAndTheRestOnce) {
  test::LevelWorld level;
  level.load(1);
  const View view = viewOf(level.world(), 540.0f, 960.0f);
  StillLayer layer;
  StillLayer::Split split;
  int32_t redraws = 0;
  for (int32_t f = 0; f < StillLayer::kStillFrames + 30; ++f) {
    level.frames(1);
    split = layer.split(worldItems(level.world()), view, {}, 540, 960);
    if (f >= StillLayer::kStillFrames) redraws += split.redraw ? 1 : 0;
  }
  EXPECT_TRUE(drawsObject(split.moving, "Ring"));
  EXPECT_FALSE(drawsObject(split.still, "Ring"));
  EXPECT_TRUE(drawsObject(split.still, "Launcher"));
  EXPECT_TRUE(drawsObject(split.still, "CheckLine"));
  // Once taken in, the still part is not drawn again while nothing of it changes.
  EXPECT_LE(redraws, 1);
  // A new size of output is a new picture.
  EXPECT_TRUE(
      layer.split(worldItems(level.world()), viewOf(level.world(), 600.0f, 960.0f), {}, 600, 960)
          .redraw);
}

}  // namespace
}  // namespace rs::render
