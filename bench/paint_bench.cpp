// The drawing of a frame on the software renderer, in process: the menu as
// the first frame of a run draws it (fonts opened, letters rasterised), and
// as every later frame does, against a bare clear of the same surface.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/level_setup.h"
#include "engine/core/game_object.h"
#include "engine/media/text.h"
#include "render/painter.h"

namespace rs::bench {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Surface {
  Surface()
      : pixels(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(SDL_CreateSoftwareRenderer(pixels)) {}
  ~Surface() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(pixels);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  SDL_Surface* pixels;
  SDL_Renderer* renderer;
};

// The menu after its first frame; with `texts` false, its texts switched off,
// so that the shapes alone are drawn.
std::unique_ptr<test::LevelWorld> menu(bool texts) {
  auto world = std::make_unique<test::LevelWorld>(shippedContent());
  world->traceOff();
  world->load(0);
  world->frames(1);
  world->world().gui().screenWidth = kWidth;
  world->world().gui().screenHeight = kHeight;
  if (!texts) {
    for (const auto& o : world->world().objects()) {
      if (auto* t = o->getComponent<engine::Text>()) t->setEnabled(false);
    }
  }
  return world;
}

// arg 0: 1 with texts, 0 shapes only; arg 1: 1 a fresh painter each time
// (the first frame of a run), 0 one painter for every frame.
void BM_MenuPaint(benchmark::State& state) {
  const bool texts = state.range(0) != 0;
  const bool first = state.range(1) != 0;
  auto world = menu(texts);
  Surface surface;
  std::unique_ptr<render::Painter> kept;
  if (!first) kept = std::make_unique<render::Painter>(surface.renderer, shippedContent());
  for (auto _ : state) {
    std::unique_ptr<render::Painter> fresh;
    if (first) fresh = std::make_unique<render::Painter>(surface.renderer, shippedContent());
    render::Painter& painter = first ? *fresh : *kept;
    painter.paint(world->world(), {}, {});
    SDL_RenderFlush(surface.renderer);
  }
  if (kept) state.counters["glyphs"] = static_cast<double>(kept->glyphs().rasterisedCount());
}

// What the smallest window program draws: one clear.
void BM_BareClear(benchmark::State& state) {
  Surface surface;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(surface.renderer, 16, 21, 33, 255);
    SDL_RenderClear(surface.renderer);
    SDL_RenderFlush(surface.renderer);
  }
}

BENCHMARK(BM_MenuPaint)
    ->ArgNames({"texts", "first"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareClear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rs::bench
