/*
 * Paints a small square picture in memory, pixel by pixel, and hands it to SDL as the window's
 * icon. Each shape is a coverage from 0 to 1, and colours are blended in order: the dark base, the
 * ring, then the balls over it. The face's coverage becomes the alpha, so the corners outside it
 * stay transparent.
 */
#include "render/window_icon.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace rs::render {

namespace {

constexpr int kSide = 64;

// How much of the pixel (x, y) lies within `radius` of the centre, with a
// pixel's worth of soft edge.
float cover(float x, float y, float cx, float cy, float radius) {
  const float d = std::hypot(x - cx, y - cy);
  // The added half puts the soft edge astride the radius: for radius 10, distance 9.5 gives 1, 10
  // gives 0.5 and 10.5 gives 0.
  return std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
}

}  // namespace

void setWindowIcon(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  auto* pixels = static_cast<Uint8*>(icon->pixels);
  const float c = kSide * 0.5f;
  const float rim = kSide * 0.32f;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // Dark round face, light ring, three yellow balls on the rim.
      const float face = cover(px, py, c, c, kSide * 0.48f);
      const float ring = cover(px, py, c, c, rim + 3.0f) - cover(px, py, c, c, rim - 3.0f);
      float ball = 0.0f;
      for (int i = 0; i < 3; ++i) {
        // Angles are in radians, a quarter turn plus thirds of a turn; y grows downward, so the
        // first ball sits at the bottom.
        const float a = 1.5708f + static_cast<float>(i) * 2.0944f;
        ball = std::max(ball, cover(px, py, c + rim * std::cos(a), c + rim * std::sin(a), 7.0f));
      }
      float r = 0.11f;
      float g = 0.13f;
      float b = 0.18f;
      r += (0.94f - r) * ring;
      g += (0.95f - g) * ring;
      b += (0.97f - b) * ring;
      r += (0.96f - r) * ball;
      g += (0.76f - g) * ball;
      b += (0.26f - b) * ball;
      // Rows are stepped by the surface's pitch, which may be more than four bytes times the
      // width.
      Uint8* p = pixels + y * icon->pitch + x * 4;
      p[0] = static_cast<Uint8>(r * 255.0f);
      p[1] = static_cast<Uint8>(g * 255.0f);
      p[2] = static_cast<Uint8>(b * 255.0f);
      p[3] = static_cast<Uint8>(face * 255.0f);
    }
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace rs::render
