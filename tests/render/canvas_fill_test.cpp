// Filled shapes on the software renderer: every pixel well inside a fill has
// its colour exactly (no row or column left out where triangles meet, none
// blended twice), whatever the shape's size and where its edges fall.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "render/canvas.h"
#include "render/shapes.h"
#include "tests/render/render_test_support.h"

namespace rs::render {
namespace {

using engine::Vec2;
using testing::Picture;
using testing::Rgb;

struct Fill {
  std::string name;
  Vec2 centre;
  Vec2 size;
  float radius;
  bool yUp;  // the outline as a scene object's (world y up), or as a control's
  float alpha;
};

void PrintTo(const Fill& c, std::ostream* os) {
  *os << c.name;
}

// Edges on whole pixels, on half pixels and in between; long straight sides
// and round ends; outlines going either way round; translucent fills.
const Fill kFills[] = {
    {"SceneButton", {270.0f, 126.0f}, {80.0f, 46.0f}, 11.5f, true, 1.0f},
    {"WideSceneButton", {270.0f, 126.0f}, {192.0f, 46.0f}, 11.5f, true, 1.0f},
    {"Control", {270.0f, 126.0f}, {191.0f, 45.0f}, 17.0f, false, 1.0f},
    {"ControlOffGrid", {269.6f, 126.01f}, {190.6f, 44.48f}, 17.0f, false, 1.0f},
    {"Panel", {269.0f, 431.5f}, {456.0f, 324.0f}, 60.0f, false, 1.0f},
    {"Pill", {190.25f, 440.5f}, {180.0f, 40.0f}, 20.0f, true, 1.0f},
    {"TallThin", {432.5f, 550.5f}, {24.0f, 300.0f}, 6.0f, true, 1.0f},
    {"TranslucentSceneButton", {270.0f, 126.0f}, {80.0f, 46.0f}, 11.5f, true, 0.5f},
    {"TranslucentPanel", {269.0f, 431.5f}, {456.0f, 324.0f}, 60.0f, false, 0.94f},
};

class CanvasFill : public ::testing::TestWithParam<Fill> {};

TEST_P(CanvasFill, EveryPixelInsideHasTheColourOnce) {
  const Fill& f = GetParam();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  const SDL_Color color = toSdl({0.32f, 0.81f, 0.40f, f.alpha});
  Picture p;
  {
    Canvas canvas(renderer, testing::fieldFixture() / "images");
    canvas.begin();
    SDL_SetRenderDrawColor(renderer, 16, 21, 33, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Outline o = roundBoxOutline(f.size, f.radius, circleSegments(f.size.x * 0.5f));
    for (Vec2& q : o) q = f.centre + Vec2{q.x, f.yUp ? -q.y : q.y};
    canvas.mesh().fillOutline(o, f.centre, color);
    canvas.end();
    SDL_RenderFlush(renderer);
    p = Picture::of(surface);
  }
  // The colour one blend of the fill gives over the background.
  SDL_SetRenderDrawColor(renderer, 16, 21, 33, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  const SDL_Rect corner{0, 0, 4, 4};
  SDL_RenderFillRect(renderer, &corner);
  SDL_RenderFlush(renderer);
  const Rgb expected = Picture::of(surface).at(1, 1);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);

  const Vec2 half = f.size * 0.5f;
  int wrong = 0;
  std::string first;
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      // Only pixels more than a pixel and a half inside the outline.
      const float dx = std::max(
          std::fabs(static_cast<float>(x) + 0.5f - f.centre.x) - (half.x - f.radius), 0.0f);
      const float dy = std::max(
          std::fabs(static_cast<float>(y) + 0.5f - f.centre.y) - (half.y - f.radius), 0.0f);
      if (std::sqrt(dx * dx + dy * dy) > f.radius - 1.5f) continue;
      // Blending rounds by one either way; a pixel left out shows the
      // background, one blended twice is far brighter.
      if (testing::near(p.at(x, y), expected, 2)) continue;
      if (wrong++ == 0) {
        std::ostringstream at;
        at << "(" << x << ", " << y << ") is " << p.at(x, y) << ", not " << expected;
        first = at.str();
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "first: " << first;
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasFill, ::testing::ValuesIn(kFills),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace rs::render
