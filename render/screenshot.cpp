/*
 * Draws a world without a window, by giving a Painter a software renderer on a surface in memory.
 * saveScreenshot writes the surface out as PNG, while drawnLayout drops the pixels and keeps only
 * the recorded positions. Both use the same image size, so the layout's coordinates match a
 * screenshot's pixels.
 */
#include "render/screenshot.h"

#include <SDL2/SDL.h>

#include <iostream>

#include "render/drawn_layout.h"
#include "render/media_libraries.h"
#include "render/painter.h"

namespace rs::render {

bool saveScreenshot(engine::World& world, const std::filesystem::path& content,
                    const std::filesystem::path& file, const ScreenLayers& layers,
                    const ControlState& controls, const BurstTest& hidden) {
  // Without the image library no picture can be written: said once, before
  // anything is drawn for it.
  std::string whyNot;
  const ImageLibrary* img = imageLibrary(&whyNot);
  if (!img) {
    std::cerr << "ringshot: --screenshot: cannot write " << file.string() << ": " << whyNot << '\n';
    return false;
  }
  // No window and no video driver: the software renderer draws straight
  // into a surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenshotWidth, kScreenshotHeight, 32,
                                                        SDL_PIXELFORMAT_RGB888);
  // A failed surface also leaves the renderer null, so the single check below covers both
  // failures.
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    std::cerr << "ringshot: --screenshot: cannot draw offscreen: " << SDL_GetError() << '\n';
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  {
    // The inner scope ends the painter before its renderer is destroyed, since textures belong to
    // the renderer that made them.
    Painter painter(renderer, content);
    painter.hide(hidden);
    painter.paint(world, controls, layers);
    // SDL may batch drawing commands; they have to be carried out before the surface is read.
    SDL_RenderFlush(renderer);
  }
  const bool saved = img->IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!saved) {
    std::cerr << "ringshot: --screenshot: cannot write " << file.string() << ": " << IMG_GetError()
              << '\n';
  }
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return saved;
}

// Needs no image library, as nothing is written. If the surface or renderer cannot be made, the
// layout comes back empty and no message is printed.
DrawnLayout drawnLayout(engine::World& world, const std::filesystem::path& content,
                        bool largerText) {
  DrawnLayout layout;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenshotWidth, kScreenshotHeight, 32,
                                                        SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer) {
    Painter painter(renderer, content);
    ControlState controls;
    controls.largerText = largerText;
    painter.paint(world, controls, {}, &layout);
    SDL_DestroyRenderer(renderer);
  }
  if (surface) SDL_FreeSurface(surface);
  return layout;
}

}  // namespace rs::render
